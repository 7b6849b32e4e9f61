// Knot operations on single-precision B-splines: removal of removable
// interior knots (curves, and the v direction of surfaces), break points,
// the union of two knot vectors, knot insertion and refinement of a curve
// onto a finer knot vector by discrete B-splines (the Oslo algorithm).
// Degrees are passed; a direction with last control index n and degree p
// has n + p + 2 knots.
#pragma once

// Curve: P[0..n] points, U[0..m] (m = n + p + 1, clamped). Removes every
// interior knot as many times as the shape allows within tol; P keeps
// n + 1 - removed points and U m + 1 - removed knots. err 1 (removed 0,
// curve unusable) on a knot error or no memory.
void remove_knots_as_many_as_possible(float (*P)[3], int n, int p, float* U, int m, int& removed,
                                      double tol, int& err);
// The same for the v direction of every row of the net (net[i][j], i the u
// index 0..nu, j = 0..m - p - 1): a knot goes only when every row allows
// it. err 1 when there is no interior knot or no memory.
void remove_bspl_surf_knots_in_v(float*** net, int nu, int ignored, int p, float* U, int m,
                                 double tol, int& removed, int& err);

// Distinct values of U[0..count-1] (brk) and their multiplicities (mult):
// a knot opens a new break point when it differs from the last one by at
// least tol. brk and mult need count entries.
void collect_break_points(const float* U, int count, float* brk, int& nbrk, int* mult, double tol);
// Index of the break point within tol of x (binary search), or -1.
int find_break_point(float x, const float* brk, int nbrk, double tol);
// Moves interior knots of U1 (last control index na) onto knots of U2
// (last control index nb) nearer than tol2 and than 0.9 of the gaps to
// their own distinct neighbours.
void snap_knots_to_vector(float* U1, int na, const float* U2, int nb, int p, double tol,
                          double tol2);
// out = U (last control index n) with the knot x at multiplicity target;
// nout the new last control index. out needs n + p + 2 + target entries.
void insert_this_knot(float x, int target, const float* U, int n, int p, float* out, int& nout,
                      double tol, int& err);
// out = union of U1 (snapped in place first) and U2, every break point at
// the larger multiplicity; nout its last control index. out needs
// (na + p + 2) + (nb + p + 2) entries. err 1 when a vector has no break
// point or memory runs out.
void combine_knot_vectors(float* U1, int na, const float* U2, int nb, int p, float* out, int& nout,
                          double tol, double tol2, int& err);
// The discrete B-spline table (p + 2 rows of m + 1 floats, malloc'd; free
// with free_discrete_b_spline) of the old vector U (last index n) in the
// new vector V (last index m = n + mn). Orders above 20 are refused.
void evaluate_discrete_b_spline(const float* U, const float* V, int n, int mn, int order,
                                float**& table, int& err);
void free_discrete_b_spline(float**& table, int order);
// Q[0..m] = the curve P[0..n] on U expressed on the refined vector V.
void refine_bspl_curve_control_points(float** P, int n, const float* U, float** Q, int m,
                                      const float* V, int p, int& err);
