// Iso-parameter grids of the current surface (LOADCURSURF): grid values
// in u and v, the grid of surface points with its interior iso lines
// drawn, automatic grid resolutions, the alignment of a grid to the iso-line
// counts in force, and the mapping of a grid cell back to parameters.
// Every argument by reference; arrays address their item 1.
//
// A grid of gu x gv intervals has gu + 1 values in u and gv + 1 in v; the
// grid arrays hold GRIDROWS values per column (point (i, j) at item
// (j - 1) GRIDROWS + i), so a direction has at most 199 intervals.
#pragma once

#include <functional>

constexpr int GRIDROWS = 200;
constexpr int GRIDMAXINTERVALS = GRIDROWS - 1;

// 1 while the iso-line counts ISOU, ISOV apply (set around one drawing).
extern int ISOLNON;

// Value k (1..g + 1) of a grid of g intervals over lo..hi of a direction
// with c + 1 control points of degree p: shifted (the first and last
// interior values 0.7 d inside the ends, d = (hi - lo)/(g - 0.6)) when c,
// g >= 3 and p >= 2, else uniform; value g + 1 is exactly hi.
float grid_value(int k, int g, int c, int p, float lo, float hi);

// Evaluates the grid of surface n (the current surface) into X, Y, Z and,
// with nodraw 0 and colour >= 0, draws its interior grid lines (every B-th
// with B = count / ISOU or ISOV while ISOLNON is on). gu, gv of 0 or less
// are chosen automatically and returned; counts given above 0 come back as
// given. kind 1 takes the u values from ulist, 2 the v values from vlist,
// 3 both. Counts are limited to 199 intervals.
// The automatic cell count of a direction with c + 1 control points of
// degree p (closed 1: a closed direction).
int iso_auto_count(int c, int p, int closed);
void DRAWISOLINES(const int& n, int& gu, int& gv, const int& colour, float* X, float* Y, float* Z,
                  const int& nodraw, const int& kind, const float* ulist, const float* vlist);
// Calls line_fn with each interior grid line of a filled grid of g_u x g_v
// intervals that DRAWISOLINES draws: every B-th, B = g_u / ISOU (g_v /
// ISOV) while ISOLNON is on, else every one; lines of constant u first.
void for_each_iso_line(int g_u, int g_v, const float* X, const float* Y, const float* Z,
                       const std::function<void(const float (*)[3], int)>& line_fn);
// Chooses gu and gv for the untrimmed surface n (current) from the bend and
// length of its boundary edges and stores gu + 1000 gv in its record word
// 9; a trimmed surface (loop flag set) is left alone.
void AUTOISOCNT(const int& n, int& gu, int& gv);
// Total bend (radians, a reversal counting as none) and total length of a
// polyline of n points.
void POLYBENDLEN(const float* points, const int& n, float& bend, float& length);
// While ISOLNON is on: gu = the smallest multiple of ISOU at least
// max(gu, ISOU) (the largest one within 199 when that is above 199), gv
// likewise with ISOV; a count of 0 or less in ISOU or ISOV becomes 5.
void ROUNDISOCNT(int& gu, int& gv);
// Parameters of point st = (s, t) of cell (i, j) of the grid over
// [ua, ub] x [va, vb] (grid kinds by the counts cu, cv and degrees pu, pv);
// corner 1 gives the grid point (i, j) itself. Nothing for gu, gv, i or j
// below 1.
void GRIDCELLUV(const float* st, const int& gu, const int& gv, const int& i, const int& j,
                const float& ua, const float& ub, const float& va, const float& vb, float* out,
                const int& cu, const int& cv, const int& corner, const int& pu, const int& pv);
// out = c1 (1 - s)(1 - t) + c2 s (1 - t) + c3 s t + c4 (1 - s) t (2-D).
void CELLBILIN(const float* c1, const float* c2, const float* c3, const float* c4, float* out,
               const float& s, const float& t);
