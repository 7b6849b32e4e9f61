// Conjugate gradients against dposv: residual ∞-norm and error bounds.
#include "geometry/sparse_cg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "geometry/geometry_base.h"
#include "lapack_oracle.h"

using std::vector;

namespace {

vector<double> posv(const vector<double>& a, int n, const vector<double>& b) {
  auto ac = oracle::to_cols(a, n, n);
  vector<double> x = b;
  int nrhs = 1, info = 0, lda = n, ldb = n;
  char uplo = 'L';
  dposv_(&uplo, &n, &nrhs, ac.data(), &lda, x.data(), &ldb, &info);
  EXPECT_EQ(info, 0);
  return x;
}

// A sparse SPD matrix: a 2-D grid Laplacian plus a random positive diagonal.
vector<double> grid_matrix(std::mt19937& rng, int side) {
  std::uniform_real_distribution<double> u(0.1, 1.0);
  int n = side * side;
  vector<double> a(size_t(n) * n, 0.0);
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      int i = r * side + c;
      a[size_t(i) * n + i] = 4.0 + u(rng);
      if (c + 1 < side) a[size_t(i) * n + i + 1] = a[size_t(i + 1) * n + i] = -1.0;
      if (r + 1 < side) a[size_t(i) * n + i + side] = a[size_t(i + side) * n + i] = -1.0;
    }
  return a;
}

// Full (every non-zero) or half (lower triangle, reversed order) storage.
SparseRows to_rows(const vector<double>& a, int n, bool half) {
  SparseRows rows{};
  EXPECT_TRUE(create_sparse_rows(rows, n));
  for (int i = 0; i < n; ++i)
    for (int j = half ? i : n - 1; j >= 0; --j)
      if (a[size_t(i) * n + j] != 0.0) add_sparse_entry(rows, i, j, a[size_t(i) * n + j]);
  return rows;
}

double residual(const vector<double>& a, int n, const vector<double>& x, const vector<double>& b) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) {
    double s = b[i];
    for (int j = 0; j < n; ++j) s -= a[size_t(i) * n + j] * x[j];
    m = std::max(m, std::abs(s));
  }
  return m;
}

}  // namespace

TEST(ConjugateGradients, SolversMatchDposv) {
  std::mt19937 rng(17);
  const int side = 6, n = side * side;
  auto a = grid_matrix(rng, side);
  // Condition number below 10 for this matrix: error bound 10 × 1e-6.
  auto bx = oracle::random_matrix(rng, n, 1);
  auto by = oracle::random_matrix(rng, n, 1);
  auto bz = oracle::random_matrix(rng, n, 1);
  auto ex = posv(a, n, bx), ey = posv(a, n, by), ez = posv(a, n, bz);

  SparseRows full = to_rows(a, n, false);
  vector<double> x1(n, 9.0), x2(n, 9.0);
  ASSERT_EQ(cg_solve2(full.cols, full.vals, n, bx.data(), by.data(), 1e-6, x1.data(), x2.data()), 0);
  EXPECT_LT(residual(a, n, x1, bx), 1e-6);
  EXPECT_LT(residual(a, n, x2, by), 1e-6);
  EXPECT_LT(oracle::max_abs_diff(x1, ex), 1e-5);
  EXPECT_LT(oracle::max_abs_diff(x2, ey), 1e-5);

  vector<double> x(n, 0.3);
  ASSERT_EQ(cg_solve(full.cols, full.vals, n, bz.data(), 1e-6, x.data()), 0);
  EXPECT_LT(residual(a, n, x, bz), 1e-6);
  EXPECT_LT(oracle::max_abs_diff(x, ez), 1e-5);
  free_sparse_rows(full);

  SparseRows half = to_rows(a, n, true);
  vector<double> sx(n, 1.0), sy(n, -1.0), sz(n, 0.0);
  testing::internal::CaptureStdout();
  ASSERT_EQ(cg_solve3_sym(half.cols, half.vals, n, bx.data(), by.data(), bz.data(), 1e-6,
                          sx.data(), sy.data(), sz.data()),
            0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // converged: no report
  EXPECT_LT(oracle::max_abs_diff(sx, ex), 1e-5);
  EXPECT_LT(oracle::max_abs_diff(sy, ey), 1e-5);
  EXPECT_LT(oracle::max_abs_diff(sz, ez), 1e-5);
  free_sparse_rows(half);

  vector<double> dx(n), dy(n), dz(n);
  ASSERT_EQ(dense_cg_solve3(a.data(), n, bx.data(), by.data(), bz.data(), 1e-6, dx.data(),
                            dy.data(), dz.data()),
            0);
  EXPECT_LT(oracle::max_abs_diff(dx, ex), 1e-5);
  EXPECT_LT(oracle::max_abs_diff(dz, ez), 1e-5);
}

TEST(ConjugateGradients, NegativeResidualsDoNotCountAsConverged) {
  // After the first step the residual is (-1/3, -1/3): all negative. It
  // must not stop there; the exact solution is (0.5, -1).
  vector<double> a = {2, 0, 0, 1}, b = {1, -1};
  SparseRows rows = to_rows(a, 2, false);
  vector<double> x = {0, 0};
  ASSERT_EQ(cg_solve(rows.cols, rows.vals, 2, b.data(), 1e-6, x.data()), 0);
  EXPECT_NEAR(x[0], 0.5, 1e-12);
  EXPECT_NEAR(x[1], -1.0, 1e-12);

  vector<double> x1(2), x2(2), zero = {0, 0};
  ASSERT_EQ(cg_solve2(rows.cols, rows.vals, 2, b.data(), zero.data(), 1e-6, x1.data(), x2.data()), 0);
  EXPECT_NEAR(x1[0], 0.5, 1e-12);
  EXPECT_NEAR(x1[1], -1.0, 1e-12);
  EXPECT_EQ(x2, zero);  // a zero right-hand side rests at zero, no 0/0
  free_sparse_rows(rows);
}

TEST(ConjugateGradients, IdentityConvergesInOneStep) {
  vector<double> eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  SparseRows rows = to_rows(eye, 3, false);
  vector<double> b1 = {1, -2, 3}, b2 = {0.5, 0, -4}, x1(3), x2(3);
  // A zero tolerance cannot be met by "below", yet the exact solution ends it.
  ASSERT_EQ(cg_solve2(rows.cols, rows.vals, 3, b1.data(), b2.data(), 0.0, x1.data(), x2.data()), 0);
  EXPECT_EQ(x1, b1);
  EXPECT_EQ(x2, b2);
  free_sparse_rows(rows);
}

TEST(ConjugateGradients, SingularAndIndefiniteSystemsFail) {
  // p·q = 0 with a non-zero residual: singular; the old code divided by 0.
  vector<double> zero = {0, 0, 0, 0}, b = {1, 1};
  SparseRows rows = to_rows(zero, 2, false);
  // Give the empty matrix rows so that it is 2×2 all the same.
  vector<double> x = {0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(cg_solve(rows.cols, rows.vals, 2, b.data(), 1e-6, x.data()), -1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cg_solve: breakdown"), std::string::npos);
  free_sparse_rows(rows);

  vector<double> ind = {1, 0, 0, -1};  // p·q = 1 - 1 = 0 for p = (1, 1)
  SparseRows half = to_rows(ind, 2, true);
  vector<double> sx = {0, 0}, sy = {0, 0}, sz = {0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(cg_solve3_sym(half.cols, half.vals, 2, b.data(), b.data(), b.data(), 1e-6, sx.data(),
                          sy.data(), sz.data()),
            -1);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(std::isfinite(sx[0]));
  free_sparse_rows(half);
}

TEST(ConjugateGradients, Sym3DivergesSilentlyAndReportsAfterTheLimit) {
  // Indefinite: the iterate runs away beyond 9999999999.9 without a report.
  vector<double> ind = {1, 0, 0, -1.0000000001};
  SparseRows half = to_rows(ind, 2, true);
  vector<double> b = {1, 1}, x = {0, 0}, y = {0, 0}, z = {0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(cg_solve3_sym(half.cols, half.vals, 2, b.data(), b.data(), b.data(), 1e-6, x.data(),
                          y.data(), z.data()),
            -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  free_sparse_rows(half);

  // Eigenvalues from 1 to 1e12: in double precision the iteration loses
  // its conjugacy and cannot reach 1e-5 within 6n + 1 steps; the report
  // line follows and the result follows the 0.1 rule.
  const int n = 20;
  vector<double> a(size_t(n) * n, 0.0);
  for (int i = 0; i < n; ++i) a[size_t(i) * n + i] = std::pow(10.0, 12.0 * i / (n - 1));
  SparseRows rows = to_rows(a, n, true);
  vector<double> bx(n, 1.0), by(n, -1.0), bz(n, 0.5);
  vector<double> sx(n, 0.0), sy(n, 0.0), sz(n, 0.0);
  testing::internal::CaptureStdout();
  int result = cg_solve3_sym(rows.cols, rows.vals, n, bx.data(), by.data(), bz.data(), 1e-12,
                             sx.data(), sy.data(), sz.data());
  std::string out = testing::internal::GetCapturedStdout();
  free_sparse_rows(rows);
  double ex, ey, ez;
  ASSERT_EQ(std::sscanf(out.c_str(), "err = %lf  %lf  %lf\n", &ex, &ey, &ez), 3) << out;
  EXPECT_GE(std::max({ex, ey, ez}), 1e-5);
  EXPECT_EQ(result, std::max({ex, ey, ez}) < 0.1 ? 0 : -1) << out;
}

TEST(ConjugateGradients, ProductsAndNormalMatrix) {
  // Half storage: an entry (i, i) counts once, (i, j) twice.
  vector<double> a = {2, 1, 0, 1, 3, 4, 0, 4, 5};
  SparseRows half = to_rows(a, 3, true);
  vector<double> v = {1, 2, 3}, ox(3), oy(3), oz(3);
  sym_sparse_mat_vec3(half.cols, half.vals, v.data(), v.data(), v.data(), 3, ox.data(), oy.data(),
                      oz.data());
  EXPECT_EQ(ox, (vector<double>{4, 19, 23}));
  free_sparse_rows(half);

  std::mt19937 rng(3);
  const int m = 5, k = 7;
  auto A = oracle::random_matrix(rng, m, k);
  vector<double> N(m * m);
  normal_matrix_aat(A.data(), m, k, N.data());
  auto ac = oracle::to_cols(A, m, k);
  vector<double> nc(m * m);
  int mm = m, kk = k;
  double one = 1.0, zero = 0.0;
  char no = 'N', tr = 'T';
  dgemm_(&no, &tr, &mm, &mm, &kk, &one, ac.data(), &mm, ac.data(), &mm, &zero, nc.data(), &mm);
  EXPECT_LT(oracle::max_abs_diff(N, oracle::to_rows(nc, m, m)), 1e-14);
}

TEST(ConjugateGradients, DenseFrontEndRefusesEmptySystem) {
  vector<double> x = {5}, y = {6}, z = {7}, b = {1};
  EXPECT_EQ(dense_cg_solve3(b.data(), 0, b.data(), b.data(), b.data(), 1e-6, x.data(), y.data(),
                            z.data()),
            -1);
  EXPECT_EQ(x[0], 5.0);
  EXPECT_EQ(y[0], 6.0);
  EXPECT_EQ(z[0], 7.0);
}
