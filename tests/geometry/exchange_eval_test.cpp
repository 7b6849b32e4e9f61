#include <gtest/gtest.h>

#include <BSplCLib.hxx>
#include <math_Matrix.hxx>

#include <cmath>
#include <vector>

#include "geometry/exchange_eval.h"
#include "geometry/exchange_stream.h"
#include "surf_fixture.h"

extern "C" void dgels_(char* trans, int* m, int* n, int* nrhs, double* a, int* lda, double* b,
                       int* ldb, double* work, int* lwork, int* info);

namespace {

ExchSurface* to_exch(const surf_fixture::Surf& f) {
  ExchSurface* s = create_exch_surface(f.pu, f.pv, f.nu, f.nv, f.w.empty() ? 0 : 1);
  for (size_t k = 0; k < f.ku.size(); ++k) s->knots_u[k] = f.ku[k];
  for (size_t k = 0; k < f.kv.size(); ++k) s->knots_v[k] = f.kv[k];
  for (int i = 0; i < f.nu; ++i)
    for (int j = 0; j < f.nv; ++j) {
      const size_t from = size_t(i * f.nv + j), to = size_t(i + j * f.nu);
      s->ctrl_pts[3 * to] = f.x[from];
      s->ctrl_pts[3 * to + 1] = f.y[from];
      s->ctrl_pts[3 * to + 2] = f.z[from];
      if (!f.w.empty()) s->weights[to] = f.w[from];
    }
  return s;
}

TEST(ExchEval, KnotSpanTable) {
  const double k[8] = {0, 0, 0, 1, 2, 3, 3, 3};
  const struct {
    double t;
    int span;
  } cases[] = {{0, 2}, {0.5, 2}, {1, 3}, {2.5, 4}, {3, 4}, {-1, 2}, {7, 4}};
  for (const auto& c : cases) EXPECT_EQ(find_exch_knot_span(c.t, k, 5, 2), c.span) << c.t;
}

TEST(ExchEval, BasisMatchesOpenCascade) {
  const std::vector<double> knots = {0, 0, 0, 0, 0.2, 0.5, 0.5, 0.9, 1, 1, 1, 1};
  const int p = 3, n = int(knots.size()) - p - 1;
  TColStd_Array1OfReal flat(1, int(knots.size()));
  for (size_t k = 0; k < knots.size(); ++k) flat.SetValue(int(k) + 1, knots[k]);
  for (double t : {0.0, 0.1, 0.2, 0.35, 0.5, 0.5 + 1e-12, 0.77, 0.95, 0.999999}) {
    int first = 0;
    math_Matrix basis(1, 1, 1, p + 1);
    BSplCLib::EvalBsplineBasis(0, p + 1, flat, t, first, basis);
    for (int i = 0; i < n; ++i) {
      const int col = i - (first - 1) + 1;
      const double want = (col >= 1 && col <= p + 1) ? basis(1, col) : 0.0;
      EXPECT_NEAR(calc_bspl_basis(t, i, p, knots.data()), want, 1e-12) << t << " " << i;
    }
  }
  // The support is half-open: every function is 0 at the last knot.
  for (int i = 0; i < n; ++i) EXPECT_EQ(calc_bspl_basis(1.0, i, p, knots.data()), 0.0);
}

TEST(ExchEval, SurfacePointsMatchOpenCascade) {
  for (bool rational : {false, true}) {
    surf_fixture::Surf f = surf_fixture::wavy(7, 5, 3, 2, rational);
    // An interior knot of multiplicity 2 in u.
    f.ku = {0, 0, 0, 0, 0.3, 0.3, 0.6, 1, 1, 1, 1};
    Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
    ExchSurface* s = to_exch(f);
    for (double u : {0.0, 0.05, 0.3, 0.31, 0.6, 0.8, 1.0})
      for (double v : {0.0, 0.2, 1.0 / 3, 0.5, 0.99, 1.0}) {
        double p[3];
        ASSERT_EQ(eval_exch_surf_pt(p, s, u, v), 1);
        const gp_Pnt q = ref->Value(u, v);
        EXPECT_NEAR(p[0], q.X(), 1e-12 * 10) << rational << " " << u << " " << v;
        EXPECT_NEAR(p[1], q.Y(), 1e-12 * 10);
        EXPECT_NEAR(p[2], q.Z(), 1e-12 * 10);
      }
    free_exch_surface(s);
  }
}

TEST(ExchEval, WrapBilinearAndNullArguments) {
  ExchSurface* s = create_exch_surface(1, 1, 2, 2, 0);
  const double k[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) s->knots_u[i] = s->knots_v[i] = k[i];
  const double c[12] = {0, 0, 0, 4, 0, 1, 0, 2, 2, 4, 2, 7};
  for (int i = 0; i < 12; ++i) s->ctrl_pts[i] = c[i];
  double p[3], q[3];
  ASSERT_EQ(eval_exch_surf_pt(p, s, 0.5, 0.5), 1);
  EXPECT_DOUBLE_EQ(p[0], 2);
  EXPECT_DOUBLE_EQ(p[1], 1);
  EXPECT_DOUBLE_EQ(p[2], 2.5);
  s->flags |= EXCH_WRAP_U;
  const double cases[2][2] = {{1.25, 0.25}, {-0.5, 0.5}};
  for (const auto& cs : cases) {
    eval_exch_surf_pt(p, s, cs[0], 0.4);
    eval_exch_surf_pt(q, s, cs[1], 0.4);
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(p[d], q[d], 1e-12) << cs[0];
  }
  EXPECT_EQ(eval_exch_surf_pt(nullptr, s, 0, 0), 0);
  EXPECT_EQ(eval_exch_surf_pt(p, nullptr, 0, 0), 0);
  free_exch_surface(s);
}

TEST(ExchEval, NormalizeTrimmedSurface) {
  ExchTrimSurface* t = create_exch_trim_surface();
  t->surf = create_exch_surface(1, 1, 2, 2, 0);
  const double ku[4] = {2, 2, 4, 4}, kv[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) t->surf->knots_u[i] = ku[i], t->surf->knots_v[i] = kv[i];
  t->outer = create_exch_loop(2, 1);
  t->outer->uv[0] = 3, t->outer->uv[1] = 0;
  t->outer->uv[2] = 4, t->outer->uv[3] = -1;
  ASSERT_EQ(normalize_exch_trim_surface(t), 1);
  EXPECT_DOUBLE_EQ(t->outer->uv[0], 0.5);
  EXPECT_DOUBLE_EQ(t->outer->uv[1], 0.5);
  EXPECT_DOUBLE_EQ(t->outer->uv[2], 1.0);
  EXPECT_DOUBLE_EQ(t->outer->uv[3], 0.0);
  EXPECT_DOUBLE_EQ(t->surf->knots_u[3], 1.0);
  EXPECT_DOUBLE_EQ(t->surf->u_max, 1.0);
  // A degenerate domain is refused and nothing changes.
  for (int i = 0; i < 4; ++i) t->surf->knots_v[i] = 5;
  EXPECT_EQ(normalize_exch_trim_surface(t), 0);
  EXPECT_DOUBLE_EQ(t->surf->knots_v[0], 5);
  free_exch_trim_surface(t);
  ExchTrimSurface* empty = create_exch_trim_surface();
  EXPECT_EQ(normalize_exch_trim_surface(empty), 0);
  free_exch_trim_surface(empty);
}

// Least squares against LAPACK's QR solve of the collocation matrix built
// from OpenCASCADE's basis functions.
TEST(ExchEval, LeastSquaresFitMatchesLapack) {
  const std::vector<double> knots = {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1};
  const int p = 3, n = 7, m = 40;
  std::vector<double> t(m), pts(3 * m), out(3 * n, -99);
  for (int k = 0; k < m; ++k) {
    t[size_t(k)] = k / double(m);  // the last knot itself is outside the half-open support
    pts[3 * size_t(k)] = std::cos(3 * t[size_t(k)]);
    pts[3 * size_t(k) + 1] = t[size_t(k)] * t[size_t(k)];
    pts[3 * size_t(k) + 2] = std::sin(5 * t[size_t(k)]) + 0.01 * ((k * 7) % 3);
  }
  ASSERT_EQ(fit_bspl_curve_lsq(knots.data(), n, p, t.data(), pts.data(), m, out.data()), 1);

  TColStd_Array1OfReal flat(1, int(knots.size()));
  for (size_t k = 0; k < knots.size(); ++k) flat.SetValue(int(k) + 1, knots[k]);
  std::vector<double> A(size_t(m) * n, 0.0), B(size_t(m) * 3);  // column order
  for (int k = 0; k < m; ++k) {
    int first = 0;
    math_Matrix basis(1, 1, 1, p + 1);
    BSplCLib::EvalBsplineBasis(0, p + 1, flat, t[size_t(k)], first, basis);
    for (int c = 1; c <= p + 1; ++c) A[size_t(first - 1 + c - 1) * m + size_t(k)] = basis(1, c);
    for (int d = 0; d < 3; ++d) B[size_t(d) * m + size_t(k)] = pts[3 * size_t(k) + size_t(d)];
  }
  char tr = 'N';
  int mm = m, nn = n, nrhs = 3, lda = m, ldb = m, lwork = 1000, info = 0;
  std::vector<double> work(1000);
  dgels_(&tr, &mm, &nn, &nrhs, A.data(), &lda, B.data(), &ldb, work.data(), &lwork, &info);
  ASSERT_EQ(info, 0);
  for (int i = 0; i < n; ++i)
    for (int d = 0; d < 3; ++d)
      EXPECT_NEAR(out[3 * size_t(i) + size_t(d)], B[size_t(d) * m + size_t(i)], 1e-9) << i << " " << d;
}

TEST(ExchEval, CholeskyRefusals) {
  double zero[4] = {0, 0, 0, 0}, b[2] = {1, 1};
  EXPECT_EQ(solve_cholesky(zero, 2, 1, b), 0);
  double a[4] = {4, 2, 0, 3}, rhs[2] = {2, 5};  // upper triangle of [[4,2],[2,3]]
  ASSERT_EQ(solve_cholesky(a, 2, 1, rhs), 1);
  EXPECT_NEAR(rhs[0], -0.5, 1e-14);
  EXPECT_NEAR(rhs[1], 2.0, 1e-14);
  EXPECT_EQ(solve_cholesky(nullptr, 2, 1, rhs), 0);
  EXPECT_EQ(solve_cholesky(a, 0, 1, rhs), 0);
  // A fit whose points cannot fix every control point is reported.
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1}, t[1] = {0.5}, pt[3] = {1, 2, 3};
  double out[12] = {};
  EXPECT_EQ(fit_bspl_curve_lsq(knots, 4, 3, t, pt, 1, out), 0);
}

}  // namespace
