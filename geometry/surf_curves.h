// Curves drawn on model surfaces: the shared store of polylines whose
// points are held both as (u, v) on their surface and as (x, y, z), and the
// routines that build spline and polyline curves from points picked on the
// screen. Every argument by reference; lists address their item 1 unless
// the store is indexed by point or curve number (slot 0 unused).
#pragma once

constexpr int SCRV_SLOTS = 1000;
constexpr int SCRVPT_SLOTS = 10000;

// The store: counts, capacities, per point (u, v) and (x, y, z), per curve
// its surface and the index of its last point (curve k owns the points
// SCRVREC[k - 1][1] + 1 .. SCRVREC[k][1]; SCRVREC[0][1] is 0).
extern int NSCRV, NSCRVPT, MAXSCRV, MAXSCRVPT;
extern float SCRVUV[SCRVPT_SLOTS + 1][2];
extern float SCRVXYZ[SCRVPT_SLOTS + 1][3];
extern int SCRVREC[SCRV_SLOTS + 1][2];

// Shared steps of the curve builders on surface n (the current surface):
// (u, v) inside its trimmed region; a marker at (u, v) in colour c;
// store points first..last drawn in colour 0 (erase) or in colour slot
// `colour` (below 0: the surface's part).
bool scrv_inside_trim(int n, float u, float v);
void scrv_marker(int n, float u, float v, int colour);
void scrv_draw_points(int n, int first, int last, bool erase, int colour = -1);
// A polyline vertex (u, v) appended to the store, after the intermediate
// points towards it at the parameter spacing when `joined`: 0 done, 1 a
// point outside the trimmed region (bell, message 102874, nothing added),
// 2 no room (bell, message 102864, nothing added).
int scrv_polyline_step(int n, float spacing, bool joined, float u, float v);

// Empties the store and sets the capacities 1000 curves, 10000 points (each
// command that works with curves on surfaces starts with it).
void reset_surf_curves();

// One step of the spline builder: cmd 2 takes the last picked point back,
// 3 finishes a closed curve, 4 an open one, any other value picks a point
// (u, v, 0 appended to pk, 3 floats each). ierr 1 when the pick failed or
// the curve table is full. pk needs room for npk + 1 points.
void SPLCRVSTEP(const int& isurf, int& ierr, const int& cmd, int& npk, float* pk);
// Interactive spline curves on surface isurf (onecrv 1: one open curve).
void PICKSPLCRV(const int& isurf, const int& onecrv, int& ierr);
// Interactive polyline curves on surface isurf, each parameter-space
// segment subdivided to at most `spacing` (onecrv 1: one curve).
void PICKPOLYCRV(const int& isurf, const float& spacing, const int& onecrv, int& ierr);
// The natural cubic spline through the n points p (3 floats apart, the
// first dim coordinates used) sampled m times a span: 1 + (n - 1) m points
// written after item nout of out (3 floats apart), nout advanced.
void CUBSPLPTS(const int& n, const float* p, const int& dim, const int& m, int& nout, float* out);
// Solves the symmetric tridiagonal tangent systems held row by row in a
// (n rows of cols = dim + 2 values: the diagonal, the coupling to the next
// row, then the right-hand sides of the dim coordinates) in place: the
// solutions replace the right-hand sides. No pivoting.
void SPLTANSOLVE(const int& cols, const int& n, double* a);

// The curves-on-surface tool on surface isurf, driven by the define-trim-
// lines window: polylines, splines, circles (the surface cut by the
// cylinder about its normal) and intersection lines with a picked surface
// become curves of the store. ierr 0 done or left, 1 cancelled or out of
// room (the store as on entry); isurf2 the second surface of the last
// intersection (0 none).
void SCRVTOOL(const int& isurf, int& ierr, int& isurf2);
