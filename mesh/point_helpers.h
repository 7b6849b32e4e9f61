// Point, segment and list helpers of the meshers, the paver and the
// interactive surface curve commands: nearest segments, point-to-segment
// and point-to-polyline distances in 2-D and 3-D, insertion into point
// arrays, the inside test against crossings, and the chain store of the
// surface curve commands. Every argument by reference; point arrays are
// 1-based (point i at position i).
#pragma once

// 2-D: a segment shorter than 1e-4 is a point, a foot parameter below 1e-4
// is 0 and above 0.9999 is 1. 3-D: 0.001, 0.001 and 0.999.
void DIST2D(const float* a, const float* b, float& distance);
void PTSEGDIST2D(const float* a, const float* b, const float* p, float& distance, float& t);
void PTSEGDIST(const float* a, const float* b, const float* p, float& distance, float& t);
// The segment (index of its start point) of points first..last nearest to
// p, and the foot parameter on it; the first of equally near ones wins.
// Segment 1 and t 0 when there is no segment.
void NEARSEG2D(const float (*pts)[2], const int& first, const int& last, const float* p, int& segment, float& t);
// The same on the screen: the points projected on the view's screen axes
// against the view-plane position (x, y). Segment first and t 0 when there
// is no segment.
void NEARSEGVIEW(const float (*pts)[3], const int& first, const int& last, const float& x, const float& y,
                 int& segment, float& t);
// Distance from p to the polyline first..last and its arc parameter
// (segment number from 0 plus the foot parameter); with first >= last the
// distance to point first and 0.
void PTPOLYDIST(const float* p, const float (*pts)[3], const int& first, const int& last, float& distance,
                float& arc);
// As PTPOLYDIST, with the vertex nearest to the foot (not written when
// first >= last).
void PTPOLYNEAREST(const float* p, const float (*pts)[3], const int& first, const int& last, int& vertex,
                   float& distance, float& arc);
// Inserts the entry after position k (nothing when k >= n); n grows by one.
void INSERTPT2(float (*pairs)[2], int& n, const float* pair, const int& k);
void INSERTPT3(float (*pts)[3], int& n, const float* point, const int& k);
// 1 when x is within 5e-4 of a crossing or has an odd number of crossings
// at or below it, else 0 (0 for n <= 0).
void INSIDEINTVL(const float& x, const float* crossings, const int& n, int& result);

// The chain store of the surface curve commands: per point its (u, v) and
// (x, y, z); per chain its surface and last point (chain c runs from the
// last point of chain c - 1 plus one). Both 1-based.
constexpr int CHAINSTORE_PTS = 10000;
constexpr int CHAINSTORE_CHAINS = 1000;
struct ChainStore {
  int npts;
  float uv[CHAINSTORE_PTS + 1][2];
  float xyz[CHAINSTORE_PTS + 1][3];
  int nchains;
  int surf[CHAINSTORE_CHAINS + 1];
  int end[CHAINSTORE_CHAINS + 1];
};
extern ChainStore CHAINSTORE;

// The curve table of a surface curve command: per curve its last point and
// the (u, v) points (curve c runs from the last point of curve c - 1 plus
// one, the first from 1).
constexpr int CURVETAB_PTS = 10000;
constexpr int CURVETAB_CURVES = 1000;
struct CurveTable {
  int ncurves;
  int end[CURVETAB_CURVES + 1];
  float uv[CURVETAB_PTS + 1][2];
};
extern CurveTable CURVETAB;

// Samples chain k of the (u, v) chain points (ends in chain_end) on surface
// s into the chain store and closes it as a chain of s. On a trimmed
// surface a sample outside the trim loops (u, v lists with loop ends, the
// switch of ISOLINETRIMX) drops the chain again: status 1 and the store as
// before. Status 1 too for a chain of one point, and after message 102560
// when the store has no room for the chain.
void SAMPLECHAINUV(const int& s, const float* loop_u, const float* loop_v, const int* loop_end, const int& nloop,
                   const int& ends, const int& k, const float (*chain_uv)[2], const int* chain_end, int& status);
// 1 when an end of curve k of CURVETAB lies within 0.01 of a segment of one
// of the chains first..last of the chain store (in (u, v)), else 0.
void CHAINTOUCHES(const int& k, const int& first, const int& last, int& result);
// Appends to the list the other curves of CURVETAB (1..n) on the same iso
// line as curve k: at the v of both ends when k runs more along u, else at
// the u of both ends (within 1e-4).
void SAMEISOCURVES(const int& k, const int& n, int* list, int& count);
