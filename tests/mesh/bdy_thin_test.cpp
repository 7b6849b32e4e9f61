// Thinning of region boundary segments: long segments come down to at most
// 500 points keeping their ends and shape; short ones stay as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/bdy_thin.h"

TEST(RegionThinning, LongSegmentsComeDownTo500PointsShortOnesStay) {
  // Segment 0: 1200 points on a quarter circle of radius 10; segment 1:
  // 50 points on a straight line.
  std::vector<float> xyz, u, v;
  auto add = [&](float x, float y) {
    xyz.insert(xyz.end(), {x, y, 0});
    u.push_back(x), v.push_back(y);
  };
  for (int i = 0; i < 1200; ++i) {
    const float a = float(M_PI / 2) * i / 1199;
    add(10 * std::cos(a), 10 * std::sin(a));
  }
  for (int i = 0; i < 50; ++i) add(0, 10 - 0.1f * i);
  std::vector<int> ends = {1200, 1250};
  std::vector<float> scratch(1250);
  int nseg = 2;
  auto* pts = reinterpret_cast<float(*)[3]>(xyz.data());
  THINREGPTS(u.data(), v.data(), scratch.data(), pts, ends.data(), nseg, 0.0f);
  ASSERT_EQ(nseg, 2);
  EXPECT_LE(ends[0], 500);
  EXPECT_GT(ends[0], 10);
  EXPECT_EQ(ends[1] - ends[0], 50) << "a short segment is not thinned";
  EXPECT_FLOAT_EQ(pts[0][0], 10);
  EXPECT_NEAR(pts[ends[0] - 1][1], 10, 1e-5);
  for (int i = 0; i < ends[0]; ++i) {
    EXPECT_NEAR(std::hypot(pts[i][0], pts[i][1]), 10, 1e-4) << "kept points are points of the arc";
    EXPECT_EQ(u[i], pts[i][0]);
  }
}
