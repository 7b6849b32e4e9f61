// SURFACE:MIRROR on scripted answers: every plane of a tilted local system
// and the three global planes mirror the control points and model-space
// loops as OpenCASCADE's gp_Trsf::SetMirror does, the parameter loops stay,
// the copies get new IDs and the part asked for, and a surface table
// without room stops the copying.
#include <gtest/gtest.h>

#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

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
#include "model/parts.h"
#include "surf_cmd_scripts.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

namespace scripts = surf_cmd_scripts;
// A tilted system: origin (1, 2, 3), U, V, W orthonormal.
const float kOrigin[3] = {1, 2, 3};
float* const g_axes = scripts::axes;

// A curved trimmed patch: a hole in both spaces.
int patch(int part) {
  pool_surface::Spec s;
  s.nu = s.nv = 2, s.pu = s.pv = 2;
  s.ku = s.kv = {0, 0, 0, 1, 1, 1};
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) s.cps.push_back({5.0f * float(i), 5.0f * float(j), float((i - 1) * (j - 1)) + 2});
  s.loops = {pool_surface::square(0, 10, 0, 10), pool_surface::square(4, 6, 4, 6), pool_surface::square(0, 1, 0, 1),
             pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
  s.loop_flag = 1;
  s.part = part;
  return pool_surface::put(s);
}

class SurfMirror : public ::testing::Test {
 protected:
  void SetUp() override {
    scripts::install();
    add_part("PUNCH");
    CURPART = 2;
    std::memcpy(scripts::origin, kOrigin, sizeof kOrigin);
    const double a = 0.3, b = 0.5;
    // U, V, W: the global axes turned by a about z, then by b about x.
    const double u[3] = {std::cos(a), std::sin(a) * std::cos(b), std::sin(a) * std::sin(b)};
    const double v[3] = {-std::sin(a), std::cos(a) * std::cos(b), std::cos(a) * std::sin(b)};
    const double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int k = 0; k < 3; ++k) g_axes[k] = float(u[k]), g_axes[3 + k] = float(v[k]), g_axes[6 + k] = float(w[k]);
  }
  void TearDown() override {
    scripts::uninstall();
    LCSGLOBAL = 0;
  }
};

gp_Trsf occ_mirror(int plane, bool global) {
  gp_Trsf t;
  if (global) {
    const gp_Dir n = plane == 1 ? gp_Dir(0, 0, 1) : plane == 2 ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0);
    t.SetMirror(gp_Ax2(gp_Pnt(0, 0, 0), n));
  } else {
    const float* n = g_axes + (plane == 1 ? 6 : plane == 2 ? 0 : 3);
    t.SetMirror(gp_Ax2(gp_Pnt(kOrigin[0], kOrigin[1], kOrigin[2]), gp_Dir(n[0], n[1], n[2])));
  }
  return t;
}

void expect_mirrored(const float* a, const float* b, const gp_Trsf& t, const char* what) {
  gp_Pnt p(a[0], a[1], a[2]);
  p.Transform(t);
  EXPECT_NEAR(b[0], p.X(), 1e-4) << what;
  EXPECT_NEAR(b[1], p.Y(), 1e-4) << what;
  EXPECT_NEAR(b[2], p.Z(), 1e-4) << what;
}

}  // namespace

TEST_F(SurfMirror, EveryPlaneAgreesWithOpenCascade) {
  for (int global = 0; global <= 1; ++global)
    for (int plane = 1; plane <= 3; ++plane) {
      SetUp();
      const int s = patch(1);
      LCSGLOBAL = global;
      scripts::menu = {plane};
      scripts::yes_no = 1;
      scripts::picks = {s};
      SFMIRRORCMD();
      ASSERT_EQ(NSURF, 2) << global << " " << plane;
      const int t = 2;
      EXPECT_EQ(SURFREC[t][0], 2) << "a new ID";
      EXPECT_EQ(SURFREC[t][1], 1) << "the source's part";
      EXPECT_EQ(SURFREC[t][9], 1);
      const gp_Trsf occ = occ_mirror(plane, global == 1);
      SCOPED_TRACE(testing::Message() << "global " << global << " plane " << plane);
      for (int k = 0; k < 9; ++k)
        expect_mirrored(SCPXYZ.v[SURFREC[s][5] + k], SCPXYZ.v[SURFREC[t][5] + k], occ, "control point");
      const int n_model = SLOOP.v[SURFREC[s][7] + 1] - (SURFREC[s][7] == 1 ? 0 : SLOOP.v[SURFREC[s][7] - 1]);
      const int p0 = SURFREC[s][7] == 1 ? 1 : SLOOP.v[SURFREC[s][7] - 1] + 1;
      const int q0 = SLOOP.v[SURFREC[t][7] - 1] + 1;
      for (int k = 0; k < n_model; ++k) expect_mirrored(SLPXYZ.v[p0 + k], SLPXYZ.v[q0 + k], occ, "model loop");
      for (int k = n_model; k < 20; ++k)
        for (int d = 0; d < 3; ++d) EXPECT_EQ(SLPXYZ.v[q0 + k][d], SLPXYZ.v[p0 + k][d]) << "parameter loop";
    }
}

// No at the question: the copies go into the current part. A table with
// room for one more copy (one slot stays free) takes the first of three.
TEST_F(SurfMirror, CurrentPartAndAFullTable) {
  const int a = patch(1), b = patch(1), c = patch(1);
  scripts::yes_no = 2;
  scripts::menu = {1};
  scripts::picks = {a, b, c};
  SURFCAP = NSURF + 2;
  SFMIRRORCMD();
  ASSERT_EQ(NSURF, 4);
  EXPECT_EQ(SURFREC[4][1], 2);
  std::vector<int> msgs;
  for (const auto& m : kernel_msg_log()) msgs.push_back(m.number);
  EXPECT_EQ(msgs.back(), 100226);
  EXPECT_NE(std::find(msgs.begin(), msgs.end(), 101013), msgs.end());
  INITSURFCAPS();
}
