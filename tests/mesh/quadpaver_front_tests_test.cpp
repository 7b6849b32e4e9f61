// The plane tests of the paver's front checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mesh/quadpaver/front_tests.h"

namespace {

using V = std::array<double, 2>;

int cross(V P, V Q, V R, V S) {
  const double d1[2] = {Q[0] - P[0], Q[1] - P[1]}, d2[2] = {R[0] - S[0], R[1] - S[1]};
  return segments_intersect_2d(d1, d2, P.data(), Q.data(), R.data(), S.data(), 1e-5, 1e-4, 5e-5);
}

TEST(PaverFrontTests, SegmentCrossings) {
  struct Case {
    V P, Q, R, S;
    int want;
    const char* what;
  } cases[] = {
      {{0, 0}, {2, 0}, {1, 1}, {1, -1}, 1, "a plain crossing"},
      {{0, 0}, {2, 0}, {1, 1}, {1, 0.5}, 0, "a segment above"},
      {{0, 0}, {2, 0}, {2, 0}, {3, 1}, 0, "meeting at a shared end"},
      {{0, 0}, {2, 0}, {2, 0}, {0, 0}, 0, "the same segment reversed"},
      {{0, 0}, {2, 0}, {0, 0}, {1, 0}, 1, "collinear from a shared end, the same way"},
      {{0, 0}, {2, 0}, {0, 0}, {-1, 0}, 0, "collinear from a shared end, away"},
      {{0, 0}, {2, 0}, {0.5, 0}, {1.5, 0}, 1, "a collinear segment inside the edge"},
      {{0.5, 0}, {1.5, 0}, {0, 0}, {2, 0}, 0, "an edge inside a longer collinear segment"},
      {{0, 0}, {2, 0}, {1, 0.001}, {3, 0.001}, 0, "parallel, apart"},
  };
  for (const Case& c : cases) EXPECT_EQ(cross(c.P, c.Q, c.R, c.S), c.want) << c.what;
}

TEST(PaverFrontTests, PointInTriangleAndDistances) {
  const double a[2] = {0, 0}, b[2] = {2, 0}, t[2] = {1, 2};
  const double in[2] = {1, 0.5}, edge[2] = {1, 0}, out[2] = {3, 3};
  EXPECT_EQ(point_strictly_in_triangle_2d(in, a, b, t), 1);
  EXPECT_EQ(point_strictly_in_triangle_2d(in, b, a, t), 1);  // either orientation
  EXPECT_EQ(point_strictly_in_triangle_2d(edge, a, b, t), 0);
  EXPECT_EQ(point_strictly_in_triangle_2d(out, a, b, t), 0);
  const double p1[2] = {1, 1}, p2[2] = {-3, 4}, p3[2] = {5, 3};
  EXPECT_FLOAT_EQ(dist_point_to_segment_2d(p1, a, b), 1);
  EXPECT_FLOAT_EQ(dist_point_to_segment_2d(p2, a, b), 5);
  EXPECT_FLOAT_EQ(dist_point_to_segment_2d(p3, a, b), std::hypot(3.0f, 3.0f));
  EXPECT_FLOAT_EQ(dist_point_to_segment_2d(p2, a, a), 5);
  const float A[3] = {0, 0, 0}, B[3] = {0, 0, 4}, P[3] = {3, 0, 2}, Q[3] = {0, 3, 8};
  EXPECT_FLOAT_EQ(dist_point_to_segment_3d(P, A, B), 3);
  EXPECT_FLOAT_EQ(dist_point_to_segment_3d(Q, A, B), 5);
}

}  // namespace
