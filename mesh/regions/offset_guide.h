// The guide line of a new row along a region side: offset points of the
// side's inner nodes at a height that runs from one row end to the other,
// joined into a dense polyline on the surface and divided into pieces of
// equal length. Arrays are indexed by position from 1 (entry 0 unused).
#pragma once

constexpr int GUIDE_CAP = 5000;  // guide points, and row positions (arrays of GUIDE_CAP + 1)

// The point at height h (3-D distance) from chain node k (at (u, v) =
// (cu, cv)[k]) along the bisector of its two edges in the parameter plane,
// on the side `side` (+1 left of the chain, -1 right): prev_uv and prev_xyz
// point back along the chain, next_uv and next_xyz forward (unit, with
// their lengths). err 1 when no direction or no point at that height
// could be found.
void PVOFFSETPT(const int& ns, const float* prev_uv, const float& prev_uv_len, const float* next_uv,
                const float& next_uv_len, const float* prev_xyz, const float& prev_len, const float* next_xyz,
                const float& next_len, const float& h, const float* cu, const float* cv, const int* nodes,
                const int& k, float& u, float& v, float* point, const int& side, int& err);

// The guide from node A to node B along the chain stretch k1..k2 (one
// offset point per inner node, four points between key points), and the
// m + 1 fractional guide positions pos[1..m+1] (guide point i + 1 sits at
// position i) of a row of m equal pieces. keep 1
// keeps m, 0 derives it from the guide's length and size; hmode 1 lets the
// height run from A's to B's distance off the side, else it is size. err
// is 0 when done; a stretch or a row beyond GUIDE_CAP gives err 2.
// max_height, when given, holds for each inner chain node k the most its
// offset point may stand off it (a row that must stop short of a far side).
void OFFSETGUIDE(const int& ns, const int* nodes, const int& k1, const int& k2, const float* cu, const float* cv,
                 const int& na, const float& ua, const float& va, const int& nb, const float& ub, const float& vb,
                 int& m, float (*gxyz)[3], float* gu, float* gv, float* pos, const float& size, int& err,
                 const int& keep, const int& hmode, int& npts, const float* max_height = nullptr);
