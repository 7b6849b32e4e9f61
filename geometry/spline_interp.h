// Cubic B-spline interpolation of a list of 3-float points (single
// precision): chord-length parameters, Bessel end conditions, open or
// closed (periodic) curves.
#pragma once

// The work arrays hold 1500 values: at most 1498 points.
constexpr int SPLINE_WORK = 1500;
constexpr int SPLINE_MAX_PTS = SPLINE_WORK - 2;

// Q[0..N-1] -> control points P[0..N+1] and knots[0..N+5] (caller arrays),
// count N + 2 and degree 3; status 0, or 1 on failure (N <= 1, more than
// 1498 points, coincident points, a degenerate end parabola or a small
// cyclic pivot). N = 2 gives the straight segment of degree 1 with knots
// 0 0 1 1. closed is honoured for N >= 4: the last point repeats the first
// and the curve is periodic.
void interpolate_cubic_spline(const float (*Q)[3], const int& N, float* knots, float (*P)[3],
                              int& status, const int& closed, int& count, int& degree);
// Open curve through Q[0..N-1] with the caller's parameters u[0..N-1]
// (no knots written). N = 2: the segment Q0 Q1; N = 1: Q0 Q0 (degree 1,
// count 2).
void interp_cubic_bspl_curve(const float (*Q)[3], int N, const float* u, float (*P)[3], int& count,
                             int& degree, int& status);

// Building blocks on the system rows k = 0..n (n = N - 1).
void calc_cubic_interp_coefs(const float* u, int n, float* below, float* diag, float* above,
                             int& status);
void factor_tridiag(const float* below, const float* diag, const float* above, int n,
                    float* pivots, float* mults);
// rhs[0..n+2] as built for the open curve; X[0..n].
void solve_tridiag(const float* pivots, const float* mults, const float* above, int n,
                   const float* rhs, float* X);
// Replaces rhs[1] and rhs[n+1] by the Bessel end points.
void set_bessel_end_points(float* rhs, const float* u, int n, int& status);
// The cyclic system of n rows (corners below[0] and above[n-1]); rows are
// not changed.
void solve_cyclic_tridiag(int n, const float* below, const float* diag, const float* above,
                          const float* rhs, float* X, int& status);
