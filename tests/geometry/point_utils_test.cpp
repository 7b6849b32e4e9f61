// Point, vector and view-plane utilities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/point_utils.h"
#include "graphics/graphics.h"
#include "model/store.h"

namespace {

TEST(PointUtils, DistancesToLinesAndSegments) {
  const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, p[3] = {5, 3, 4};
  EXPECT_FLOAT_EQ(calc_pt_line_distance(p, a, b), 5.0f);
  // Coincident line points: the plain distance to a.
  const float a2[3] = {0.00001f, 0, 0};
  EXPECT_FLOAT_EQ(calc_pt_line_distance(p, a, a2), calc_pt_distance(p, a));
  // Segment: the foot outside gives the nearer end.
  const float q[3] = {13, 4, 0};
  EXPECT_FLOAT_EQ(calc_pt_to_seg_distance(a, b, q), 5.0f);
  const float r[3] = {-3, 4, 0};
  EXPECT_FLOAT_EQ(calc_pt_to_seg_distance(a, b, r), 5.0f);
  EXPECT_FLOAT_EQ(calc_pt_to_seg_distance(a, b, p), 5.0f);
  // A segment shorter than 1e-3 counts as its first point.
  const float c[3] = {0.0005f, 0, 0};
  EXPECT_FLOAT_EQ(calc_pt_to_seg_distance(a, c, q), calc_pt_distance(q, a));
  const double da[3] = {0, 0, 0}, db[3] = {0, 0, 2}, dp[3] = {3, 4, 1};
  EXPECT_DOUBLE_EQ(calc_dpt_line_distance(dp, da, db), 5.0);
}

TEST(PointUtils, AnglesNeverGiveNaN) {
  double u[3] = {1, 1e-9, 0}, v[3] = {1, 0, 0};
  const double ang = calc_dvec_angle_deg(u, v);
  EXPECT_FALSE(std::isnan(ang));
  EXPECT_NEAR(ang, 0.0, 1e-6);
  double w[3] = {-2, 0, 0}, x[3] = {3, 0, 0};
  EXPECT_NEAR(calc_dvec_angle_deg(w, x), 180.0, 1e-9);
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {2, 0, 0}, d[3] = {1, 1, 0};
  EXPECT_NEAR(calc_turn_angle_2d(a, b, c), 0.0, 1e-6);
  EXPECT_NEAR(calc_turn_angle_2d(a, b, d), 90.0, 1e-6);
}

TEST(PointUtils, PolylineReduction) {
  float line[5][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  EXPECT_EQ(reduce_polyline_pts(5, line[0], 0.01), 2);
  EXPECT_FLOAT_EQ(line[1][0], 4.0f);
  float corner[5][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
  EXPECT_EQ(reduce_polyline_pts(5, corner[0], 0.01), 3);
  EXPECT_FLOAT_EQ(corner[1][0], 2.0f);
  EXPECT_FLOAT_EQ(corner[1][1], 0.0f);
  float two[2][3] = {{0, 0, 0}, {1, 1, 1}};
  EXPECT_EQ(reduce_polyline_pts(2, two[0], 0.01), 2);
  EXPECT_EQ(reduce_polyline_pts(0, nullptr, 0.01), 0);
  int n = 5;
  float again[5][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  EXPECT_EQ(reduce_polyline_pts_f(n, again[0], 0.01f), 2);
  EXPECT_EQ(n, 2);
}

TEST(PointUtils, PointInPolygonAtVertexLevels) {
  // A diamond: the ray through the top vertex touches (no crossing), the
  // ray through the side vertices passes on.
  const float diamond[8] = {0, -1, 1, 0, 0, 1, -1, 0};
  const float rect[4] = {-1, -1, 1, 1};
  const float inside[2] = {0.5f, 0.0f}, top_level[2] = {0.5f, 1.0f}, centre[2] = {0, 0};
  EXPECT_EQ(test_pt_in_polygon_2d(inside, diamond, 4, rect), 1);
  EXPECT_EQ(test_pt_in_polygon_2d(centre, diamond, 4, rect), 1);
  EXPECT_EQ(test_pt_in_polygon_2d(top_level, diamond, 4, rect), 0);
  const float corner[2] = {0.9f, 0.9f};
  EXPECT_EQ(test_pt_in_polygon_2d(corner, diamond, 4, rect), 0);
  // A vertex at the point's level to the right of the point is not on the ray.
  const float left[2] = {-0.5f, 0.0f};
  EXPECT_EQ(test_pt_in_polygon_2d(left, diamond, 4, rect), 1);
}

TEST(PointUtils, ProjectedFaceUsesTheScreenAxes) {
  const float axes[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  const float quad[12] = {0, 5, 0, 2, 5, 0, 2, 5, 2, 0, 5, 2};
  const float in[2] = {1, 1}, out[2] = {3, 1};
  EXPECT_EQ(is_pt_in_projected_face(in, 4, quad), 1);
  EXPECT_EQ(is_pt_in_projected_face(out, 4, quad), 0);
  const float p[3] = {1, 7, 2};
  EXPECT_FLOAT_EQ(calc_view_depth(p), -7.0f);
  EXPECT_FLOAT_EQ(calc_screen_distance(in, p), 1.0f);
}

TEST(PointUtils, SegmentsAgainstRectangles) {
  const float rect[4] = {0, 0, 10, 10};
  const float a[2] = {-5, 5}, b[2] = {15, 5};
  EXPECT_EQ(seg_meets_rect(a, b, rect), 1);
  EXPECT_EQ(seg_inside_rect(a, b, rect), -1);
  const float c[2] = {-1, 9}, d[2] = {1, 12};  // passes by the corner (0, 10)
  EXPECT_EQ(seg_meets_rect(c, d, rect), -1);
  const float e[2] = {0, 0}, f[2] = {10, 10};
  EXPECT_EQ(seg_inside_rect(e, f, rect), 1);
  EXPECT_FLOAT_EQ(min_of_four(2e10f, 3e10f, 4e10f, 5e10f), 1e10f);
  EXPECT_FLOAT_EQ(max_of_four(-2e10f, -3e10f, -4e10f, -5e10f), -1e10f);
  EXPECT_FLOAT_EQ(min_of_four(5, 4, 3, 6), 3.0f);
}

TEST(PointUtils, ViewAspectMatchesTheWindow) {
  WINPIXW[0] = 201;
  WINPIXW[1] = 101;
  VIEWWIN[0] = 0, VIEWWIN[1] = 200, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
  EXPECT_FLOAT_EQ(std::fabs(match_view_aspect()), 0.0f);
  EXPECT_FLOAT_EQ(VIEWWIN[1], 200.0f);
  VIEWWIN[1] = 100;  // too narrow: x widened about its centre
  EXPECT_FLOAT_EQ(match_view_aspect(), -50.0f);
  EXPECT_FLOAT_EQ(VIEWWIN[0], -50.0f);
  EXPECT_FLOAT_EQ(VIEWWIN[1], 150.0f);
}

TEST(PointUtils, ElementPartIndex) {
  NELEM = 2;
  SETELCODE(ELCODE[2], ELT_SHELL, 7, 4, 0, 0, 0);
  EXPECT_EQ(get_elem_part_index(2), 7);
  EXPECT_EQ(get_elem_part_index(-1), -1);
  EXPECT_EQ(get_elem_part_index(3), -1);
}

}  // namespace
