// Area selection and coordinate frames of the kernel: a polygon or a
// rectangle taken on the screen in view-plane coordinates, the tests of a
// point's projection against them, the local coordinate system chosen by
// the user, orthonormal frames from points, and the screen-aligned square
// marker.
//
// View-plane coordinates are those of the picks (model/picking.h): a model
// point P is seen at (P . Xs, P . Ys) with the screen axes of VIEWAXES.
#pragma once

#include <cstdio>

// The last recorded screen polygon: corners 1..NPOLY as (x, y) view-plane
// pairs; the last corner joins the first.
constexpr int POLY_MAX = 1000;
extern float POLYXY[POLY_MAX + 1][2];
extern int NPOLY;

// Records a polygon: mode 2 free-hand (drawn with the button held), any
// other mode clicked corner by corner. mode out 1 when recorded, -1 when
// the user aborted or gave no corner (the previous polygon stays).
void PICKPOLYGON(int& mode);
// result 1 when the projection of point i of the store array lies inside
// the last polygon (parity of the crossings of a ray to the left, so each
// lobe of a self-crossing polygon is inside), else -1.
void INPOLYGON(const float (*xyz)[3], const int& i, int& result);
// The same test for a view-plane point.
int point_in_screen_polygon(float a, float c);
// result 1 when the projection of point i lies within `tolerance` of the
// view-plane position (x, y), else -1.
void PTNEARXY(const float& x, const float& y, const float& tolerance, const float (*xyz)[3],
              const int& i, int& result);
// A screen rectangle in view-plane coordinates (replayed from the session
// file while one is played back); status 1 when it has an area, else -1
// after message 102504. PICKWINDOWP prompts first (101100, 102503).
void PICKWINDOW(float& xmin, float& xmax, float& ymin, float& ymax, int& status);
void PICKWINDOWP(float& xmin, float& xmax, float& ymin, float& ymax, int& status);
// Reads one rectangle record of a played-back session file: four reals in
// fields of 12 characters. 1 read, 0 a record that cannot be read, -1 the
// end of the file.
int read_session_rect(std::FILE* file, float* values);

// The local coordinate system chosen by the user in the coordinate-system
// dialog (define_lcs) and accepted: returns 1 (result 0) when accepted, 3
// (result -1) when the definition was cancelled, 2 (result 2) when it
// answered 2. A rejected system is drawn over and asked for again. The
// five arguments in the middle are not used.
int GETLCS(float* origin, float* axes, const void*, const void*, const void*, const void*,
           const void*, int& result);

// Frames: three unit 3-vectors in a row (9 floats).
// First axis along p1 -> p2, third normal to the plane p1, p2, p3, second
// = third x first; status of the last normalisation (-1 for collinear
// points).
void FRAME3PT(const float* p1, const float* p2, const float* p3, float* frame, int& status);
// The same frame normalised with UNITVECB, without a status.
void FRAME3PTN(const float* p1, const float* p2, const float* p3, float* frame);
// Third axis along p0 -> p1; status -1 at once when the points coincide.
void FRAMEDIR(const float* p0, const float* p1, float* frame, int& status);

// Corner offsets (4 x 3 floats) of a screen-aligned square whose corners
// lie `size` pixels from the centre along the screen diagonals.
void SQUAREVECS(const float& size, float* vectors);
// The closed square through centre + each offset, in the current colour.
void DRAWSQUAREAT(const float* centre, const float* vectors);
