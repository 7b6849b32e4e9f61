// Ruled and three-sided surfaces from model lines: control-net sizes and
// degrees by the line point counts, the closed boundary loop, the chained
// sides, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_from_lines.h"
#include "geometry/surface_points.h"
#include "surf_fixture.h"

namespace {

class SurfFromLines : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
    NPART = 1;
    CURPART = 1;
  }
  // A line of n points from a to b.
  int line(int n, const float* a, const float* b) {
    for (int k = 0; k < n; ++k) {
      ++NLPT;
      const float t = n == 1 ? 0.0f : float(k) / float(n - 1);
      for (int c = 0; c < 3; ++c) LINEXYZ[NLPT][c] = a[c] + t * (b[c] - a[c]);
    }
    ++NLINE;
    LINEPK[NLINE] = NLPT * 1000 + 1;
    return NLINE;
  }
  // Header words of surface s: nu-1, nv-1, degree u, degree v.
  std::array<int, 4> header(int s) {
    const int* h = &SIPOOL.v[SURFREC[s][3]];
    return {h[0], h[1], h[2], h[3]};
  }
  // The boundary loop of surface s closes on itself.
  void expect_closed_loop(int s) {
    const int loop = SURFREC[s][7];
    const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, last = SLOOP.v[loop];
    for (int c = 0; c < 3; ++c) EXPECT_EQ(SLPXYZ.v[first][c], SLPXYZ.v[last][c]);
  }
};

}  // namespace

TEST_F(SurfFromLines, RuledNetFollowsThePointCounts) {
  const float o[3] = {0, 0, 0}, x[3] = {10, 0, 0}, y[3] = {0, 5, 0}, xy[3] = {10, 5, 2};
  int surface = 0, part = -1;
  RULEDSURF2L(line(2, o, x), line(2, y, xy), surface, part);
  ASSERT_EQ(surface, NSURF);
  EXPECT_EQ(part, 1);
  EXPECT_EQ(header(surface), (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(SURFREC[surface][8], 5005);
  expect_closed_loop(surface);
  RULEDSURF2L(line(100, o, x), line(10, y, xy), surface, part);
  ASSERT_EQ(surface, 2);
  EXPECT_EQ(header(surface), (std::array<int, 4>{50, 1, 3, 1}));
  EXPECT_EQ(SURFREC[surface][8], 5050);
  // The surface runs from line 1 (v = 0) to line 2 (v = 1).
  LOADCURSURF(surface);
  float q[3];
  SURFPTSUV(surface, 1, 0.5f, 1.0f, -1, q);
  EXPECT_NEAR(q[0], 5.0f, 1e-3);
  EXPECT_NEAR(q[1], 5.0f, 1e-3);
  EXPECT_NEAR(q[2], 1.0f, 1e-3);
  // No valid part: refused, nothing added.
  part = 7;
  RULEDSURF2L(1, 2, surface, part);
  EXPECT_EQ(surface, -1);
  EXPECT_TRUE(kernel_msg_shown(101080));
  EXPECT_EQ(NSURF, 2);
}

TEST_F(SurfFromLines, ThreeSidedNetAndChainedSides) {
  const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 10, 0};
  // Sides a-b (30 points), b-c stored backwards (10 points), c-a (5 points).
  const int l1 = line(30, a, b), l2 = line(10, c, b), l3 = line(5, c, a);
  const int lines[3] = {l1, l2, l3};
  static float pts[64][3];
  int ends[4] = {}, sides[4] = {}, nsides = 0, total = 0, done = 0;
  CHAIN3LINES(lines, pts, ends, sides, nsides, total, done, 63);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(nsides, 3);
  EXPECT_EQ(ends[1], 30);
  EXPECT_EQ(ends[2], 40);
  EXPECT_EQ(total, 45);
  EXPECT_EQ(pts[31][0], 10.0f);  // side 2 turned to run from b to c
  EXPECT_EQ(pts[40][1], 10.0f);
  int surface = 0, part = -1;
  TRISURF3L(l1, l2, l3, surface, part);
  ASSERT_EQ(surface, NSURF);
  EXPECT_EQ(header(surface), (std::array<int, 4>{20, 4, 3, 3}));
  EXPECT_EQ(SURFREC[surface][8], 20 + 5000);
  expect_closed_loop(surface);
  // The last net column is one repeated point: the corner b.
  const int nu = 21, first = SURFREC[surface][5];
  for (int r = 0; r < 5; ++r) {
    EXPECT_NEAR(SCPXYZ.v[first + r * nu + nu - 1][0], 10.0f, 1e-5);
    EXPECT_NEAR(SCPXYZ.v[first + r * nu + nu - 1][1], 0.0f, 1e-5);
  }
  CURPART = 0;
  TRISURF3L(l1, l2, l3, surface, part);
  EXPECT_EQ(surface, -1);
  EXPECT_TRUE(kernel_msg_shown(101080));
}
