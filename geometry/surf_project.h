// Projection of a point or of a view-plane pick onto a model surface by a
// grid search that respects the surface's trim loops, the coarse variant
// of the same search, and the small pick routines that measure distances
// in the view plane the same way. Every argument by reference; arrays
// address their item 1; reals 32-bit.
#pragma once

// The point of surface n nearest to a target, searched on a grid over the
// evaluation window of CURSURF (3 intervals per control interval in each
// direction, 10..50) refined three times around the best grid point (20
// intervals over its two neighbouring cells), stopping once the best grid
// point lies within 0.01. Grid points outside the trimmed region of a
// surface with parameter loops are never candidates. mode 0: nearest in
// the view plane to (x, y) with a marker at the result; 2: the same
// without a marker; any other value: nearest in space to p. The surface is
// made current when it is not; the window of CURSURF is as on entry
// afterwards. point and params (u, v) are written only with status 0;
// status 1 for a surface below 1 or with a single control row, or when no
// grid point qualifies (bell and message 102507).
void PROJPTONSURF(const float& x, const float& y, const int& n, float* point, float* params, int& status,
                  const float* p, const int& mode);
// One pass of that search over the grid X, Y, Z (GRIDROWS values a
// column) of nu x nv intervals at the parameter rows u, v: iu, iv the best
// grid indices (0 none), dist its distance; equal distances go to the
// later grid point. status 1 with a bell and message 102507 when no grid
// point qualifies.
void GRIDNEARPT(const float& x, const float& y, const int& n, const float* X, const float* Y, const float* Z,
                const int& nu, const int& nv, int& iu, int& iv, float& dist, const float* u, const float* v,
                int& status, const float* p, const int& mode);
// The coarse search: as PROJPTONSURF, but it stops once the best grid
// point lies within 0.2, writes point and params after every pass, and
// answers status 2 (with the best point of the fourth pass, no marker)
// when no pass gets that close; status 1 silently when no grid point
// qualifies (point and params keep the previous pass's values).
void PROJPTSURF2(const float& x, const float& y, const int& n, float* point, float* params, int& status,
                 const float* p, const int& mode);
// GRIDNEARPT without its message.
void GRIDNEARPT2(const float& x, const float& y, const int& n, const float* X, const float* Y, const float* Z,
                 const int& nu, const int& nv, int& iu, int& iv, float& dist, const float* u, const float* v,
                 int& status, const float* p, const int& mode);
// Projects points 1..np (3 floats each) onto surface n in space, in order,
// into outxyz and outuv; status 1 at the first point whose projection
// fails or whose (u, v) lies outside the closed polygon pu, pv of npoly
// vertices (that point is stored).
void PROJPTSINPOLY(const int& n, const float* pts, const int& np, const float* pu, const float* pv,
                   const int& npoly, float* outxyz, float* outuv, int& status);
// The vertex of the polylines (lend: last vertex of each) nearest to the
// view-plane position (x, y), marked; 0 with a bell and message 102507
// when none.
int PICKPOLYPT(const float* pts, const int* lend, const int& npoly, const float& x, const float& y);
// The polyline whose segments lie nearest to (x, y) in the view plane,
// highlighted: sel its number (0 none, then bell, message 102091 and
// status 1). No polylines: "NO SECTION LINES DEFINED" on the standard
// output, sel 0, status 0.
void PICKSECTLINE(int& sel, const int* lend, const float* pts, const float& x, const float& y, const int& npoly,
                  int& status);
// A pick loop that projects each pick onto surface 1 with a marker.
void TESTPROJPICK();

// Draws the number at the arc-length midpoint of line n of the tables.
void LABELLINE(const int* linepk, const float (*linexyz)[3], const int& n, const int& number);

// The SURFACE page's commands of the surface service kernel: trim a surface
// and remove a hole (each locks the menus itself).
void SFTRIM();
void SFREMHOLE();
