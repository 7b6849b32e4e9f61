#include "geometry/dense_matrix.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

bool is_negligible(double x) { return std::fabs(x) + 1.0 == 1.0; }

namespace {

// The largest |A(i, j)| for i, j >= k (first one on ties): its row and
// column, and its size.
double full_pivot(const double* A, int n, int k, int& pr, int& pc) {
  double big = 0.0;
  bool found = false;
  for (int i = k; i < n; ++i)
    for (int j = k; j < n; ++j) {
      double v = std::fabs(A[i * n + j]);
      if (!found || v > big) {
        big = v;
        pr = i;
        pc = j;
        found = true;
      }
    }
  return big;
}

template <typename T>
T* alloc_work(int n) {
  return static_cast<T*>(std::malloc(sizeof(T) * size_t(n > 0 ? n : 1)));
}

void swap_values(double& a, double& b) {
  double t = a;
  a = b;
  b = t;
}

}  // namespace

int qr_decompose(double* A, int m, int n, double* Q) {
  if (m < n || n < 1) return -1;
  // A column whose remaining norm falls to rounding level against the
  // largest column norm of A makes R singular.
  double scale = 0.0;
  for (int j = 0; j < n; ++j) {
    double sum = 0.0;
    for (int i = 0; i < m; ++i) sum += A[i * n + j] * A[i * n + j];
    scale = std::fmax(scale, std::sqrt(sum));
  }
  const double rank_limit = 8.0 * (m > n ? m : n) * DBL_EPSILON * scale;
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < m; ++k) Q[i * m + k] = i == k ? 1.0 : 0.0;

  // The last column of a square matrix needs no reflection.
  int last = m == n ? n - 1 : n;
  for (int j = 0; j < last; ++j) {
    double s = 0.0;
    for (int i = j; i < m; ++i) s = std::fmax(s, std::fabs(A[i * n + j]));
    // Nothing left on and below the diagonal: the columns are dependent
    // and no usable factors exist.
    if (is_negligible(s)) return -1;
    double sum = 0.0;
    for (int i = j; i < m; ++i) {
      double t = A[i * n + j] / s;
      sum += t * t;
    }
    double norm = s * std::sqrt(sum);
    if (norm <= rank_limit) return -1;
    double ajj = A[j * n + j];
    double alpha = ajj > 0.0 ? -norm : norm;
    double w = std::sqrt(2.0 * alpha * (alpha - ajj));
    if (is_negligible(w)) continue;

    // Unit reflection vector in column j from row j down.
    A[j * n + j] = (ajj - alpha) / w;
    for (int i = j + 1; i < m; ++i) A[i * n + j] /= w;

    for (int k = 0; k < m; ++k) {
      double t = 0.0;
      for (int i = j; i < m; ++i) t += A[i * n + j] * Q[i * m + k];
      t *= 2.0;
      for (int i = j; i < m; ++i) Q[i * m + k] -= t * A[i * n + j];
    }
    for (int k = j + 1; k < n; ++k) {
      double t = 0.0;
      for (int i = j; i < m; ++i) t += A[i * n + j] * A[i * n + k];
      t *= 2.0;
      for (int i = j; i < m; ++i) A[i * n + k] -= t * A[i * n + j];
    }
    A[j * n + j] = alpha;
    for (int i = j + 1; i < m; ++i) A[i * n + j] = 0.0;
  }
  if (m == n) {
    double last_diag = A[(n - 1) * n + n - 1];
    if (is_negligible(last_diag) || std::fabs(last_diag) <= rank_limit) return -1;
  }

  for (int i = 0; i < m; ++i)
    for (int k = i + 1; k < m; ++k) swap_values(Q[i * m + k], Q[k * m + i]);
  return 0;
}

int qr_solve_lsq(const double* R, int m, int n, double* y, const double* Q) {
  if (m < n || n < 1) return -1;
  for (int i = 0; i < n; ++i)
    if (is_negligible(R[i * n + i])) return -1;
  double* c = alloc_work<double>(n);
  if (!c) return -1;
  for (int i = 0; i < n; ++i) {
    double t = 0.0;
    for (int k = 0; k < m; ++k) t += Q[k * m + i] * y[k];
    c[i] = t;
  }
  for (int i = n - 1; i >= 0; --i) {
    double t = c[i];
    for (int k = i + 1; k < n; ++k) t -= R[i * n + k] * c[k];
    c[i] = t / R[i * n + i];
  }
  for (int i = 0; i < n; ++i) y[i] = c[i];
  std::free(c);
  return 0;
}

int jacobi_eigen(double* A, int n, double* V, double tolerance, int max_rotations) {
  if (n < 1) return -1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) V[i * n + j] = i == j ? 1.0 : 0.0;

  for (int rotation = 1;; ++rotation) {
    // The first of equal maxima wins.
    int e = -1, f = -1;
    double g = 0.0;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        if (r == c) continue;
        double v = std::fabs(A[r * n + c]);
        if (v > g) {
          e = r;
          f = c;
          g = v;
        }
      }
    // A diagonal matrix is done whatever the tolerance.
    if (e < 0 || tolerance > g) return 0;
    if (rotation > max_rotations) return -1;

    double a = A[e * n + e];
    double b = A[f * n + f];
    double o = A[e * n + f];
    double t = (b - a) / 2.0;
    double u = -o / std::sqrt(t * t + o * o);
    if (t < 0.0) u = -u;
    // Rounding may push |u| a hair above 1.
    double root = std::sqrt(std::fmax(0.0, 1.0 - u * u));
    double s = u / std::sqrt(2.0 * (1.0 + root));
    double c = std::sqrt(std::fmax(0.0, 1.0 - s * s));
    double s2 = s * s, c2 = c * c;

    A[e * n + e] = b * s2 + a * c2 + o * u;
    A[f * n + f] = b * c2 + a * s2 - o * u;
    A[e * n + f] = 0.0;
    A[f * n + e] = 0.0;
    for (int j = 0; j < n; ++j) {
      if (j == e || j == f) continue;
      double x = A[e * n + j], y = A[f * n + j];
      A[e * n + j] = c * x + s * y;
      A[f * n + j] = c * y - s * x;
    }
    for (int j = 0; j < n; ++j) {
      if (j == e || j == f) continue;
      double x = A[j * n + e], y = A[j * n + f];
      A[j * n + e] = c * x + s * y;
      A[j * n + f] = c * y - s * x;
    }
    for (int j = 0; j < n; ++j) {
      double x = V[j * n + e], y = V[j * n + f];
      V[j * n + e] = c * x + s * y;
      V[j * n + f] = c * y - s * x;
    }
  }
}

int invert_matrix(double* A, int n) {
  if (n < 1) return -1;
  int* prow = alloc_work<int>(n);
  int* pcol = alloc_work<int>(n);
  if (!prow || !pcol) {
    std::free(prow);
    std::free(pcol);
    return -1;
  }
  int result = 0;
  for (int k = 0; k < n && result == 0; ++k) {
    int pr = k, pc = k;
    double big = full_pivot(A, n, k, pr, pc);
    prow[k] = pr;
    pcol[k] = pc;
    if (is_negligible(big)) {
      result = -1;
      break;
    }
    if (pr != k)
      for (int j = 0; j < n; ++j) swap_values(A[k * n + j], A[pr * n + j]);
    if (pc != k)
      for (int i = 0; i < n; ++i) swap_values(A[i * n + k], A[i * n + pc]);

    double p = A[k * n + k];
    A[k * n + k] = 1.0 / p;
    for (int j = 0; j < n; ++j)
      if (j != k) A[k * n + j] /= p;
    for (int i = 0; i < n; ++i) {
      if (i == k) continue;
      double aik = A[i * n + k];
      for (int j = 0; j < n; ++j)
        if (j != k) A[i * n + j] -= A[k * n + j] * aik;
    }
    for (int i = 0; i < n; ++i)
      if (i != k) A[i * n + k] = -A[i * n + k] / p;
  }
  if (result == 0) {
    for (int k = n - 1; k >= 0; --k) {
      if (pcol[k] != k)
        for (int j = 0; j < n; ++j) swap_values(A[k * n + j], A[pcol[k] * n + j]);
      if (prow[k] != k)
        for (int i = 0; i < n; ++i) swap_values(A[i * n + k], A[i * n + prow[k]]);
    }
  }
  std::free(prow);
  std::free(pcol);
  return result;
}

int invert_sym_matrix(double* A, int n) {
  if (n < 1) return -1;
  double* h = alloc_work<double>(n);
  if (!h) return -1;
  for (int q = 0; q < n; ++q) {
    double p = A[0];
    if (is_negligible(p)) {
      std::free(h);
      return -1;
    }
    for (int i = 1; i < n; ++i) {
      double c = A[i * n];
      h[i] = i <= n - 1 - q ? -c / p : c / p;
      for (int j = 1; j <= i; ++j) A[(i - 1) * n + j - 1] = A[i * n + j] + c * h[j];
    }
    A[(n - 1) * n + n - 1] = 1.0 / p;
    for (int j = 1; j < n; ++j) A[(n - 1) * n + j - 1] = h[j];
  }
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) A[j * n + i] = A[i * n + j];
  std::free(h);
  return 0;
}

void mat_mul(const double* A, const double* B, int m, int k, int n, double* P) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      double t = 0.0;
      for (int l = 0; l < k; ++l) t += A[i * k + l] * B[l * n + j];
      P[i * n + j] = t;
    }
}

void mat_transpose(const double* A, int m, int n, double* T) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) T[j * m + i] = A[i * n + j];
}

int solve_linear_system(double* A, double* b, int n, double* x) {
  if (n < 1) return -1;
  int* col = alloc_work<int>(n);
  if (!col) return -1;
  for (int k = 0; k < n; ++k) col[k] = k;

  for (int k = 0; k + 1 < n; ++k) {
    int pr = k, pc = k;
    double big = full_pivot(A, n, k, pr, pc);
    if (is_negligible(big)) {
      std::free(col);
      return -1;
    }
    col[k] = pc;
    if (pc != k)
      for (int i = 0; i < n; ++i) swap_values(A[i * n + k], A[i * n + pc]);
    if (pr != k) {
      for (int j = k; j < n; ++j) swap_values(A[k * n + j], A[pr * n + j]);
      swap_values(b[k], b[pr]);
    }
    double p = A[k * n + k];
    for (int j = k + 1; j < n; ++j) A[k * n + j] /= p;
    b[k] /= p;
    for (int i = k + 1; i < n; ++i) {
      double aik = A[i * n + k];
      for (int j = k + 1; j < n; ++j) A[i * n + j] -= A[k * n + j] * aik;
      b[i] -= aik * b[k];
    }
  }
  double last = A[(n - 1) * n + n - 1];
  if (is_negligible(last)) {
    std::free(col);
    return -1;
  }
  x[n - 1] = b[n - 1] / last;
  for (int i = n - 2; i >= 0; --i) {
    double t = b[i];
    for (int j = i + 1; j < n; ++j) t -= A[i * n + j] * x[j];
    x[i] = t;
  }
  for (int k = n - 2; k >= 0; --k)
    if (col[k] != k) swap_values(x[k], x[col[k]]);
  std::free(col);
  return 0;
}

int solve_ldlt(double* A, int n, int r, double* B) {
  if (n < 1 || r < 0) return -1;
  // d[k] is kept on the diagonal, L below it.
  if (is_negligible(A[0])) return -1;
  for (int i = 1; i < n; ++i) A[i * n] /= A[0];
  for (int k = 1; k < n; ++k) {
    double d = A[k * n + k];
    for (int j = 0; j < k; ++j) d -= A[k * n + j] * A[k * n + j] * A[j * n + j];
    if (is_negligible(d)) return -1;
    A[k * n + k] = d;
    if (k == n - 1) break;
    for (int i = k + 1; i < n; ++i) {
      double t = A[i * n + k];
      for (int j = 0; j < k; ++j) t -= A[i * n + j] * A[k * n + j] * A[j * n + j];
      A[i * n + k] = t / d;
    }
  }
  for (int c = 0; c < r; ++c)
    for (int i = 1; i < n; ++i) {
      double t = B[i * r + c];
      for (int j = 0; j < i; ++j) t -= A[i * n + j] * B[j * r + c];
      B[i * r + c] = t;
    }
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) A[j * n + i] = A[i * n + j] * A[j * n + j];
  for (int c = 0; c < r; ++c) {
    B[(n - 1) * r + c] /= A[(n - 1) * n + n - 1];
    for (int i = n - 2; i >= 0; --i) {
      double t = B[i * r + c];
      for (int j = i + 1; j < n; ++j) t -= A[i * n + j] * B[j * r + c];
      B[i * r + c] = t / A[i * n + i];
    }
  }
  return 0;
}
