// Single-precision B-spline and NURBS evaluation of the current model
// surface: knot span, basis functions and their derivatives, surface
// derivatives (polynomial and rational), the unit normal, and the copies
// of the control net, weights and binomial coefficients that a caller
// keeps while it evaluates one surface.
//
// Degrees, never orders, are passed: a direction with n + 1 control points
// (0..n) and degree p has the knots U[0..n+p+1]. Routines report through
// an int flag (0 success, 1 failure) and print a line to standard output
// when they fail.
#pragma once

// The current surface: the one model surface that the evaluators work on,
// filled by LOADCURSURF from the model's tables. Control points and
// weights stay in the pools and are read through the surface number.
constexpr int CURSURF_KNOTS = 2000;
struct CurSurf {
  int surf;  // model surface index, 0 when none is loaded
  int n, m;  // last u and v control index (control points minus one)
  int p, q;  // degrees
  int closed_u, closed_v;
  int rational;
  float u0, u1, v0, v1;          // the parameter range as stored
  float umin, umax, vmin, vmax;  // evaluation window: the range cut to the
                                 // box of the parameter-space trim loops
  float U[CURSURF_KNOTS];  // n + p + 2 knots in u (U[0] the first)
  float V[CURSURF_KNOTS];  // m + q + 2 knots in v
};
extern CurSurf CURSURF;
// Makes model surface s current: counts, degrees, closure and rational
// flags from its header, its knots with near-equal neighbours merged (a
// knot within 1e-7 above the one kept before it, or below it, takes that
// value), its stored range, and the window. s < 1 does nothing. A surface
// that cannot be evaluated safely is refused and leaves no surface current
// (surf 0, n = m = -1), so that the evaluators write nothing: an index
// outside the table, a header, knots, weights, range, control points or
// (when the window needs them) loop points outside the pools' used counts,
// a knot vector above 2000 values, or a degree above its control index.
void LOADCURSURF(const int& s);

// Normalises v in place when its length exceeds tol: flag 1 and length.
// Otherwise v is kept, flag -1 and length = the squared length. A tol <= 0
// becomes 0.01 (written back).
void UNITVECTOL(float* v, int& flag, float& length, float& tol);

using SurfNet = float***;   // Net[i][j] -> 3 floats, i the u index
using SurfWeights = float**;  // W[i][j]
using BinTable = int**;     // Bin[r][k], r = 0..N

int find_knot_span(int n, int p, double u, const float* U);
// Basis functions of degree p on span i at u and their derivatives up to
// nd into ders[0..nd][0..p].
void compute_basis_func(int i, double u, int p, int nd, const float* U, float** ders, int& err);

// Derivative tables: D[k][l] the derivative of order k in u and l in v.
// Orders up to 9 (d >= 10 is refused).
using SurfDerivs = float[10][10][3];
using WeightDerivs = float[10][10];
void calculate_derivatives(int n, int p, const float* U, int m, int q, const float* V, SurfNet net,
                           double u, double v, int d, SurfDerivs& D, int& err);
void calculate_numerator_derivatives(int n, int p, const float* U, int m, int q, const float* V,
                                     SurfNet net, SurfWeights w, double u, double v, int d,
                                     SurfDerivs& A, int& err);
void calculate_denominator_derivatives(int n, int p, const float* U, int m, int q, const float* V,
                                       SurfWeights w, double u, double v, int d, WeightDerivs& Wd,
                                       int& err);
void calculate_derivatives_of_nurbs(int n, int p, const float* U, int m, int q, const float* V,
                                    SurfNet net, SurfWeights w, BinTable bin, double u, double v,
                                    int d, SurfDerivs& D, int& err);

// Binomial table of rows 0..N. 0, or 1 when memory runs out (message
// printed, bin null).
int allocate_memory_for_bin(int N, BinTable* bin);
void compute_binomial_coefs(int N, BinTable bin);
void free_memory_for_bin(int N, BinTable* bin);

// Copies of the control net and weights of model surface s (n, m, p, q of
// the current surface). err 1 on failure (message printed, nothing kept).
void input_nurbs_surface_control(const int& s, int n, int m, SurfNet* net, int& err);
void free_nurbs_surface_control(int n, int m, SurfNet* net);
void input_nurbs_surface_weights(const int& s, int n, int p, int m, int q, SurfWeights* w,
                                 int& err);
void free_nurbs_surface_weights(int n, int m, SurfWeights* w);

// Unit normal Su x Sv of the current surface at (u, v); err 1 when a
// table is missing, the evaluation fails, a tangent is not longer than tol
// or the tangents are parallel within tol. While ALTSURFEVAL is 1 the
// OpenCASCADE bridge gives the normal (occ_surf_normal) and no table is
// needed.
void calc_nurbs_surface_normal(const int& s, SurfNet net, SurfWeights w, BinTable bin, double u,
                               double v, float* normal, int& err, double tol);

// Point and first derivatives of the current surface at (u, v) with the
// caller's tables (rational or not by CURSURF); err 1 on failure.
void eval_cur_surf_derivs(SurfNet net, SurfWeights w, BinTable bin, double u, double v, float* pt,
                          float* su, float* sv, int& err);
