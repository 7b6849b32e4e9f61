// The dense kernels against LAPACK on shared inputs.
#include "geometry/dense_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "lapack_oracle.h"

using std::vector;

namespace {

// Least-squares solution of A·x ≈ y by dgels.
vector<double> lapack_lsq(const vector<double>& a, int m, int n, const vector<double>& y) {
  auto ac = oracle::to_cols(a, m, n);
  vector<double> b = y;
  vector<double> work(1024);
  int lwork = int(work.size()), info = 0, nrhs = 1, lda = m, ldb = m;
  char trans = 'N';
  dgels_(&trans, &m, &n, &nrhs, ac.data(), &lda, b.data(), &ldb, work.data(), &lwork, &info);
  EXPECT_EQ(info, 0);
  b.resize(n);
  return b;
}

}  // namespace

TEST(DenseMatrix, QrLeastSquaresMatchesLapack) {
  std::mt19937 rng(11);
  struct Case {
    int m, n;
  };
  for (Case c : {Case{12, 5}, Case{6, 6}, Case{40, 16}, Case{3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.m << "x" << c.n);
    auto a = oracle::random_matrix(rng, c.m, c.n);
    auto y = oracle::random_matrix(rng, c.m, 1);
    auto expected = lapack_lsq(a, c.m, c.n, y);

    vector<double> r = a, q(size_t(c.m) * c.m);
    ASSERT_EQ(qr_decompose(r.data(), c.m, c.n, q.data()), 0);
    // Q orthogonal, R upper triangular, Q·R = A.
    for (int i = 0; i < c.m; ++i)
      for (int j = 0; j < c.m; ++j) {
        double s = 0.0;
        for (int k = 0; k < c.m; ++k) s += q[size_t(k) * c.m + i] * q[size_t(k) * c.m + j];
        EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
      }
    for (int i = 0; i < c.m; ++i)
      for (int j = 0; j < c.n; ++j) {
        if (i > j) {
          EXPECT_EQ(r[size_t(i) * c.n + j], 0.0);
        }
        double s = 0.0;
        for (int k = 0; k < c.m; ++k) s += q[size_t(i) * c.m + k] * r[size_t(k) * c.n + j];
        EXPECT_NEAR(s, a[size_t(i) * c.n + j], 1e-12);
      }

    vector<double> x = y;
    ASSERT_EQ(qr_solve_lsq(r.data(), c.m, c.n, x.data(), q.data()), 0);
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(x[i], expected[i], 1e-9 * (1 + std::abs(expected[i])));
    for (int i = c.n; i < c.m; ++i) EXPECT_EQ(x[i], y[i]);  // the tail keeps its values
  }
}

TEST(DenseMatrix, QrOfConsistentSystemIsExactAndSquareLastColumnKeepsSign) {
  // Over-determined but consistent: x = (1, -2).
  vector<double> a = {1, 0, 0, 1, 1, 1, 2, 1};
  vector<double> y = {1, -2, -1, 0};
  vector<double> q(16);
  ASSERT_EQ(qr_decompose(a.data(), 4, 2, q.data()), 0);
  ASSERT_EQ(qr_solve_lsq(a.data(), 4, 2, y.data(), q.data()), 0);
  EXPECT_NEAR(y[0], 1.0, 1e-14);
  EXPECT_NEAR(y[1], -2.0, 1e-14);
  EXPECT_EQ(y[2], -1.0);
  EXPECT_EQ(y[3], 0.0);

  // 2×2: only the first column is reflected; the last diagonal is whatever
  // the reflection leaves, sign included. |R| diagonals agree with dgeqrf.
  vector<double> s = {3, 1, 4, 2};
  vector<double> qs(4);
  ASSERT_EQ(qr_decompose(s.data(), 2, 2, qs.data()), 0);
  EXPECT_NEAR(s[0], -5.0, 1e-14);  // alpha = -norm for a positive pivot
  auto sc = oracle::to_cols({3, 1, 4, 2}, 2, 2);
  vector<double> tau(2), work(64);
  int m = 2, n = 2, lda = 2, lwork = 64, info = 0;
  dgeqrf_(&m, &n, sc.data(), &lda, tau.data(), work.data(), &lwork, &info);
  EXPECT_NEAR(std::abs(s[3]), std::abs(sc[3]), 1e-14);
  // Q is one reflection (determinant -1), so det R = -det A.
  EXPECT_NEAR(s[0] * s[3], -(3.0 * 2 - 1.0 * 4), 1e-13);
}

TEST(DenseMatrix, QrRefusesBadShapesAndRankDeficiency) {
  vector<double> a = {1, 2, 3, 4, 5, 6}, q(4, 7.0);
  auto a0 = a;
  auto q0 = q;
  EXPECT_EQ(qr_decompose(a.data(), 2, 3, q.data()), -1);  // m < n
  EXPECT_EQ(a, a0);
  EXPECT_EQ(q, q0);

  vector<double> q3(9);
  // A zero column (the scaling would divide 0 by 0), a repeated column,
  // the zero matrix and a singular square matrix all fail.
  vector<vector<double>> bad = {
      {0, 1, 0, 2, 0, 3},
      {1, 1, 2, 2, 3, 3},
      {0, 0, 0, 0, 0, 0},
  };
  for (auto& m : bad) EXPECT_EQ(qr_decompose(m.data(), 3, 2, q3.data()), -1);
  vector<double> sing = {1, 2, 2, 4};
  vector<double> q2(4);
  EXPECT_EQ(qr_decompose(sing.data(), 2, 2, q2.data()), -1);

  // A hand-made R with a zero diagonal is refused by the solve.
  vector<double> r = {1, 1, 0, 0, 0, 0}, y = {1, 2, 3};
  vector<double> eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(qr_solve_lsq(r.data(), 3, 2, y.data(), eye.data()), -1);
  EXPECT_EQ(y, (vector<double>{1, 2, 3}));
}

TEST(DenseMatrix, JacobiEigenvaluesMatchDsyev) {
  std::mt19937 rng(5);
  for (int n : {3, 6, 10}) {
    SCOPED_TRACE(n);
    auto b = oracle::random_matrix(rng, n, n);
    vector<double> a(size_t(n) * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) a[size_t(i) * n + j] = b[size_t(i) * n + j] + b[size_t(j) * n + i];
    auto expected = oracle::eigenvalues(a, n);

    vector<double> w = a, v(size_t(n) * n);
    ASSERT_EQ(jacobi_eigen(w.data(), n, v.data(), 1e-12, 100000), 0);
    vector<double> got(n);
    for (int i = 0; i < n; ++i) got[i] = w[size_t(i) * n + i];
    // Each column of V is a unit eigenvector of its diagonal entry.
    for (int c = 0; c < n; ++c) {
      double len = 0.0;
      for (int i = 0; i < n; ++i) {
        double av = 0.0;
        for (int k = 0; k < n; ++k) av += a[size_t(i) * n + k] * v[size_t(k) * n + c];
        EXPECT_NEAR(av, got[c] * v[size_t(i) * n + c], 1e-10);
        len += v[size_t(i) * n + c] * v[size_t(i) * n + c];
      }
      EXPECT_NEAR(len, 1.0, 1e-12);
    }
    std::sort(got.begin(), got.end());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], expected[i], 1e-10);
  }
}

TEST(DenseMatrix, JacobiRotationLimitAndDiagonalInput) {
  vector<double> a = {2, 1, 1, 2}, v(4);
  ASSERT_EQ(jacobi_eigen(a.data(), 2, v.data(), 1e-9, 1), 0);  // one rotation is enough
  vector<double> d = {a[0], a[3]};
  std::sort(d.begin(), d.end());
  EXPECT_NEAR(d[0], 1.0, 1e-14);
  EXPECT_NEAR(d[1], 3.0, 1e-14);

  vector<double> b = {2, 1, 1, 2};
  EXPECT_EQ(jacobi_eigen(b.data(), 2, v.data(), 1e-9, 0), -1);

  // A diagonal matrix is done at once, even with a zero tolerance.
  vector<double> diag = {4, 0, 0, 0, -1, 0, 0, 0, 2}, v3(9);
  EXPECT_EQ(jacobi_eigen(diag.data(), 3, v3.data(), 0.0, 0), 0);
  EXPECT_EQ(v3, (vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(diag, (vector<double>{4, 0, 0, 0, -1, 0, 0, 0, 2}));
}

TEST(DenseMatrix, InverseAndSolveMatchLapack) {
  std::mt19937 rng(7);
  for (int n : {1, 4, 9}) {
    SCOPED_TRACE(n);
    auto a = oracle::random_matrix(rng, n, n);
    for (int i = 0; i < n; ++i) a[size_t(i) * n + i] += 0.5;

    auto ac = oracle::to_cols(a, n, n);
    vector<int> ipiv(n);
    vector<double> work(size_t(64) * n);
    int info = 0, lda = n, lwork = int(work.size());
    dgetrf_(&n, &n, ac.data(), &lda, ipiv.data(), &info);
    dgetri_(&n, ac.data(), &lda, ipiv.data(), work.data(), &lwork, &info);
    auto expected = oracle::to_rows(ac, n, n);

    vector<double> inv = a;
    ASSERT_EQ(invert_matrix(inv.data(), n), 0);
    EXPECT_LT(oracle::max_abs_diff(inv, expected), 1e-9);

    auto b = oracle::random_matrix(rng, n, 1);
    auto x_expected = oracle::solve(a, n, b, 1);
    vector<double> a2 = a, b2 = b, x(n);
    ASSERT_EQ(solve_linear_system(a2.data(), b2.data(), n, x.data()), 0);
    EXPECT_LT(oracle::max_abs_diff(x, x_expected), 1e-9);
  }
}

TEST(DenseMatrix, SingularMatricesFailAndPermutationsSucceed) {
  vector<vector<double>> singular = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
      {1, 2, 3, 2, 4, 6, 1, 0, 1},           // second row twice the first
      {1e-17, 0, 0, 0, 1e-17, 0, 0, 0, 1e-17},  // below the negligible limit
  };
  for (auto& m : singular) {
    vector<double> a = m, a2 = m, b = {1, 2, 3}, x(3);
    EXPECT_EQ(invert_matrix(a.data(), 3), -1);
    EXPECT_EQ(solve_linear_system(a2.data(), b.data(), 3, x.data()), -1);
  }
  vector<double> perm = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  vector<double> inv = perm;
  ASSERT_EQ(invert_matrix(inv.data(), 3), 0);
  EXPECT_EQ(inv, (vector<double>{0, 0, 1, 1, 0, 0, 0, 1, 0}));  // the transpose
  vector<double> p2 = perm, b = {1, 2, 3}, x(3);
  ASSERT_EQ(solve_linear_system(p2.data(), b.data(), 3, x.data()), 0);
  EXPECT_EQ(x, (vector<double>{3, 1, 2}));
}

TEST(DenseMatrix, SymmetricInverseMatchesDpotri) {
  // Only the lower triangle is read; the upper one holds rubbish.
  vector<double> a = {4, 99, 2, 3};
  ASSERT_EQ(invert_sym_matrix(a.data(), 2), 0);
  EXPECT_NEAR(a[0], 0.375, 1e-15);
  EXPECT_NEAR(a[1], -0.25, 1e-15);
  EXPECT_NEAR(a[2], -0.25, 1e-15);
  EXPECT_NEAR(a[3], 0.5, 1e-15);

  std::mt19937 rng(3);
  for (int n : {1, 5, 12}) {
    SCOPED_TRACE(n);
    auto s = oracle::random_spd(rng, n);
    auto sc = oracle::to_cols(s, n, n);
    char uplo = 'L';
    int info = 0, lda = n;
    dpotrf_(&uplo, &n, sc.data(), &lda, &info);
    dpotri_(&uplo, &n, sc.data(), &lda, &info);
    auto lower = oracle::to_rows(sc, n, n);
    vector<double> got = s;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) got[size_t(i) * n + j] = 1e30;
    ASSERT_EQ(invert_sym_matrix(got.data(), n), 0);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        EXPECT_NEAR(got[size_t(i) * n + j], lower[size_t(i) * n + j], 1e-10);
        EXPECT_EQ(got[size_t(j) * n + i], got[size_t(i) * n + j]);
      }
  }
  vector<double> zero = {0, 0, 0, 1};
  EXPECT_EQ(invert_sym_matrix(zero.data(), 2), -1);
}

TEST(DenseMatrix, LdltSolvesThreeRightHandSidesLikeLapack) {
  std::mt19937 rng(9);
  const int n = 8, r = 3;
  // Positive definite, and symmetric indefinite with non-zero leading minors.
  auto spd = oracle::random_spd(rng, n);
  auto ind = spd;
  for (int i = 0; i < n; ++i) ind[size_t(i) * n + i] -= (i % 2 ? 2.5 * n : 0.0);
  for (auto& a : {spd, ind}) {
    auto b = oracle::random_matrix(rng, n, r);
    auto expected = oracle::solve(a, n, b, r);
    vector<double> f = a, x = b;
    ASSERT_EQ(solve_ldlt(f.data(), n, r, x.data()), 0);
    EXPECT_LT(oracle::max_abs_diff(x, expected), 1e-9);
  }
  // No pivoting: a zero first pivot fails although the matrix is invertible.
  vector<double> swap = {0, 1, 1, 0}, b = {1, 2};
  EXPECT_EQ(solve_ldlt(swap.data(), 2, 1, b.data()), -1);
}

TEST(DenseMatrix, ConstrainedFitProductChainMatchesBlas) {
  // A⁻¹·Q·(Qᵀ·A⁻¹·Q)⁻¹ built from the kernels against the same product from
  // LAPACK inverses and BLAS products.
  std::mt19937 rng(21);
  const int n = 6, k = 2;
  auto a = oracle::random_spd(rng, n);
  auto q = oracle::random_matrix(rng, n, k);

  vector<double> ainv = a, qt(size_t(k) * n), aq(size_t(n) * k), inner(size_t(k) * k),
                 result(size_t(n) * k);
  ASSERT_EQ(invert_matrix(ainv.data(), n), 0);
  mat_transpose(q.data(), n, k, qt.data());
  mat_mul(ainv.data(), q.data(), n, n, k, aq.data());
  mat_mul(qt.data(), aq.data(), k, n, k, inner.data());
  ASSERT_EQ(invert_sym_matrix(inner.data(), k), 0);
  mat_mul(aq.data(), inner.data(), n, k, k, result.data());

  auto ac = oracle::to_cols(a, n, n);
  vector<int> ipiv(n);
  vector<double> work(64 * n);
  int info = 0, nn = n, kk = k, lwork = int(work.size());
  dgetrf_(&nn, &nn, ac.data(), &nn, ipiv.data(), &info);
  dgetri_(&nn, ac.data(), &nn, ipiv.data(), work.data(), &lwork, &info);
  auto qc = oracle::to_cols(q, n, k);
  vector<double> aqc(size_t(n) * k), innerc(size_t(k) * k), resc(size_t(n) * k);
  double one = 1.0, zero = 0.0;
  char N = 'N', T = 'T';
  dgemm_(&N, &N, &nn, &kk, &nn, &one, ac.data(), &nn, qc.data(), &nn, &zero, aqc.data(), &nn);
  dgemm_(&T, &N, &kk, &kk, &nn, &one, qc.data(), &nn, aqc.data(), &nn, &zero, innerc.data(), &kk);
  dgetrf_(&kk, &kk, innerc.data(), &kk, ipiv.data(), &info);
  dgetri_(&kk, innerc.data(), &kk, ipiv.data(), work.data(), &lwork, &info);
  dgemm_(&N, &N, &nn, &kk, &kk, &one, aqc.data(), &nn, innerc.data(), &kk, &zero, resc.data(), &nn);
  EXPECT_LT(oracle::max_abs_diff(result, oracle::to_rows(resc, n, k)), 1e-9);
}
