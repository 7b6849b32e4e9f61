// Surface move and rotate on scripted answers: a move by u, v, w in a
// tilted local system, a rotation by 90 degrees about W taken back by
// Reverse, the parameter loops untouched; and the mirror of a surface with
// an odd number of loop entries flips its hole's model-space loop too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "base/menus.h"
#include "base/picks.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "geometry/lcs_commands.h"
#include "geometry/pool_surface.h"
#include "mesh/surf_mirror.h"
#include "mesh/surf_transform.h"
#include "model/parts.h"
#include "surf_cmd_scripts.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

namespace scripts = surf_cmd_scripts;
const float kOrigin[3] = {5, 5, 0};
// U = (0, 1, 0), V = (-1, 0, 0), W = (0, 0, 1).
const float kAxes[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};

// A flat 10 x 10 patch with a hole: three entries (outer and hole in model
// space, the hole in (u, v)).
int patch() {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  s.loops = {pool_surface::square(0, 10, 0, 10), pool_surface::square(4, 6, 4, 6),
             pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
  s.loop_flag = 1;
  s.part = 1;
  return pool_surface::put(s);
}

class SurfTransform : public ::testing::Test {
 protected:
  void SetUp() override {
    scripts::install();
    std::memcpy(scripts::origin, kOrigin, sizeof kOrigin);
    std::memcpy(scripts::axes, kAxes, sizeof kAxes);
  }
  void TearDown() override {
    scripts::uninstall();
    LCSGLOBAL = 0;
  }
  static std::vector<float> all_points() {
    std::vector<float> v;
    for (int i = 1; i <= SCPXYZ.n; ++i) v.insert(v.end(), SCPXYZ.v[i], SCPXYZ.v[i] + 3);
    for (int i = 1; i <= SLPXYZ.n; ++i) v.insert(v.end(), SLPXYZ.v[i], SLPXYZ.v[i] + 3);
    return v;
  }
};

}  // namespace

TEST_F(SurfTransform, MoveInTheLocalSystemAndRotateBack) {
  const int s = patch();
  const auto before = all_points();
  // Move by U 1, V 2, W 3: (-2, 1, 3) in global terms; then a new
  // selection is not made (the dialog is cancelled).
  scripts::menu = {1, -1};
  scripts::picks = {s};
  scripts::values[0] = 1, scripts::values[1] = 2, scripts::values[2] = 3;
  SFTRANSFORMCMD();
  const auto moved = all_points();
  const int model_end = 3 * (SCPXYZ.n + 10);  // control points and the two model loops
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const float d = i < std::size_t(model_end) ? (i % 3 == 0 ? -2.0f : i % 3 == 1 ? 1.0f : 3.0f) : 0.0f;
    EXPECT_NEAR(moved[i], before[i] + d, 1e-5) << i;
  }
  // Rotate 90 degrees about W through (5, 5, 0), then Reverse: as before.
  scripts::menu = {2, 2, -1};
  scripts::picks = {s};
  scripts::values[0] = 90;
  SFTRANSFORMCMD();
  const auto back = all_points();
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], moved[i], 1e-4) << i;
  // One rotation alone: control point (0, 0) + (-2, 1, 3) turns to (9, -2).
  scripts::menu = {2, -1};
  scripts::picks = {s};
  SFTRANSFORMCMD();
  EXPECT_NEAR(SCPXYZ.v[1][0], 9, 1e-4);
  EXPECT_NEAR(SCPXYZ.v[1][1], -2, 1e-4);
  EXPECT_NEAR(SCPXYZ.v[1][2], 3, 1e-4);
}

TEST_F(SurfTransform, MirrorOfThreeLoopEntriesFlipsTheHole) {
  const int s = patch();
  for (int i = 1; i <= SLPXYZ.n; ++i) SLPXYZ.v[i][2] = i <= 10 ? 2.0f : 0.0f;
  for (int i = 1; i <= SCPXYZ.n; ++i) SCPXYZ.v[i][2] = 2;
  LCSGLOBAL = 1;
  scripts::menu = {1};
  scripts::picks = {s};
  SFMIRRORCMD();
  ASSERT_EQ(NSURF, 2);
  const int q0 = SLOOP.v[SURFREC[2][7] - 1] + 1;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(SLPXYZ.v[q0 + k][2], -2) << "model loops " << k;
  for (int k = 10; k < 15; ++k) EXPECT_EQ(SLPXYZ.v[q0 + k][2], 0) << "the parameter loop " << k;
}
