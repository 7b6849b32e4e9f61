// Knot vectors and degrees of NurbsSurface records (dieface/nurbs_records.h):
// tolerant comparison, merging and snapping of knot values, knot insertion
// and refinement in u and v, degree elevation and the copy with u and v
// exchanged. Knot values within 1e-6 count as the same knot.
#pragma once

#include <cstddef>

struct NurbsSurface;

// The span of t in U (n control points, degree p): p near the start, n - 1
// near the end, else the last k with U[k] < t < U[k + 1] or t at U[k]; -1
// outside the valid range.
int find_span(const double* U, int n, int p, double t);
// One knot insertion (t into span k of U, degree p) on a line of n control
// points: coordinate c of point i at src[c][i * ss], its weight at w[i * ws]
// (w null for a polynomial line); the n + 1 new points go to dst[c][i * ds]
// and their weights to nw[i * nws].
void insert_knot_line(const double* U, int n, int p, int k, double t, const double* const src[3], std::ptrdiff_t ss,
                      const double* w, std::ptrdiff_t ws, double* const dst[3], std::ptrdiff_t ds, double* nw,
                      std::ptrdiff_t nws);

// 0 when |a - b| < 1e-6, -1 when a < b, else 1.
int compare_double_tol(const double* a, const double* b);
// Snaps each target value onto the last source value within 1e-6 of it,
// unless that source value lies within 1e-4 of the previous target value.
// Returns m.
int snap_knots_to(double* target, int m, const double* source, int k);
// The distinct values (ascending, 1e-6 apart) of a[] and b[] in a new array
// (malloc'd, na + nb places; the caller frees it) and their number. Two
// empty inputs, or no memory, give a null array and count 0.
void merge_knot_values(const double* a, int na, const double* b, int nb, double** merged, int* count);

// Inserts u (v) once into the u (v) knot vector; the surface keeps its
// shape. A rational surface is handled in homogeneous form. A non-zero
// refuse flag fails when u is already a knot. 0, or -1 with the surface
// unchanged (value outside the valid range by more than 1e-6, multiplicity
// above the degree, no control net, no memory).
int insert_surf_knot_u(NurbsSurface* s, double u, int refuse);
int insert_surf_knot_v(NurbsSurface* s, double v, int refuse);
// The rational twins: -1 at once for a polynomial surface.
int insert_surf_knot_u_rational(NurbsSurface* s, double u, int refuse);
int insert_surf_knot_v_rational(NurbsSurface* s, double v, int refuse);

// Inserts every listed value that the valid part of the knot vector does
// not yet hold (values that cannot be inserted are skipped).
void refine_surf_knots_u(NurbsSurface* s, const double* values, int count);
void refine_surf_knots_v(NurbsSurface* s, const double* values, int count);

// Discrete B-spline coefficients of the old knots t in the new knots tau.
double oslo_alpha(const double* t, int nt, int i, const double* tau, int ntau, int j, int k);
double elev_beta(const double* t, int nt, int i, const double* tau, int ntau, int j, int k);
// The (c - p - 2) x (a - p - 1) matrix, row-major, that times the old
// control points and divided by p + 1 gives those of degree p + 1.
void build_elev_matrix(const double* t, int a, int p, const double* tau, int c, double* matrix);
// The clamped knot vector of degree p + 1 (every distinct value once more)
// of t (n control points, degree p): a new array (malloc'd) and its length;
// null and 0 when memory runs out.
void elevate_knot_vector(const double* t, int n, int p, double** knots, int* count);

// Raise the degree in v (u) by one without changing the shape; a rational
// surface is raised in homogeneous form. Nothing changes when memory runs
// out or the record has no net.
void elevate_surf_degree_v(NurbsSurface* s);
void elevate_surf_degree_u(NurbsSurface* s);

// Copies src into the empty record dst with u and v exchanged (counts,
// degrees, knots and range swapped, net and weights transposed, property
// integers and, for a trimmed surface, the loops copied). 0, or -1 for a
// null argument or no memory (dst then holds no arrays).
int copy_nurbs_surf_swap_uv(const NurbsSurface* src, NurbsSurface* dst);
