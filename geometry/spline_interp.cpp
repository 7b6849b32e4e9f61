#include "geometry/spline_interp.h"

#include <cmath>
#include <new>
#include <vector>

#include "model/kernel_utils.h"

namespace {

// Interval k of the parameters, 0 outside 0..n-1.
float delta(const float* u, int n, int k) { return (k < 0 || k >= n) ? 0.0f : u[k + 1] - u[k]; }

void chord_params(const float (*Q)[3], int N, float* u) {
  u[0] = 0;
  for (int k = 1; k < N; ++k) {
    float d = 0;
    DIST3D(Q[k - 1], Q[k], d);
    u[k] = u[k - 1] + d;
  }
}

// Open interpolation with the parameters u[0..n]; P[0..n+2].
void solve_open(const float (*Q)[3], int n, const float* u, float (*P)[3], int& status) {
  float below[SPLINE_WORK], diag[SPLINE_WORK], above[SPLINE_WORK], piv[SPLINE_WORK],
      mult[SPLINE_WORK];
  calc_cubic_interp_coefs(u, n, below, diag, above, status);
  if (status) return;
  factor_tridiag(below, diag, above, n, piv, mult);
  float X[3][SPLINE_WORK];
  for (int c = 0; c < 3; ++c) {
    float r[SPLINE_WORK];
    r[0] = Q[0][c];
    r[1] = (Q[0][c] + Q[1][c]) / 2;
    for (int k = 1; k <= n - 1; ++k) r[k + 1] = Q[k][c];
    r[n + 1] = (Q[n - 1][c] + Q[n][c]) / 2;
    r[n + 2] = Q[n][c];
    set_bessel_end_points(r, u, n, status);
    if (status) return;
    solve_tridiag(piv, mult, above, n, r, X[c]);
  }
  for (int c = 0; c < 3; ++c) {
    P[0][c] = Q[0][c];
    for (int k = 0; k <= n; ++k) P[k + 1][c] = X[c][k];
    P[n + 2][c] = Q[n][c];
  }
}

}  // namespace

void calc_cubic_interp_coefs(const float* u, int n, float* below, float* diag, float* above,
                             int& status) {
  status = 0;
  below[0] = above[0] = 0;
  diag[0] = 1;
  below[n] = above[n] = 0;
  diag[n] = 1;
  for (int k = 1; k <= n - 1; ++k) {
    const float dm2 = delta(u, n, k - 2), dm1 = delta(u, n, k - 1), d0 = delta(u, n, k),
                dp1 = delta(u, n, k + 1);
    const float d = dm1 + d0;
    if (d < 1e-4f) {
      status = 1;
      return;
    }
    const float s1 = dm2 + dm1 + d0, s2 = dm1 + d0 + dp1;
    below[k] = d0 * d0 / (s1 * d);
    diag[k] = (d0 * (dm2 + dm1) / s1 + dm1 * (d0 + dp1) / s2) / d;
    above[k] = dm1 * dm1 / (s2 * d);
  }
}

void factor_tridiag(const float* below, const float* diag, const float* above, int n,
                    float* pivots, float* mults) {
  pivots[0] = diag[0];
  mults[0] = 0;
  for (int k = 1; k <= n; ++k) {
    mults[k] = below[k] / pivots[k - 1];
    pivots[k] = diag[k] - mults[k] * above[k - 1];
  }
}

void solve_tridiag(const float* pivots, const float* mults, const float* above, int n,
                   const float* rhs, float* X) {
  float y[SPLINE_WORK];
  y[0] = rhs[1];
  for (int k = 1; k <= n; ++k) y[k] = rhs[k + 1] - mults[k] * y[k - 1];
  X[n] = y[n] / pivots[n];
  for (int k = n - 1; k >= 1; --k) X[k] = (y[k] - above[k] * X[k + 1]) / pivots[k];
  X[0] = rhs[1];
}

void set_bessel_end_points(float* rhs, const float* u, int n, int& status) {
  status = 0;
  // Start: the parabola through Q0, Q1, Q2.
  float s = u[2] - u[0];
  if (s < 0.001f) {
    status = 1;
    return;
  }
  const float a = (u[2] - u[1]) / s, b = 1 - a;
  if (a * b < 1e-6f) {
    status = 1;
    return;
  }
  const float q0 = rhs[0], q1 = rhs[2], q2 = n >= 3 ? rhs[3] : rhs[n + 2];
  const float m0 = (q1 - a * a * q0 - b * b * q2) / (2 * a * b);
  // End: the parabola through Q(n-2), Q(n-1), Qn (the same one for n = 2).
  s = u[n] - u[n - 2];
  if (s < 0.001f) {
    status = 1;
    return;
  }
  const float d = (u[n] - u[n - 1]) / s, e = 1 - d;
  if (d * e < 1e-6f) {
    status = 1;
    return;
  }
  // rhs: Q0, -, Q1 .. Q(n-1), -, Qn.
  const float qn2 = n >= 3 ? rhs[n - 1] : rhs[0];
  const float qn1 = rhs[n];
  const float qn = rhs[n + 2];
  const float m1 = (qn1 - d * d * qn2 - e * e * qn) / (2 * d * e);
  rhs[1] = (2.0f / 3.0f) * (b * m0 + a * q0) + q0 / 3;
  rhs[n + 1] = (2.0f / 3.0f) * (d * m1 + e * qn) + qn / 3;
}

void solve_cyclic_tridiag(int n, const float* below, const float* diag, const float* above,
                          const float* rhs, float* X, int& status) {
  status = 0;
  std::vector<float> d, a, c, r, b;
  try {
    d.assign(diag, diag + n);
    a.assign(above, above + n);
    c.assign(std::size_t(n), 0.0f);  // entries in the last column (rows 0..n-3)
    r.assign(std::size_t(n), 0.0f);  // entries of the last row
    b.assign(rhs, rhs + n);
  } catch (const std::bad_alloc&) {
    status = 1;
    return;
  }
  const int L = n - 1;
  c[0] = below[0];
  r[0] = above[L];
  r[L - 1] += below[L];
  r[L] = diag[L];
  for (int i = 0; i <= n - 2; ++i) {
    if (std::fabs(d[std::size_t(i)]) < 1e-4f) {
      status = 1;
      return;
    }
    const std::size_t I = std::size_t(i);
    if (i < n - 2) {
      // Row i + 1 loses its entry below the pivot.
      const float f = below[i + 1] / d[I];
      d[I + 1] -= f * a[I];
      b[I + 1] -= f * b[I];
      if (i + 1 == n - 2)
        a[I + 1] -= f * c[I];  // its last-column entry is the one above the diagonal
      else
        c[I + 1] -= f * c[I];
      // The last row loses its entry in column i.
      const float g = r[I] / d[I];
      r[I + 1] -= g * a[I];
      r[std::size_t(L)] -= g * c[I];
      b[std::size_t(L)] -= g * b[I];
    } else {
      const float g = r[I] / d[I];
      r[std::size_t(L)] -= g * a[I];
      b[std::size_t(L)] -= g * b[I];
    }
  }
  if (std::fabs(r[std::size_t(L)]) < 1e-4f) {
    status = 1;
    return;
  }
  X[L] = b[std::size_t(L)] / r[std::size_t(L)];
  X[L - 1] = (b[std::size_t(L - 1)] - a[std::size_t(L - 1)] * X[L]) / d[std::size_t(L - 1)];
  for (int j = n - 3; j >= 0; --j) {
    const std::size_t J = std::size_t(j);
    X[j] = (b[J] - a[J] * X[j + 1] - c[J] * X[L]) / d[J];
  }
}

void interpolate_cubic_spline(const float (*Q)[3], const int& N, float* knots, float (*P)[3],
                              int& status, const int& closed, int& count, int& degree) {
  status = 1;
  if (N <= 1 || N > SPLINE_MAX_PTS) return;
  if (N == 2) {
    for (int c = 0; c < 3; ++c) {
      P[0][c] = Q[0][c];
      P[1][c] = Q[1][c];
    }
    knots[0] = knots[1] = 0;
    knots[2] = knots[3] = 1;
    count = 2;
    degree = 1;
    status = 0;
    return;
  }
  const int n = N - 1;
  float u[SPLINE_WORK];
  chord_params(Q, N, u);
  if (closed && N >= 4) {
    float below[SPLINE_WORK], diag[SPLINE_WORK], above[SPLINE_WORK];
    auto dl = [&](int k) {
      k = ((k % n) + n) % n;
      return u[k + 1] - u[k];
    };
    for (int k = 0; k < n; ++k) {
      const float dm2 = dl(k - 2), dm1 = dl(k - 1), d0 = dl(k), dp1 = dl(k + 1);
      const float d = dm1 + d0, s1 = dm2 + dm1 + d0, s2 = dm1 + d0 + dp1;
      if (d < 1e-4f || s1 < 1e-4f || s2 < 1e-4f) return;
      below[k] = d0 * d0 / (s1 * d);
      diag[k] = (d0 * (dm2 + dm1) / s1 + dm1 * (d0 + dp1) / s2) / d;
      above[k] = dm1 * dm1 / (s2 * d);
    }
    float X[3][SPLINE_WORK];
    for (int c = 0; c < 3; ++c) {
      float r[SPLINE_WORK];
      for (int k = 0; k < n; ++k) r[k] = Q[k][c];
      int st = 0;
      solve_cyclic_tridiag(n, below, diag, above, r, X[c], st);
      if (st) return;
    }
    for (int c = 0; c < 3; ++c) {
      P[0][c] = X[c][n - 1];
      for (int k = 0; k < n; ++k) P[k + 1][c] = X[c][k];
      P[n + 1][c] = X[c][0];
      P[n + 2][c] = X[c][1];
    }
    knots[0] = u[0] - (u[n] - u[n - 3]);
    knots[1] = u[0] - (u[n] - u[n - 2]);
    knots[2] = u[0] - (u[n] - u[n - 1]);
    for (int k = 0; k <= n; ++k) knots[k + 3] = u[k];
    knots[n + 4] = u[n] + (u[1] - u[0]);
    knots[n + 5] = u[n] + (u[2] - u[0]);
    knots[n + 6] = u[n] + (u[3] - u[0]);
  } else {
    solve_open(Q, n, u, P, status);
    if (status) return;
    knots[0] = knots[1] = knots[2] = u[0];
    for (int k = 0; k <= n; ++k) knots[k + 3] = u[k];
    knots[n + 4] = knots[n + 5] = knots[n + 6] = u[n];
  }
  count = N + 2;
  degree = 3;
  status = 0;
}

void interp_cubic_bspl_curve(const float (*Q)[3], int N, const float* u, float (*P)[3], int& count,
                             int& degree, int& status) {
  status = 1;
  if (N < 1 || N > SPLINE_MAX_PTS) return;
  if (N <= 2) {
    for (int c = 0; c < 3; ++c) {
      P[0][c] = Q[0][c];
      P[1][c] = Q[N - 1][c];
    }
    count = 2;
    degree = 1;
    status = 0;
    return;
  }
  solve_open(Q, N - 1, u, P, status);
  if (status) return;
  count = N + 2;
  degree = 3;
}
