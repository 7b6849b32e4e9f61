// Knot insertion into a B-spline curve without changing its shape, for the
// surface conversions that split or align curves.
#pragma once

// Inserts U into the knots T (last control index N, degree P) up to
// multiplicity R: TNEW, NNEW and the control points CPNEW (four values each,
// combined component by component) of the same curve. Knots within TOL of U
// count as U. STATUS becomes 1 on failure and is left alone otherwise. The
// caller's arrays hold R further knots and points.
void insert_knot_update_bspline_curve(float u, int r, const float* t, int n, int p, float* tnew, int& nnew,
                                      float tol, int& status, const float (*cp)[4], float (*cpnew)[4]);
