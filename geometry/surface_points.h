// Points of the current surface (LOADCURSURF) at parameter values: single
// points, rows of points along u or v across the evaluation window, and
// the B-spline basis they are built from. Single precision; every argument
// by reference; arrays address their item 1.
#pragma once

// The point evaluator of the system. n the surface (loaded with
// LOADCURSURF first; nothing is written when it is not the current
// surface). mode 1: one point at (u, v); mode m >= 2: m points along u at
// v, from UMIN to exactly UMAX; mode m <= -1: |m| points along v at u, from
// VMIN to exactly VMAX (mode -1 the point at VMAX); mode 0 nothing. colour
// -1 or below draws nothing, 0 draws a row in colour index 0, above 0 in
// that part colour entry; a single point is never drawn. points receives
// the 1 or |m| points (3 floats each). While ALTSURFEVAL is 1 single
// points come from the OpenCASCADE surface of n; rows never do.
void SURFPTSUV(const int& n, const int& mode, const float& u, const float& v, const int& colour,
               float* points);
// The same, always by the NURBS formula.
void NURBSPTSUV(const int& n, const int& mode, const float& u, const float& v, const int& colour,
                float* points);

// The n + 1 basis functions of degree p at t over the n + p + 2 knots
// (which must not decrease, as LOADCURSURF leaves them): values(1..n + 1)
// is zero outside span - p .. span, the 1-based knot span the non-zero
// values were built on. At or past the last knot only value n + 1 is 1.
void BSPLBASIS(const int& n, const int& p, const float& t, const float* knots, float* values,
               int& span);

// The non-zero band of BSPLBASIS: band[0..p] are values span - p .. span.
// The band array needs p + 1 floats.
void bspline_basis_band(int n, int p, float t, const float* knots, float* band, int& span);

// The point of the current surface n (its pools) from a u band at span su
// and a v band at span sv (from bspline_basis_band): rational surfaces are
// divided by the weight sum when it is above 0.
void surface_point_from_bands(int n, int su, const float* bu, int sv, const float* bv, float* out);

// The closed-direction fix-up: within 1e-4 of U1 (V1) a closed direction
// is evaluated at U0 (V0).
float fix_closed_u(float u);
float fix_closed_v(float v);

// Drawing colour of the kernel drawers: above 0 the part colour entry;
// 0 or below colour index 0 through the entry of the last part slot, which
// end_draw_colour sets back to 15.
void begin_draw_colour(int colour);
void end_draw_colour(int colour);
