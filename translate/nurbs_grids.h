// Sampling grids of a B-spline or NURBS surface given as plain arrays:
// n + 1 and m + 1 control points (u inner: point (i, j) at j * (n + 1) + i,
// from 0), degrees p and q, knots U (n + p + 2) and V (m + q + 2). With
// nonrational 1 the weights are not read. Errors print their message and
// set err to 1 (0 when good).
#pragma once

#include <vector>

// The basis functions of degree p at t: values[0..n] and the 1-based span
// (the last function of degree p that can be non-zero at t).
void BSPLBASISFN(const int& n, const int& p, const double& t, const double* knots, double* values,
                 int& span);
// The first knot and every knot more than 1e-7 above its predecessor; err
// 1 for more than 500 distinct values.
void DISTINCTKNOTS(const double* knots, const int& count, double* distinct, int& number, int& err);
// Grid lines along the knots: (Du - 1)(p * factor u + 1) + 1 rows of fixed
// u (the factors are lowered while a direction needs more than 499 lines),
// the first and last moved to u0 and u1, likewise columns in v; grid
// receives Nu x Nv points (rows outer) in single precision.
void NURBSKNOTGRID(const int& n, const int& m, const int& p, const int& q, const double* U,
                   const double* V, const double& u0, const double& u1, const double& v0,
                   const double& v1, const int& nonrational, const double* X, const double* Y,
                   const double* Z, const double* W, int& factor_u, int& factor_v, int& Nu, int& Nv,
                   float* grid, int& err);
// A uniform grid of nupt x nvpt points over u0..u1 x v0..v1 (the single
// values us, vs when a count is 1), rows of fixed u outer, in doubles.
void NURBSUVGRID(const int& n, const int& m, const int& p, const int& q, const double* U,
                 const double* V, const double& u0, const double& u1, const double& v0,
                 const double& v1, const int& nonrational, const double* X, const double* Y,
                 const double* Z, const double* W, const double& us, const double& vs,
                 const int& nupt, const int& nvpt, double* grid, int& err);
// Checks the limits of both grids; 0, or the message number of the first
// limit exceeded (`uv_grid` selects the parameter-grid messages).
int nurbs_grid_limits(int n, int m, int p, int q, bool uv_grid);
// The limits and the distinct knots of both directions (messages 103258
// to 103262): false after a message.
bool grid_distinct_knots(int n, int m, int p, int q, const double* U, const double* V, std::vector<double>& du,
                         std::vector<double>& dv);
// Parameters of grid lines along the distinct knots d: each interval in J
// steps, then the last value; the first and last moved to a and b.
std::vector<double> knot_params(const std::vector<double>& d, int J, double a, double b);
// The surface point at (u, v).
void nurbs_surface_point(int n, int m, int p, int q, const double* U, const double* V, int nonrational,
                         const double* X, const double* Y, const double* Z, const double* W, double u,
                         double v, double* out);
