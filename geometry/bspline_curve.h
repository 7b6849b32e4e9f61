// Cubic B-spline curves in double precision for die-face design: the
// NurbsCurve record, interpolation through points (open or closed, with an
// optional snap of the knots to a reference curve), point evaluation, and
// a bicubic patch spanned over four corners and stored in the model.
#pragma once

struct NurbsSurface;

// A NURBS curve of die-face design.
struct NurbsCurve {
  int degree;
  int n_ctrl;
  int n_knots;
  double* knots;    // n_knots values
  double* ctrl;     // n_ctrl x (x, y, z)
  double* weights;  // n_ctrl values, or null for a polynomial curve
  void** aux;       // auxiliary blocks (malloc'd), n_aux of them
  int n_aux;
  int reserved_1;   // reset to 0
  int polynomial;   // 1 non-rational
  int reserved_2;   // reset to 0
};

// Counts 0, pointers null, polynomial 1, the reserved fields 0.
void init_bspl_curve(NurbsCurve* c);
// Frees the arrays, each auxiliary block and the block array, then resets
// the record; null accepted.
void free_bspl_curve(NurbsCurve* c);
// Frees a surface record (its arrays and the record itself) when not null.
void release_nurbs_surf_if_any(NurbsSurface* s);

// The p + 1 B-spline basis functions that can be non-zero on knot span s
// at t, into N (degrees up to BASIS_MAX_DEGREE).
constexpr int BASIS_MAX_DEGREE = 49;  // the highest degree IGES curves carry
void basis_funs(int s, double t, int p, const double* U, double* N);

// Cumulative chord lengths t[0 .. count - 1] (t[0] = 0) normalised to 0 .. 1,
// the last exactly 1; uniform when the total vanishes.
void normalise_chord_params(double* t, int count);
// The clamped cubic knot vector (count + 6 values) over the parameters t:
// 0, 0, 0, t[0] .. t[count - 1], 1, 1, 1.
void set_clamped_cubic_knots(double* K, const double* t, int count);
// Bessel end derivatives of the values v[0 .. last] (last >= 2) at the
// parameters t into pair; -1 (pair zeroed) when a parameter step at an end
// is shorter than 1e-6.
int bessel_end_slopes(const double* v, const double* t, int last, double* pair);
// The n + 2 control values of the clamped cubic through values[0 .. n - 1]
// at knots[3 .. n + 2] (knots of n + 6 values, n >= 3) with the end
// derivatives d0, d1 into result. 1, or -1 for a singular system.
int solve_cubic_interp(const double* values, const double* knots, int n, double d0, double d1, double* result);

// The cubic through the n points (x, y, z arrays; near-duplicates closer
// than 1e-4 to their predecessor are removed in place). 1 open or straight
// (two points or fewer: a straight Bezier segment), 0 closed (first and
// last point within 1e-6), -1 on failure. The curve is reset first (not
// freed: pass a new or freed curve). After
// a closed interpolation the arrays are undefined.
int interpolate_cubic_bspl_curve(NurbsCurve* c, double* x, double* y, double* z, int n);
// The same with the interior knots snapped onto the reference curve's
// interior knots nearer than 1e-4.
int interpolate_cubic_bspl_curve_snapped(const NurbsCurve* ref, NurbsCurve* c, double* x,
                                         double* y, double* z, int n);
// 0 and the point at t; -1 when t lies outside the knot range (by more
// than 1e-6), the curve has no knots or memory is exhausted.
int eval_bspl_curve_pt(const NurbsCurve* c, double t, double* out);

// A bicubic surface through the corners c0, c1, c2, c3 (12 floats; grid
// c0 c1 / c3 c2), stored in the model as a surface of `part` (of the
// current part when part is not between 1 and NPART). The new surface
// index, or -1.
int span_quad_surface(const float* corners, int part);
// The surface of degree 1 in both directions on the control net p0, p1 /
// p2, p3 (3 floats each), stored in the model as a surface of `part` (of
// the current part when part is not between 1 and NPART). The new surface
// index, or -1.
int make_bilinear_surf(const float* p0, const float* p1, const float* p2, const float* p3, int part);
