// The last level of the surface intersection: grid cells of the two
// surfaces taken as bilinear quadrilaterals and intersected pair by pair
// (SSICELLPAIRS, QUADXQUAD), coplanar cells clipped in their common plane
// (COPLANARCLIP), repeated points of the new segment dropped (TRIMDUPSEG),
// and the small 2-D solvers they rest on. Floats with absolute tolerances
// (0.001 in model units); every argument by reference.
//
// A quadrilateral is four 3-float corners P1..P4 in cell order (P1 the
// grid point (i, j), P2 (i + 1, j), P3 (i + 1, j + 1), P4 (i, j + 1)); its
// cell coordinates (s, t) map by P(s, t) = P1 + s (P2 - P1) + t (P4 - P1)
// + s t (P1 - P2 + P3 - P4).
#pragma once

constexpr int QUADX_MAX = 20;  // points of one new segment

// The points where the two quadrilaterals meet (at most QUADX_MAX), with
// their cell coordinates on a (sta) and on b (stb).
void QUADXQUAD(const float (*a)[3], const float (*b)[3], int& n, float (*xyz)[3], float (*sta)[2],
               float (*stb)[2]);

// Cell coordinates of the 2-D point x in the 2-D quadrilateral p (4 x 2
// floats); s, t keep their incoming values when it fails (fail 1).
void INVBILINEAR(const float (*p)[2], const float* x, float& s, float& t, int& fail);
// Roots of a r^2 + b r + c = 0 (a linear root twice when |a| <= 0.001);
// fail 1 when there is none (a discriminant of 0 or less included).
void QUADROOTS(const float& a, const float& b, const float& c, float& r1, float& r2, int& fail);
// s h + t f = g in x and in y by Cramer's rule; fail when |det| < 0.001.
void SOLVE2X2(const float* h, const float* f, const float* g, float& s, float& t, int& fail);

// Clips b (a quadrilateral, mode 4, or a segment of two points, mode 2) by
// the quadrilateral q in q's plane: the points with their coordinates on q
// (stq) and on b (stb; (f, 0) along a segment); mode returns the count.
void COPLANARCLIP(const float (*q)[3], const float (*b)[3], int& mode, float (*xyz)[3], float (*stq)[2],
                  float (*stb)[2]);

// Crossing of the line through p and q with the segment r -> s (2-D):
// code 1 and the crossing in x, 2 when parallel and collinear (x = r, y =
// s), 0 none.
void SEGXLINE2D(const float* p, const float* q, const float* r, const float* s, float* x, float* y, int& code);
// 1 r at p, 2 r at q, 3 p, q and r coincide, 4 r strictly between, -1 r on
// the line beyond the segment, 0 not collinear.
void COLLINEAR2D(const float* p, const float* q, const float* r, int& code);

// Removes the head and tail of the new segment (np points with their cell
// coordinates) that retrace points of lines first..last of the result
// (xyz, le indexed by point and line number).
void TRIMDUPSEG(const float (*xyz)[3], const int* le, const int& first, const int& last, float (*seg)[3],
                float (*sta)[2], float (*stb)[2], int& np);

// One level record of the subdivision (see SURFINTERSECT).
struct SsiLevel {
  int lev[4], blk[4], flg[4];
  int list1[20], list2[20];
  int npair;
};
// The result buffer of SURFINTERSECT: points, parameter pairs and line
// ends indexed from 1, with room for SSI_MAXPTS points and SSI_MAXLINES
// lines.
constexpr int SSI_MAXPTS = 2000;
constexpr int SSI_MAXLINES = 1000;
struct SsiLines {
  float (*xyz)[3];
  float (*uv1)[2];
  float (*uv2)[2];
  int* le;
  int nl, np;
};
// The sampling grids (point (i, j) at item (j - 1) GRIDROWS + i - 1) and
// cell counts of both surfaces.
struct SsiGrids {
  const float *x1, *y1, *z1, *x2, *y2, *z2;
  int nu1, nv1, nu2, nv2;
};

// Intersects the cell pairs of a level's list and appends each segment as
// a line; a result that would pass the room gives the bell and message
// 102482 and the rest of the list is left.
void SSICELLPAIRS(const SsiGrids& g, const SsiLevel& level, SsiLines& out, const int& n1, const int& n2);
// S(k): the block size of each component at the level's halving counters.
void SSIBLOCKSIZE(const int& nu1, const int& nv1, const int& nu2, const int& nv2, const int* lev, int* s);

// The grids' record, written by every SURFINTERSECT (and by the trimming
// commands' own driver): per surface the control-point counts minus one in
// u and v, the sampled parameter box (umin, umax, vmin, vmax) and the
// degrees in u and v.
struct SsiGridRec {
  int counts1[2], counts2[2];
  float box1[4], box2[4];
  int deg1[2], deg2[2];
};
extern SsiGridRec SSIGRID;
