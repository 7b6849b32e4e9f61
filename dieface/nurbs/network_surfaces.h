// Surfaces of the die-face NURBS kernel built from boundary curves and
// curve networks: the blends between opposite boundary curves and through
// four corners, the Gordon surface through two crossing curve families,
// the Coons surface bounded by four curves and the four-sided patch swept
// between four curves given in order round the patch.
//
// Curves are NurbsCurve records (geometry/bspline_curve.h); results are
// NurbsSurface records (dieface/nurbs_records.h) passed in empty and owned
// by the caller, who releases them with free_nurbs_surf. Status 0 is
// success, -1 failure; a null argument is refused with -1 and nothing
// changes.
#pragma once

struct DynArray;
struct NurbsCurve;
struct NurbsSurface;

// The cubic Hermite blends F0(t) = 1 - 3t^2 + 2t^3 and F1(t) = 3t^2 - 2t^3
// as cubic Bezier curves (control values 1, 1, 0, 0 and 0, 0, 1, 1 in all
// three coordinates, knots 0,0,0,0,1,1,1,1). The curve is reset first (pass
// a new or freed record). 0, or -1 when memory runs out.
int make_blend_f0(NurbsCurve* c);
int make_blend_f1(NurbsCurve* c);

// Reverses some of the four boundary curves in place so that they run
// consistently round the patch: c2 and c3 along u (corner 00 -> 10 and
// 01 -> 11), c0 and c1 along v (00 -> 01 and 10 -> 11).
void orient_boundary_curves(NurbsCurve* c0, NurbsCurve* c1, NurbsCurve* c2, NurbsCurve* c3);

// S(u, v) = C1(u) F0(v) + C2(u) F1(v): nu = n, nv = 4, the knots u of
// curve 1. -1 when the curves differ in control-point count or degree
// (the output is then untouched).
int make_blend_surf_v(const NurbsCurve* c1, const NurbsCurve* c2, NurbsSurface* out);
// S(u, v) = C1(v) F0(u) + C2(v) F1(u): nu = 4, nv = n, the knots v of
// curve 1. -1 as above.
int make_blend_surf_u(const NurbsCurve* c1, const NurbsCurve* c2, NurbsSurface* out);
// The bicubic Bezier patch through the corners with the Hermite blends:
// S(0,0) = P00, S(0,1) = P01, S(1,0) = P10, S(1,1) = P11 (3 doubles each).
int make_corner_blend_surf(const double* p00, const double* p01, const double* p10, const double* p11,
                           NurbsSurface* out);

// The Gordon surface through two families of curves (lists of NurbsCurve
// pointers): family 1 runs along u and is stacked across v, family 2 runs
// along v and is stacked across u; every family-2 curve meets each
// family-1 curve where the loft of family 1 places it, and vice versa.
// The curves of both families are changed (common range and knots). The
// result must be empty and is written only on success. 0, or -1 when a
// family has fewer than two curves or a loft, copy or allocation fails.
// When the families have different degrees the result is the loft of
// family 1.
int build_gordon_surf(const DynArray* family1, const DynArray* family2, NurbsSurface* result);

// The Coons surface bounded by four curves: curve 1 is the boundary v = 0
// and curve 2 v = 1 (both running in u), curve 3 the boundary u = 0 and
// curve 4 u = 1 (both running in v). Curves 1 and 2 share degree and
// knots, as do 3 and 4; all have degree 3 or more and knots from 0 to 1.
// The curves are not changed. 0, or the failing status (-1) of a blend,
// after which the result is untouched; -1 also for curves that cannot give
// one control net.
int build_coons_surf(const NurbsCurve* c1, const NurbsCurve* c2, const NurbsCurve* c3, const NurbsCurve* c4,
                     NurbsSurface* result);

// The four-sided patch builder: the surface bounded by four curves given
// in order round the patch (in any direction). The curves are
// reparameterised to [0, 1], opposite curves are made compatible and some
// curves may be reversed. The target is reset first. 0, or -1 when the
// patch cannot be built (opposite curves of different degree, a degenerate
// side).
int surf_from_four_curves(NurbsCurve* c1, NurbsCurve* c2, NurbsCurve* c3, NurbsCurve* c4, NurbsSurface* target);
