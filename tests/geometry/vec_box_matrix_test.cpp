#include <gtest/gtest.h>

#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <math_Matrix.hxx>

#include <cmath>

#include "geometry/boxes.h"
#include "geometry/matrix4.h"
#include "geometry/vec3d.h"

namespace {

// ---------------------------------------------------------------------------
// Double vectors.

TEST(Vec3d, NullTolerantFamily) {
  const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
  EXPECT_EQ(dpt_within_dist(a, b, 5.0), 1);  // exactly d apart
  EXPECT_EQ(dpt_within_dist(a, b, 4.999999), 0);
  EXPECT_EQ(dpt_within_dist(nullptr, b, 10), 0);
  EXPECT_DOUBLE_EQ(dpt_distance(a, b), 5.0);
  EXPECT_EQ(dpt_distance(a, nullptr), 0.0);
  EXPECT_EQ(dpt_length_sq(nullptr), 0.0);
  double tiny[3] = {1e-17, 0, 0};
  EXPECT_EQ(dpt_unitize(tiny), 0);
  EXPECT_EQ(tiny[0], 1e-17);
  double v[3] = {0, 0, -2};
  EXPECT_EQ(dpt_unitize(v), 1);
  EXPECT_DOUBLE_EQ(v[2], -1);
  EXPECT_EQ(dpt_unitize(nullptr), 0);
  dpt_scale(nullptr, 2);
  dpt_add(v, nullptr);
  dpt_sub(nullptr, v);
  double c[3] = {9, 9, 9};
  dpt_cross(c, nullptr, b);
  EXPECT_EQ(c[0], 9);
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  dpt_cross(c, x, y);
  EXPECT_DOUBLE_EQ(c[2], 1);
  EXPECT_EQ(dpt_dot(nullptr, y), 0.0);
}

TEST(Vec3d, NormaliseAndCosine) {
  double v[3] = {5e-7, 0, 0};
  EXPECT_EQ(normalize_dvec(v), -1);
  EXPECT_EQ(v[0], 5e-7);
  double w[3] = {0, 3, 4};
  EXPECT_EQ(normalize_dvec(w), 0);
  EXPECT_DOUBLE_EQ(w[1], 0.6);
  const double zero[3] = {0, 0, 0}, a[3] = {1, 1, 0}, b[3] = {2, 2, 0};
  double out = 7;
  EXPECT_EQ(calc_dvec_cos(zero, a, out), -1);
  EXPECT_EQ(out, 7);
  // Parallel vectors: the cosine is kept within [-1, 1] for acos.
  EXPECT_EQ(calc_dvec_cos(a, b, out), 0);
  EXPECT_LE(out, 1.0);
  EXPECT_FALSE(std::isnan(std::acos(out)));
  const double p1[3] = {0, 0, 0}, p2[3] = {2, 0, 0}, p3[3] = {0, 3, 0};
  double n[3];
  calc_dtri_normal(p1, p2, p3, n);
  EXPECT_DOUBLE_EQ(n[2], 6);
  EXPECT_DOUBLE_EQ(calc_xyz_distance(1, 2, 3, 4, 6, 3), 5);
}

TEST(Vec3d, ClosestPointsOnLineAndSegment) {
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
  double foot[3] = {-9, -9, -9}, dist = -1;
  // Beyond b by 0.000005 of the length: snapped to b; by 0.0001: refused.
  const double near_end[3] = {10.00005, 2, 0}, past[3] = {10.001, 2, 0};
  EXPECT_EQ(find_closest_dpt_on_seg(a, b, near_end, foot, dist), 0);
  EXPECT_EQ(foot[0], 10);
  EXPECT_NEAR(dist, std::hypot(0.00005, 2), 1e-12);
  foot[0] = -9;
  EXPECT_EQ(find_closest_dpt_on_seg(a, b, past, foot, dist), -1);
  EXPECT_EQ(foot[0], -9);
  // Degenerate segment: only the distance.
  const double p[3] = {3, 4, 0};
  EXPECT_EQ(find_closest_dpt_on_seg(a, a, p, foot, dist), 0);
  EXPECT_EQ(foot[0], -9);
  EXPECT_DOUBLE_EQ(dist, 5);
  // The infinite line takes feet outside the segment.
  EXPECT_EQ(find_closest_dpt_on_line(a, b, past, foot, dist), 0);
  EXPECT_DOUBLE_EQ(foot[0], 10.001);
  EXPECT_DOUBLE_EQ(dist, 2);
  const double dir[3] = {1, 0, 0}, q[3] = {0, 5, 0};
  double t = 0;
  project_dpt_onto_line_dist(near_end, dir, q, foot, t);
  EXPECT_DOUBLE_EQ(foot[1], 5);
  EXPECT_DOUBLE_EQ(t, 10.00005);
}

TEST(Vec3d, PlaneIntersections) {
  const double q[3] = {0, 0, 0}, n[3] = {0, 0, 1};
  const double a[3] = {1, 2, 3}, b[3] = {1, 2, -1};
  double out[3];
  ASSERT_EQ(intersect_dseg_plane(a, b, q, n, out), 0);
  EXPECT_DOUBLE_EQ(out[2], 0);
  EXPECT_DOUBLE_EQ(out[0], 1);
  const double c[3] = {1, 2, 5};
  EXPECT_EQ(intersect_dseg_plane(a, c, q, n, out), -1);  // leads away from it
  const double d[3] = {1, 2, 1};
  EXPECT_EQ(intersect_dseg_plane(a, d, q, n, out), -1);  // does not reach it
  const double in1[3] = {4, 5, 0}, in2[3] = {7, 1, 0};
  ASSERT_EQ(intersect_dseg_plane(in1, in2, q, n, out), 0);  // lying in the plane
  EXPECT_DOUBLE_EQ(out[0], 4);
  double dir[3] = {0, 0, 2};
  const double p[3] = {0, 0, 5};
  ASSERT_EQ(intersect_dline_plane(p, dir, q, n, out), 0);
  EXPECT_DOUBLE_EQ(out[2], 0);
  EXPECT_DOUBLE_EQ(dir[2], 1);
  double flat[3] = {1, 0, 0};
  EXPECT_EQ(intersect_dline_plane(p, flat, q, n, out), -1);
}

// ---------------------------------------------------------------------------
// Float boxes.

TEST(FloatBox, PointInBoxAndMargins) {
  float box[6] = {0, 0, 0, 1, 1, 1};
  const float face[3] = {1, 0.5f, 0.5f};
  EXPECT_EQ(is_pt_in_box(box, face, -1), 0);
  EXPECT_EQ(is_pt_in_box(box, face, 0), 0);  // strict
  EXPECT_EQ(box[3], 1);
  EXPECT_EQ(is_pt_in_box(box, face, 0.5f), 1);
  EXPECT_EQ(box[0], -0.5f);  // stays grown
  EXPECT_EQ(box[5], 1.5f);
  float b2[6] = {5, 5, 5, 5, 5, 5};
  const float p[3] = {1, 9, 5};
  expand_box_by_pt(b2, p);
  EXPECT_EQ(b2[0], 1);
  EXPECT_EQ(b2[4], 9);
  EXPECT_EQ(b2[2], 5);
}

TEST(FloatBox, OverlapTable) {
  const float a[6] = {0, 0, 0, 1, 1, 1};
  const struct {
    float b[6];
    float margin;
    int want;
  } cases[] = {
      {{1, 0, 0, 2, 1, 1}, 0, 1},        // touching at a face
      {{1.1f, 0, 0, 2, 1, 1}, 0.2f, 1},  // 0.1 apart, margin 0.2
      {{1.1f, 0, 0, 2, 1, 1}, 0.05f, 0},
      {{0, 0, -3, 1, 1, -1.1f}, 0.05f, 0},
      {{0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f}, 0, 1},  // inside
  };
  for (const auto& c : cases) EXPECT_EQ(boxes_overlap(a, c.b, c.margin), c.want) << c.b[0];
}

TEST(FloatBox, DistancesAndCosine) {
  const float p[3] = {0, 0, 0}, q[3] = {3, 4, 0};
  EXPECT_FLOAT_EQ(get_pt_distance(p, q), 5);
  EXPECT_FLOAT_EQ(calc_fpt_distance_dbl(p, q), 5);
  EXPECT_FLOAT_EQ(calc_2d_fpt_distance({0, 0}, {6, 8}), 10);
  EXPECT_EQ(fpts_closer_than(p, q, 5), 0);  // exactly d apart
  EXPECT_EQ(fpts_closer_than(p, q, 5.001f), 1);
  const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, x[3] = {4, 3, 4};
  EXPECT_FLOAT_EQ(calc_fpt_line_distance(x, a, b), 5);
  EXPECT_FLOAT_EQ(calc_fpt_line_distance(x, b, b), std::sqrt(36.f + 9 + 16));  // to b
  float out = 9;
  const float zero[3] = {0, 0, 0};
  EXPECT_EQ(calc_fvec_cos_tol(out, zero, b, 1e-6), -1);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(calc_fvec_cos_tol(out, b, zero, 1e-6), 1);
  EXPECT_EQ(calc_fvec_cos_tol(out, zero, zero, 1e-6), 100);
  EXPECT_EQ(calc_fvec_cos_tol(out, b, x, 1e-6), 0);
  EXPECT_NEAR(out, 4 / std::sqrt(41.f), 1e-6);
}

// ---------------------------------------------------------------------------
// 4 x 4 matrices, against OpenCASCADE's transformations and inverse.

void from_trsf(const gp_Trsf& t, float* m) {
  set_identity_matrix4(m);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m[4 * r + c] = float(t.Value(r + 1, c + 1));
}

TEST(Matrix4, InverseAndProductMatchOpenCascade) {
  gp_Trsf rot, mov, both;
  rot.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 2)), 0.7);
  mov.SetTranslation(gp_Vec(-4, 5, 6.5));
  both = mov * rot;
  float a[16], b[16], r[16], want[16], inv[16];
  from_trsf(mov, a);
  from_trsf(rot, b);
  mult_matrix4(a, b, r);
  from_trsf(both, want);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(r[k], want[k], 1e-5) << k;
  int ok = 0;
  invert_matrix4(r, inv, ok);
  ASSERT_EQ(ok, 1);
  float back[16];
  from_trsf(both.Inverted(), back);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(inv[k], back[k], 1e-5) << k;
  EXPECT_NEAR(det_matrix4(r), 1.0, 1e-5);

  // A general matrix: determinant and inverse against math_Matrix.
  const double g[16] = {2, -1, 0, 3, 1, 4, 2, -2, 0, 5, -3, 1, 7, 0, 1, 2};
  math_Matrix mm(1, 4, 1, 4);
  float f[16];
  for (int k = 0; k < 16; ++k) mm(k / 4 + 1, k % 4 + 1) = g[k], f[k] = float(g[k]);
  EXPECT_NEAR(det_matrix4(f), mm.Determinant(), 1e-3);
  const math_Matrix mi = mm.Inverse();
  double gd[16], gi[16];
  for (int k = 0; k < 16; ++k) gd[k] = g[k];
  invert_matrix4d(gd, gi);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(gi[k], mi(k / 4 + 1, k % 4 + 1), 1e-5) << k;
}

TEST(Matrix4, SingularTinyAndTranspose) {
  float m[16], inv[16];
  set_identity_matrix4(m);
  int ok = 0;
  invert_matrix4(m, inv, ok);
  EXPECT_EQ(ok, 1);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(inv[k], k % 5 == 0 ? 1.0f : 0.0f);
  // A zero row: no inverse, the output untouched; the double form gives 0.
  m[4] = m[5] = m[6] = m[7] = 0;
  for (float& v : inv) v = 42;
  invert_matrix4(m, inv, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(inv[0], 42);
  double md[16], id[16];
  for (int k = 0; k < 16; ++k) md[k] = m[k], id[k] = 5;
  invert_matrix4d(md, id);
  for (double v : id) EXPECT_EQ(v, 0.0);
  // Determinant 1e-30: still inverted.
  set_identity_matrix4(m);
  m[0] = 1e-30f;
  invert_matrix4(m, inv, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(inv[0], 1e30f, 1e24f);
  // Transposing twice restores.
  float t[16], t0[16];
  for (int k = 0; k < 16; ++k) t[k] = t0[k] = float(k * k - 3);
  transpose_matrix4(t);
  EXPECT_EQ(t[1], t0[4]);
  transpose_matrix4(t);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(t[k], t0[k]);
}

}  // namespace
