// Cubic interpolation, bicubic grid surfaces and lofts of the die-face NURBS
// kernel, judged by OpenCASCADE: its interpolation with the same end
// tangents, its evaluation of the curves lofted through and of the surfaces
// built.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_oracle.h"
#include "dieface/nurbs/surf_interp.h"
#include "nurbs_kernel_fixture.h"

namespace {

using curve_oracle::P3;
using nurbs_fixture::CurveList;
using nurbs_fixture::Surface;

TEST(CubicInterpolation, BesselEndsAgreeWithOpenCascade) {
  // The clamped cubic through the values with Bessel end derivatives is the
  // interpolant with the end tangents of the parabola through three points.
  for (int n : {3, 4, 7}) {
    SCOPED_TRACE(::testing::Message() << n << " points");
    std::vector<P3> q;
    std::vector<double> t;
    for (int k = 0; k < n; ++k) {
      q.push_back({k + 0.3 * std::sin(2.0 * k), std::cos(1.1 * k), 0.1 * k * k});
      t.push_back(k == 0 ? 0.0 : t.back() + 0.5 + 0.4 * std::sin(3.0 * k));
    }
    for (double& v : t) v /= t.back();
    std::vector<double> knots = {0, 0, 0};
    knots.insert(knots.end(), t.begin(), t.end());
    knots.insert(knots.end(), {1, 1, 1});
    std::vector<double> ctrl[3];
    for (int d = 0; d < 3; ++d) {
      std::vector<double> v;
      for (const P3& p : q) v.push_back(d == 0 ? p.x : d == 1 ? p.y : p.z);
      double pair[2];
      ASSERT_EQ(estimate_end_derivs(v.data(), t.data(), pair, n - 1), 0);
      ctrl[d].resize(std::size_t(n + 2));
      ASSERT_EQ(interp_cubic_values(ctrl[d].data(), knots.data(), n, v.data(), pair), 1);
    }
    nurbs_fixture::Curve c;
    std::vector<gp_Pnt> pts;
    for (int k = 0; k < n + 2; ++k)
      pts.emplace_back(ctrl[0][std::size_t(k)], ctrl[1][std::size_t(k)], ctrl[2][std::size_t(k)]);
    nurbs_fixture::fill_curve(&c, 3, knots, pts);
    Handle(Geom_BSplineCurve) ours = nurbs_fixture::occ_curve(c), ref = curve_oracle::bessel(q, t);
    for (int k = 0; k <= 40; ++k) EXPECT_LT(ours->Value(k / 40.0).Distance(ref->Value(k / 40.0)), 1e-9) << k / 40.0;
  }
  // Two values: the straight segment at thirds; too close parameters fail.
  const double two[] = {1, 4}, tt[] = {0, 1}, kk[] = {0, 0, 0, 0, 1, 1, 1, 1};
  double pair[2], out[4];
  EXPECT_EQ(estimate_end_derivs(two, tt, pair, 1), 0);
  EXPECT_DOUBLE_EQ(pair[0], 2.0);
  EXPECT_EQ(interp_cubic_values(out, kk, 2, two, pair), 1);
  EXPECT_EQ(std::vector<double>(out, out + 4), (std::vector<double>{1, 2, 3, 4}));
  const double three[] = {0, 1, 2}, close[] = {0, 5e-7, 1};
  EXPECT_EQ(estimate_end_derivs(three, close, pair, 2), -1);
}

TEST(BicubicGridSurface, PassesThroughTheGridAndReproducesAPlane) {
  // A non-uniform grid on the plane z = 2x + 3y + 1: rows and columns
  // differ by constant steps, so the chord parameters are affine in x and
  // y and the interpolant is the plane itself, linear in u and v.
  const std::vector<double> xs = {0, 0.5, 0.8, 2.0, 2.4}, ys = {0, 1.0, 1.3, 3.0};
  const int nr = int(xs.size()), nc = int(ys.size());
  std::vector<double> x, y, z;
  for (double a : xs)
    for (double b : ys) x.push_back(a), y.push_back(b), z.push_back(2 * a + 3 * b + 1 + 0.2 * std::sin(7 * a * b));
  for (bool planar : {false, true}) {
    if (planar)
      for (std::size_t k = 0; k < z.size(); ++k) z[k] = 2 * x[k] + 3 * y[k] + 1;
    Surface s;
    ASSERT_EQ(interp_bicubic_surf(&s, x.data(), y.data(), z.data(), nr, nc), 0);
    EXPECT_EQ(s.num_u, nr + 2);
    EXPECT_EQ(s.num_v, nc + 2);
    Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(s);
    for (int i = 0; i < nr; ++i)
      for (int j = 0; j < nc; ++j) {
        const std::size_t k = std::size_t(i * nc + j);
        EXPECT_LT(S->Value(s.knots_u[3 + i], s.knots_v[3 + j]).Distance(gp_Pnt(x[k], y[k], z[k])), 1e-12);
      }
    if (!planar) continue;
    for (double u : {0.1, 0.37, 0.9})
      for (double v : {0.05, 0.5, 0.77}) {
        const gp_Pnt p = S->Value(u, v);
        EXPECT_NEAR(p.Z(), 2 * p.X() + 3 * p.Y() + 1, 1e-12);
        EXPECT_NEAR(p.X(), 2.4 * u, 1e-12);
        EXPECT_NEAR(p.Y(), 3.0 * v, 1e-12);
      }
  }
}

TEST(BicubicGridSurface, TwoByTwoIsTheBilinearPatch) {
  const double x[] = {0, 0, 1, 1}, y[] = {0, 2, 0, 2}, z[] = {0, 1, 3, 7};
  Surface s;
  ASSERT_EQ(interp_bicubic_surf(&s, x, y, z, 2, 2), 0);
  EXPECT_EQ(std::vector<double>(s.knots_u, s.knots_u + 8), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(s);
  for (double u : {0.0, 0.3, 1.0})
    for (double v : {0.0, 0.6, 1.0}) {
      const double zb = (1 - u) * (1 - v) * 0 + (1 - u) * v * 1 + u * (1 - v) * 3 + u * v * 7;
      EXPECT_LT(S->Value(u, v).Distance(gp_Pnt(u, 2 * v, zb)), 1e-12);
    }
  Surface bad;
  EXPECT_EQ(interp_bicubic_surf(&bad, x, y, z, 1, 4), -1);
  EXPECT_EQ(interp_bicubic_surf(nullptr, x, y, z, 2, 2), -1);
}

// Curves across y = const stations: cubic, with interior knots that differ
// between curves (degree and knots per curve on request).
Handle(Geom_BSplineCurve) station(double y, int degree, const std::vector<double>& inner, double amp) {
  const int n = degree + 1 + int(inner.size());
  TColgp_Array1OfPnt P(1, n);
  for (int k = 0; k < n; ++k) P.SetValue(k + 1, gp_Pnt(double(k) / (n - 1) * 3, y, amp * std::sin(2.0 * k + y)));
  TColStd_Array1OfReal K(1, int(inner.size()) + 2);
  TColStd_Array1OfInteger M(1, int(inner.size()) + 2);
  K.SetValue(1, 0), M.SetValue(1, degree + 1);
  for (std::size_t i = 0; i < inner.size(); ++i) K.SetValue(int(i) + 2, inner[i]), M.SetValue(int(i) + 2, 1);
  K.SetValue(int(inner.size()) + 2, 1), M.SetValue(int(inner.size()) + 2, degree + 1);
  return new Geom_BSplineCurve(P, K, M, degree);
}

TEST(LoftThroughCurves, ReproducesEachCurveAtItsParameter) {
  struct Case {
    int count;
    const char* what;
  };
  for (const Case& c : {Case{2, "two curves"}, Case{4, "four curves"}}) {
    SCOPED_TRACE(c.what);
    CurveList list;
    std::vector<Handle(Geom_BSplineCurve)> ref;
    const std::vector<std::vector<double>> inner = {{0.5}, {0.25, 0.5}, {0.8}, {}};
    for (int i = 0; i < c.count; ++i) {
      ref.push_back(station(1.5 * i + 0.2 * i * i, 3, inner[std::size_t(i)], 0.3 + 0.1 * i));
      nurbs_fixture::from_occ(ref.back(), &list.add());
    }
    Surface s;
    ASSERT_EQ(loft_surf_through_curves(&list.list, &s), 0);
    EXPECT_EQ(s.num_v, c.count + 2);
    EXPECT_EQ(s.degree_v, 3);
    Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(s);
    for (int i = 0; i < c.count; ++i)
      for (int k = 0; k <= 20; ++k)
        EXPECT_LT(S->Value(k / 20.0, s.knots_v[3 + i]).Distance(ref[std::size_t(i)]->Value(k / 20.0)), 1e-12)
            << "curve " << i << " at " << k / 20.0;
    if (c.count == 2)  // straight between the two curves
      for (int k = 0; k <= 10; ++k) {
        const gp_XYZ mid = (ref[0]->Value(k / 10.0).XYZ() + ref[1]->Value(k / 10.0).XYZ()) / 2;
        EXPECT_LT(S->Value(k / 10.0, 0.5).Distance(gp_Pnt(mid)), 1e-12);
      }
  }
}

TEST(LoftThroughCurves, CurvesOfDifferentDegreesAreSampled) {
  CurveList list;
  std::vector<Handle(Geom_BSplineCurve)> ref = {station(0, 3, {0.5}, 0.3), station(1, 2, {}, 0.2),
                                                station(2.5, 3, {0.3, 0.6}, 0.4)};
  for (const auto& r : ref) nurbs_fixture::from_occ(r, &list.add());
  Surface s;
  ASSERT_EQ(loft_surf_through_curves(&list.list, &s), 0);
  // As many samples as the first curve has control points once the curves
  // share their knots (5 + the two knots 0.3 and 0.6 it lacked).
  const int m = list.curves[0]->n_ctrl;
  ASSERT_EQ(m, 7);
  ASSERT_EQ(s.num_u, m + 2);
  ASSERT_EQ(s.num_v, 3 + 2);
  Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(s);
  for (int k = 0; k < m; ++k)
    for (int c = 0; c < 3; ++c)
      EXPECT_LT(S->Value(s.knots_u[3 + k], s.knots_v[3 + c]).Distance(ref[std::size_t(c)]->Value(k / (m - 1.0))),
                1e-12);
}

TEST(LoftThroughCurves, NeedsTwoCurves) {
  CurveList none, one;
  nurbs_fixture::from_occ(station(0, 3, {}, 0.3), &one.add());
  Surface s;
  EXPECT_EQ(loft_surf_through_curves(&none.list, &s), -1);
  EXPECT_EQ(loft_surf_through_curves(&one.list, &s), -2);
  EXPECT_EQ(loft_surf_through_curves(nullptr, &s), -1);
  EXPECT_EQ(s.ctrl_x, nullptr);
}

}  // namespace
