// The paver's element quality measures.
#include <gtest/gtest.h>

#include <cmath>

#include "mesh/quadpaver/quality.h"

namespace {

const float N[3] = {0, 0, 1};

TEST(PaverQuality, TrianglesAndQuads) {
  const float a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, t[3] = {1, float(std::sqrt(3.0)), 0};
  EXPECT_NEAR(calc_triangle_quality(a, b, t, 2), 1, 1e-5);
  EXPECT_NEAR(calc_triangle_quality(a, b, t, 1), std::exp(-1.0), 1e-5);  // every edge 2 h: size e^-1
  const float line[3] = {4, 0, 0};
  EXPECT_EQ(calc_triangle_quality(a, b, line, 2), 0);

  const float s1[3] = {0, 0, 0}, s2[3] = {2, 0, 0}, s3[3] = {2, 2, 0}, s4[3] = {0, 2, 0};
  EXPECT_NEAR(calc_quad_quality(s1, s2, s3, s4, N, 1, 2), 1, 1e-5);
  const float r2[3] = {4, 0, 0}, r3[3] = {4, 2, 0};
  // A rectangle: four equal corners (shape 1); edges 2h and h cost e^-1/2.
  EXPECT_NEAR(calc_quad_quality(s1, r2, r3, s4, N, 1, 2), std::exp(-0.5), 1e-5);
  // The size term is symmetric: an edge of 2h costs what an edge of 0 would.
  float longest = -1;
  EXPECT_NEAR(calc_quad_quality_and_longest_edge(s1, r2, r3, s4, N, 0, 2, longest), std::exp(-0.5), 1e-5);
  EXPECT_FLOAT_EQ(longest, 4);
  // Clockwise about N: folded, -1 with the orientation test, a value without.
  EXPECT_EQ(calc_quad_quality(s1, s4, s3, s2, N, 1, 2), -1);
  EXPECT_NEAR(calc_quad_quality(s1, s4, s3, s2, N, 0, 2), 1, 1e-5);
  // Two coincident corners: 0 without the orientation test, -1 with it.
  EXPECT_EQ(calc_quad_quality(s1, s2, s2, s4, N, 0, 2), 0);
  longest = -1;
  EXPECT_EQ(calc_quad_quality_and_longest_edge(s1, s2, s2, s4, N, 1, 2, longest), -1);
  EXPECT_EQ(longest, -1);  // untouched when the corners fail
  // A corner folded in: a dart.
  const float dart[3] = {1, 0.5f, 0};
  EXPECT_EQ(calc_quad_quality(s1, s2, s3, dart, N, 1, 2), -1);
  EXPECT_GE(calc_quad_quality(s1, s2, s3, dart, N, 0, 2), 0);
}

}  // namespace
