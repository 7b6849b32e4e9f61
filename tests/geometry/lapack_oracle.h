// LAPACK and BLAS routines used as the independent reference for the
// solvers (Fortran calling convention: everything by address, matrices in
// column order).
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

extern "C" {
void dgesv_(int* n, int* nrhs, double* a, int* lda, int* ipiv, double* b, int* ldb, int* info);
void dposv_(char* uplo, int* n, int* nrhs, double* a, int* lda, double* b, int* ldb, int* info);
void dgels_(char* trans, int* m, int* n, int* nrhs, double* a, int* lda, double* b, int* ldb,
            double* work, int* lwork, int* info);
void dgeqrf_(int* m, int* n, double* a, int* lda, double* tau, double* work, int* lwork,
             int* info);
void dgetrf_(int* m, int* n, double* a, int* lda, int* ipiv, int* info);
void dgetri_(int* n, double* a, int* lda, int* ipiv, double* work, int* lwork, int* info);
void dpotrf_(char* uplo, int* n, double* a, int* lda, int* info);
void dpotri_(char* uplo, int* n, double* a, int* lda, int* info);
void dsyev_(char* jobz, char* uplo, int* n, double* a, int* lda, double* w, double* work,
            int* lwork, int* info);
void dpbsv_(char* uplo, int* n, int* kd, int* nrhs, double* ab, int* ldab, double* b, int* ldb,
            int* info);
void dgemm_(char* ta, char* tb, int* m, int* n, int* k, double* alpha, double* a, int* lda,
            double* b, int* ldb, double* beta, double* c, int* ldc);
}

namespace oracle {

// Row-order m×n to column order and back.
inline std::vector<double> to_cols(const std::vector<double>& a, int m, int n) {
  std::vector<double> c(size_t(m) * n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) c[size_t(j) * m + i] = a[size_t(i) * n + j];
  return c;
}
inline std::vector<double> to_rows(const std::vector<double>& c, int m, int n) {
  std::vector<double> a(size_t(m) * n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) a[size_t(i) * n + j] = c[size_t(j) * m + i];
  return a;
}

// X (n×r, row order) solving A·X = B by dgesv; empty when singular.
inline std::vector<double> solve(const std::vector<double>& a, int n,
                                 const std::vector<double>& b, int r) {
  auto ac = to_cols(a, n, n);
  auto bc = to_cols(b, n, r);
  std::vector<int> ipiv(n);
  int info = 0, lda = n, ldb = n;
  dgesv_(&n, &r, ac.data(), &lda, ipiv.data(), bc.data(), &ldb, &info);
  if (info != 0) return {};
  return to_rows(bc, n, r);
}

// Sorted eigenvalues of a symmetric matrix by dsyev.
inline std::vector<double> eigenvalues(std::vector<double> a, int n) {
  std::vector<double> w(n), work(size_t(64) * n);
  int lwork = int(work.size()), info = 0, lda = n;
  char jobz = 'N', uplo = 'L';
  dsyev_(&jobz, &uplo, &n, a.data(), &lda, w.data(), work.data(), &lwork, &info);
  return w;
}

// A random matrix with entries in -1..1.
inline std::vector<double> random_matrix(std::mt19937& rng, int m, int n) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(size_t(m) * n);
  for (double& v : a) v = u(rng);
  return a;
}

// A random symmetric positive definite matrix: B·Bᵀ + n·I.
inline std::vector<double> random_spd(std::mt19937& rng, int n) {
  auto b = random_matrix(rng, n, n);
  std::vector<double> a(size_t(n) * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = i == j ? n : 0.0;
      for (int k = 0; k < n; ++k) s += b[size_t(i) * n + k] * b[size_t(j) * n + k];
      a[size_t(i) * n + j] = s;
    }
  return a;
}

inline double max_abs_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double m = 0.0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) m = std::max(m, std::abs(a[i] - b[i]));
  return a.size() == b.size() ? m : 1e300;
}

}  // namespace oracle
