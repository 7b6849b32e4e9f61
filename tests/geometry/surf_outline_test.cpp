// The outline of a surface, the filter of curve runs along a polyline and
// the cut curve of a 3-D polyline over a 10 x 10 plate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "edit/active_window.h"
#include "geometry/surf_outline.h"
#include "graphics/view_state.h"
#include "model/compaction.h"
#include "model/store.h"
#include "pool_surface.h"

namespace {

int plate(bool holes_only) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 10, 10};
  s.range[1] = s.range[3] = 10;
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  s.loops = {pool_surface::square(0, 10, 0, 10)};
  if (holes_only) {
    const auto hole = pool_surface::square(4, 6, 4, 6);
    s.loops = {pool_surface::square(0, 10, 0, 10), hole, hole};
    s.loop_flag = 1;
  }
  return pool_surface::put(s);
}

class SurfOutline : public testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    NSURF = 0;
    CLIPON = 0;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0, VIEWWIN[1] = 20, VIEWWIN[2] = 0, VIEWWIN[3] = 20;
  }
};

TEST_F(SurfOutline, OutlineInModelAndParameterSpace) {
  const int a = plate(false), b = plate(true);
  Pts3 pts;
  GETSURFBDY(a, pts, 0);
  ASSERT_GT(pts.size(), 100u);
  EXPECT_EQ(pts.front(), pts.back()) << "closed";
  for (const auto& q : pts) {
    EXPECT_EQ(q[2], 0.0f);
    EXPECT_TRUE(q[0] == 0 || q[0] == 10 || q[1] == 0 || q[1] == 10);
  }
  // Holes only: the range, not the hole.
  GETSURFBDY(b, pts, 0);
  float umax = 0;
  for (const auto& q : pts) umax = std::max(umax, q[0]);
  EXPECT_EQ(umax, 10.0f);
  GETSURFBDY(b, pts, 1);
  EXPECT_EQ(pts.size(), 5u) << "the first model loop";
}

TEST_F(SurfOutline, RunsAlongThePolylineAreDropped) {
  const Pts3 line = {{0, 0, 0}, {10, 0, 0}};
  // Along the line for its whole length: nothing left.
  Pts3 p = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  Pts2 uv = {{1, 0}, {2, 0}, {3, 0}};
  std::vector<int> ends = {3};
  int kept = 0, ierr = 0;
  DROPNEARPTS(p, uv, ends, line, 0.01f, kept, ierr);
  EXPECT_EQ(ierr, 1);
  // Touching it at its two ends: the interior run with the two end points.
  p = {{1, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 1, 0}, {3, 0, 0}};
  uv = {{1, 0}, {1, 1}, {2, 2}, {3, 1}, {3, 0}};
  ends = {5};
  DROPNEARPTS(p, uv, ends, line, 0.01f, kept, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(kept, 5);
  ASSERT_EQ(ends.size(), 1u);
  // A piece that runs along the line in its middle is split in two.
  p = {{1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 1, 0}};
  uv = {{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 1}};
  ends = {5};
  DROPNEARPTS(p, uv, ends, line, 0.01f, kept, ierr);
  EXPECT_EQ(ends.size(), 2u);
  float mean = -1;
  const float a[2][3] = {{0, 0, 0}, {0, 0, 0}}, b[2][3] = {{3, 4, 0}, {0, 0, 1}};
  MEANPTDIST(1, 2, a, b, mean);
  EXPECT_FLOAT_EQ(mean, 3.0f);
  MEANPTDIST(2, 1, a, b, mean);
  EXPECT_EQ(mean, 0.0f);
}

TEST_F(SurfOutline, CutCurveOverThePlate) {
  const int a = plate(false);
  const float a1[3] = {1, 0, 0}, a2[3] = {0, 1, 0}, a3[3] = {0, 0, 1};
  Pts2 uv;
  std::vector<int> pend;
  int status = 0;
  // Across the plate from outside to outside at height 1.
  Pts3 across;
  for (int i = 0; i <= 30; ++i) across.push_back({-5 + float(i) * 20 / 30, 3, 1});
  CUTCRVSURF(a, across, uv, pend, a1, a2, a3, 2, status);
  ASSERT_EQ(status, 1);
  ASSERT_EQ(pend.size(), 1u);
  EXPECT_NEAR(uv.front()[1], 3.0f, 1e-2);
  EXPECT_GT(uv.back()[0] - uv.front()[0], 8.0f) << "from near one side to near the other";
  // Wholly outside.
  Pts3 outside = {{20, 20, 0}, {25, 20, 0}, {30, 20, 0}};
  CUTCRVSURF(a, outside, uv, pend, a1, a2, a3, 2, status);
  EXPECT_EQ(status, -1);
}

}  // namespace
