// Evaluation of the exchange-stream surfaces (double precision): knot
// span, B-spline basis, rational span and surface points, normalisation of
// a trimmed surface to the unit square, and a least-squares curve fit with
// its Cholesky solver.
#pragma once

struct ExchSurface;
struct ExchTrimSurface;

// The largest k >= start with knots[k] <= t, searched upward while k < end;
// at most end - 1.
int find_exch_knot_span(double t, const double* knots, int end, int start);
// N(i, p) at t by the Cox-de Boor recursion; half-open support, so every
// function is 0 at the last knot.
double calc_bspl_basis(double t, int i, int p, const double* knots);
// Point of a degree-p segment at t by de Boor: knots from index span - p on
// (2p + 1 values), the p + 1 control points (3 doubles each) and weights
// (or null). out_w receives the weight (0 without weights) when not null.
void eval_exch_span_pt(double* out, double* out_w, const double* knots, const double* ctrl,
                       const double* w, double t, int p);
// 1 after writing the point at (u, v); 0 for a null pointer or a surface
// that cannot be evaluated.
int eval_exch_surf_pt(double* out, const ExchSurface* s, double u, double v);
// Maps the parameter domain onto 0..1 x 0..1 (knots, range and the
// parameter points of every loop). 1, or 0 without a surface or for a
// domain shorter than 1e-16.
int normalize_exch_trim_surface(ExchTrimSurface* t);
// The n control points (out, n x 3) of the degree-p B-spline with the
// given knots that fit the m points (m x 3) at params in the least-squares
// sense. 1, or 0 when the normal matrix is not positive definite or memory
// runs out (out is then unchanged).
int fit_bspl_curve_lsq(const double* knots, int n, int p, const double* params,
                       const double* points, int m, double* out);
// Solves A X = B for the symmetric positive definite A (n x n, row-major,
// upper triangle used and overwritten by its Cholesky factor) and the m
// right-hand sides B (n x m, solution in place). 1, or 0 for a null
// argument, n or m below 1, or a pivot <= 1e-32.
int solve_cholesky(double* a, int n, int m, double* b);
