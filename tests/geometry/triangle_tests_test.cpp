#include "geometry/triangle_tests.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/geometry_base.h"

namespace {
const double P1[3] = {1, 1, 2}, P2[3] = {4, 1, 2}, P3[3] = {1, 5, 2};
}

TEST(TriangleTests, BarycentricWeightsReproduceTheProjection) {
  const double q[3] = {2, 2, 7};  // above the plane z = 2
  double w[3];
  ASSERT_EQ(calc_dtri_bary(P1, P2, P3, q, w), 0);
  for (int k = 0; k < 2; ++k)
    EXPECT_NEAR(w[0] * P1[k] + w[1] * P2[k] + w[2] * P3[k], q[k], 1e-12);
  EXPECT_NEAR(w[0] + w[1] + w[2], 1.0, 1e-15);

  struct Case {
    double x, y;
    int inside;
  };
  // Corners and edge points are inside; 1e-4 (in weight) beyond an edge is not.
  for (Case c : {Case{1, 1, 0}, Case{2.5, 1, 0}, Case{2.5, 3, 0}, Case{2, 1 - 4e-4, -1},
                 Case{0.9, 2, -1}}) {
    const double p[3] = {c.x, c.y, -3};
    EXPECT_EQ(is_dpt_in_dtri(P1, P2, P3, p), c.inside) << c.x << " " << c.y;
  }
  const double line[3] = {7, 1, 2};
  EXPECT_EQ(calc_dtri_bary(P1, P2, line, q, w), -1);
  EXPECT_DOUBLE_EQ(calc_dtri_area(P2, P1, P3), 6.0);
}

TEST(TriangleTests, RaysThroughTriangles) {
  const double origin[3] = {2, 2, 10}, down[3] = {0, 0, -1}, up[3] = {0, 0, 3};
  double out[3];
  ASSERT_EQ(intersect_dray_dtri(P1, P2, P3, down, origin, out), 0);
  EXPECT_DOUBLE_EQ(out[2], 2.0);
  ASSERT_EQ(intersect_dray_dtri(P1, P2, P3, up, origin, out), 0);  // behind the origin
  EXPECT_DOUBLE_EQ(out[2], 2.0);
  const double miss[3] = {9, 9, 10};
  EXPECT_EQ(intersect_dray_dtri(P1, P2, P3, down, miss, out), -1);

  const double along[3] = {1, 0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(intersect_dray_dtri(P1, P2, P3, along, origin, out), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " verchial to ...\n");

  // The frame form gives the same weights for e1 = p3 - p1, e2 = p2 - p1.
  const double e1[3] = {0, 4, 0}, e2[3] = {3, 0, 0}, n[3] = {0, 0, 1};
  const double k = 12.0;  // n·(e2 × e1), e2 × e1 = (0, 0, 12)
  double w[3], wf[3], q[3] = {2, 3, 2};
  calc_dtri_bary(P1, P2, P3, q, w);
  ASSERT_EQ(calc_dtri_bary_frame(P1, e1, e2, n, k, q, wf), 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(wf[i], w[i], 1e-15);
  EXPECT_EQ(calc_dtri_bary_frame(P1, e1, e2, n, 5e-8, q, wf), -1);
  ASSERT_EQ(intersect_dray_dtri_frame(P1, e1, e2, n, k, down, origin, out, wf, 0.0, 1.0), 0);
  EXPECT_EQ(intersect_dray_dtri_frame(P1, e1, e2, n, k, down, miss, out, wf, 0.0, 1.0), -1);
}

TEST(TriangleTests, TwoDimensionalPointInTriangle) {
  const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 2, 0};
  const double in[3] = {0.5, 0.5, 0}, out[3] = {2, 2, 0}, edge[3] = {1, 1, 0};
  double w[3];
  EXPECT_EQ(is_2d_pt_in_tri(a, b, c, in, w), 0);
  EXPECT_DOUBLE_EQ(w[0], 0.5);
  EXPECT_EQ(is_2d_pt_in_tri(a, b, c, edge, w), 0);
  EXPECT_EQ(is_2d_pt_in_tri(a, b, c, out, w), -1);
  EXPECT_EQ(is_2d_pt_in_tri_tol(a, b, c, out, w, 1.5), 0);
  const double col[3] = {4, 0, 0};
  EXPECT_EQ(is_2d_pt_in_tri(a, b, col, in, w), -2);
}

TEST(TriangleTests, SegmentIntersections) {
  struct Case {
    double a[2], b[2], c[2], d[2];
    int result;
    double x, y;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 0, 1, 1, "crossing"},
      {{0, 0}, {2, 0}, {2, 0}, {3, 5}, 0, 2, 0, "touching at an end"},
      {{0, 0}, {2, 0}, {1, 0}, {1, 3}, 0, 1, 0, "c on the segment"},
      {{0, 0}, {2, 0}, {1, 3}, {1, 0}, 0, 1, 0, "d on the segment"},
      {{0, 0}, {2, 0}, {3, 0}, {3, 3}, -1, 0, 0, "c on the line, outside"},
      {{0, 0}, {4, 0}, {1, 0}, {6, 0}, 0, 1, 0, "collinear overlap"},
      {{0, 0}, {4, 0}, {5, 0}, {6, 0}, -1, 0, 0, "collinear apart"},
      {{1, 0}, {2, 0}, {0, 0}, {5, 0}, 0, 1, 0, "c-d covers a-b"},
      {{0, 0}, {0, 4}, {0, 2}, {0, 9}, 0, 0, 2, "vertical collinear"},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, -1, 0, 0, "parallel"},
      {{0, 0}, {2, 0}, {3, -1}, {3, 1}, -1, 0, 0, "crossing the line beyond b"},
      {{1, 1}, {1, 1}, {1, 1}, {5, 1}, 0, 1, 1, "point segment at c"},
  };
  for (const Case& c : cases) {
    double a[3] = {c.a[0], c.a[1], 0}, b[3] = {c.b[0], c.b[1], 0};
    double p[3] = {c.c[0], c.c[1], 0}, q[3] = {c.d[0], c.d[1], 0};
    double x = -99, y = -99;
    EXPECT_EQ(intersect_2d_segs(a, b, p, q, x, y), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_DOUBLE_EQ(x, c.x) << c.what;
      EXPECT_DOUBLE_EQ(y, c.y) << c.what;
    }
  }
}

TEST(TriangleTests, PolygonOrientationAndConvexity) {
  struct Case {
    std::vector<double> x, y;
    int orient, convex;
    const char* what;
  };
  const Case cases[] = {
      {{0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, 1, 0, "counter-clockwise square"},
      {{0, 0, 1, 1, 0}, {0, 1, 1, 0, 0}, 0, 0, "clockwise square"},
      // A clockwise triangle whose first cross term is large: counting it
      // twice would call it counter-clockwise.
      {{10, 10, 11, 10}, {0, 1, 0, 0}, 0, 0, "clockwise triangle off the origin"},
      {{0, 2, 2, 1, 1, 0, 0}, {0, 0, 1, 1, 2, 2, 0}, 1, -1, "counter-clockwise L"},
      {{0, 0, 1, 1, 2, 2, 0}, {0, 2, 2, 1, 1, 0, 0}, 0, -1, "clockwise L"},
      {{0, 1, 2, 0}, {0, 1, 2, 0}, -1, 0, "collinear"},
  };
  for (const Case& c : cases) {
    int n = int(c.x.size());
    EXPECT_EQ(calc_2d_poly_orient(c.x.data(), c.y.data(), n), c.orient) << c.what;
    EXPECT_EQ(is_2d_poly_convex(c.x.data(), c.y.data(), n), c.convex) << c.what;
    DynArray* dx = create_dyn_array(2);
    DynArray* dy = create_dyn_array(2);
    for (int i = 0; i < n; ++i) {
      append_dyn_array_double(dx, c.x[i]);
      append_dyn_array_double(dy, c.y[i]);
    }
    EXPECT_EQ(calc_2d_poly_orient_dyn(dx, dy, n), c.orient) << c.what;
    clear_dyn_array(dx);
    clear_dyn_array(dy);
    std::free(dx);
    std::free(dy);
  }
  // An open ring (no repeated point) is closed by the last-to-first term.
  const double ox[3] = {0, 1, 0}, oy[3] = {0, 0, 1};
  EXPECT_EQ(calc_2d_poly_orient(ox, oy, 3), 1);
}

TEST(TriangleTests, CornerCosine) {
  const double v[3] = {1, 1, 0}, a[3] = {3, 1, 0}, b[3] = {1, 4, 0}, c[3] = {-2, 1, 0},
               far[3] = {1e8 + 1, 1 + 1e-9, 0};
  EXPECT_NEAR(calc_2d_corner_cos(a, v, b), 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(calc_2d_corner_cos(a, v, c), -1.0);
  EXPECT_DOUBLE_EQ(calc_2d_corner_cos(v, v, b), -1.0);  // zero length
  double same = calc_2d_corner_cos(a, v, far);
  EXPECT_LE(same, 1.0);
  EXPECT_NEAR(same, 1.0, 1e-15);
}
