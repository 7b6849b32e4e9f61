// The B-spline basis in power form and the inversion of points onto a
// B-spline surface (the services of the VDA-FS writer).
#pragma once

// Coefficients of every basis function N(k, p), k = 0..n, on each of its
// p + 1 spans r as polynomials of the span's local parameter s (0 to 1):
// coef[(k * (p + 1) + r) * (p + 1) + a] is the coefficient of s^a on the
// span from knots[k + r] to knots[k + r + 1]; coef holds (n + p + 1) x
// (p + 1) x (p + 1) doubles. A denominator below tol makes its term zero.
// 1, or -1 when memory runs out.
int bspl_basis_power_coeffs(const double* knots, int p, int n, double tol, double* coef);
// For each point, the nearest surface point found by a grid search and
// bisection of the parameter box to tol; planes holds x, y and z of the
// (n + 1) x (m + 1) control points (u inner), rational 1 ignores weights.
// out_pts (x, y, z) and out_params (u, v) per point. 1, or -1.
int invert_points_on_bspl_surf(int n, int m, int p, int q, const double* U, const double* V, double u0,
                               double u1, double v0, double v1, int rational, const double* planes,
                               const double* weights, const double* pts, int npts, double* out_pts,
                               double* out_params, double tol);
