// Point evaluation of a NurbsSurface in plain double arithmetic and the
// loading of a model surface into a caller's record.
#pragma once

struct NurbsSurface;

// Surface point at (u, v) into xyz (3 doubles): 0, or -1 when u or v lies
// outside the knot range (by more than 1e-6; values within it are clamped
// onto the ends) or the record cannot be evaluated (nothing written then).
int eval_nurbs_surf_pt(const NurbsSurface* s, double u, double v, double* xyz);

// Fills an initialised record from model surface n (counts, degrees,
// knots, weights, range, control points, trim state and loops); whatever
// the record held is released first. 0, or -1 when n is not a valid
// surface (the record is then left empty).
int load_db_surf_nurbs(NurbsSurface* s, int n);
