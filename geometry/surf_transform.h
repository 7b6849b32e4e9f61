// Point maps over a stored surface and cubic fits of point lists, as the
// symmetric copies and the binder rebuild use them.
#pragma once

struct DynArray;
struct NurbsCurve;

// Passes every control point and every model-space loop point of model
// surface n through the callback (source, destination) in place; the
// parameter loops stay. 1, or -1 for an invalid surface or callback.
int transform_surf_pts(int n, void (*map)(const float* src, float* dst));
// A cubic through the points of a float list (x, y, z per point) into a
// new curve (malloc; release with free_bspl_curve and free): 0, or
// negative (no curve) for fewer than two points or a failed fit.
int fit_curve_to_ptlist(const DynArray* pts, NurbsCurve** curve);
