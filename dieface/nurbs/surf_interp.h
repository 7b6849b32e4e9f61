// Cubic interpolation for the die-face NURBS kernel: end derivatives and
// control values of clamped cubic B-splines through values, the bicubic
// surface through a point grid and the loft of a surface through curves.
// Grids are count x n values, point (i, j) (i along u) at index i * n + j,
// the layout of NurbsSurface control nets.
#pragma once

struct DynArray;
struct NurbsSurface;

// Bessel end derivatives of values v[0 .. last] at parameters t[0 .. last]
// into pair; for two values (last = 1) the inner control values of the
// straight segment instead. 0, or -1 (pair set to zeros) when a parameter
// difference used is below 1e-6.
int estimate_end_derivs(const double* v, const double* t, double* pair, int last);
// The n + 2 control values of the clamped cubic B-spline on knots (n + 6
// values) that takes the n values at knots[3 .. n + 2] with the end
// derivatives pair; for n = 2 the straight segment (pair ignored). 1, or -1
// for n < 2 or a singular system (nothing written then).
int interp_cubic_values(double* result, const double* knots, int n, const double* values, const double* pair);
// Interpolates each of count rows of n values (Bessel ends) into rows of
// n + 2 control values. 0, or -1 when a row cannot be interpolated.
int interp_rows_cubic(const double* rows, double* out, const double* knots, int count, int n);
// The (n + 2) x (m + 2) control values of one coordinate of the bicubic
// surface through the n x m grid at the parameters up (n), vp (m), with the
// knot vectors ku (n + 6), kv (m + 6); Bessel end tangents and twists.
void interp_bicubic_coord_grid(const double* grid, const double* up, const double* vp, double* result, const double* ku,
                               const double* kv, int n, int m);
// Knot vectors u (count + 6) and v (n + 6) of a surface prepared as bicubic
// from the cumulative chord lengths between grid rows (columns); uniform
// when all rows (columns) coincide.
void calc_grid_knot_vectors(NurbsSurface* s, const double* x, const double* y, const double* z, int count, int n);
// Fills the control net of a prepared bicubic surface (nu = count + 2,
// nv = n + 2, knots set) so that it passes through the grid at knots
// u[3 + i], v[3 + j].
void interp_surf_grid(NurbsSurface* s, const double* x, const double* y, const double* z, int count, int n);
// Makes the empty surface the bicubic interpolant of the grid (at least
// 2 x 2). 0, or -1 for bad arguments or no memory (release the record with
// free_nurbs_surf then).
int interp_bicubic_surf(NurbsSurface* s, const double* x, const double* y, const double* z, int count, int n);

// The bicubic surface through max(4, m) points sampled on each curve (m the
// control count of the first curve), or -2 when all curves have as many
// control points as the first.
int loft_surf_by_sampling(const DynArray* curves, NurbsSurface* s);
// Lofts the empty surface through the curves (list of NurbsCurve pointers):
// u along the curves, v across them (cubic, chord-length parameters). The
// curves get a common range and knots. 0; -1 for no curve, bad arguments
// or no memory; -2 for a single curve.
int loft_surf_through_curves(const DynArray* curves, NurbsSurface* s);
