// Point evaluation of a NurbsSurface in plain double arithmetic.
#pragma once

struct NurbsSurface;

// Surface point at (u, v) into xyz (3 doubles): 0, or -1 when u or v lies
// outside the knot range (by more than 1e-6; values within it are clamped
// onto the ends) or the record cannot be evaluated (nothing written then).
int eval_nurbs_surf_pt(const NurbsSurface* s, double u, double v, double* xyz);
