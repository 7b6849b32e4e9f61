// Parameter-space primitives for cutting intersection lines at the trim
// loops of trimmed surfaces: the inside test of parameter points
// (PTSINTRIM with LOOPXLEVEL), the crossings of a parameter segment with
// the loops (LOOPXFIRST, OUTERXALL, HOLEXALL) and the carrying of a point
// from one surface's parameters to the other's (UVINTERPSEG).
//
// A surface is trimmed when its record word 10 is at least 1; of its N loop
// entries the parameter loops are ceil(N/2) + 1 .. N (u, v in the first two
// coordinates), the outer loop entry N/2 + 1 when N is even, the holes
// N/2 + 2 .. N (even N) or (N + 1)/2 + 1 .. N (odd N, the range rectangle
// being the outer boundary). Every argument by reference; arrays address
// their item 1 unless said otherwise.
#pragma once

#include <vector>

// 1 when surface n (1..NSURF) has parameter-space trim loops.
bool surface_is_trimmed(int n);

// The crossings of the loops (u(k), v(k), loop l ending at ends(l)) with
// the iso line v = level (mode 1, crossings as u values) or u = level
// (mode 2, crossings as v values), clamped to r0..r1. parity 0 puts r0
// first and r1 last. At most 500 crossings: a 501st sets overflow 1 and
// returns. A loop edge lying on the level with other between its ends
// sets onedge 1 and returns.
constexpr int LOOPX_MAX = 500;
void LOOPXLEVEL(const float* u, const float* v, const float& r0, const float& r1, const float& level,
                const int& parity, const int* ends, const int& nloop, float* list, int& count,
                const int& mode, int& overflow, const float& other, int& onedge);

// flags(j) of the parameter points uv (pairs, from item 1) that lie
// outside the trimmed area of surface n are set to 0; points flagged 0
// stay 0. u0..u1, v0..v1: the surface's parameter range.
void PTSINTRIM(const int& n, const float (*uv)[2], const int& count, int* flags, const float& u0,
               const float& u1, const float& v0, const float& v1);

// The first crossing of the segment (ua, va) -> (ub, vb) with the
// parameter loops of surface n: flag 0 with (cu, cv), 1 when none or the
// surface is not trimmed.
void LOOPXFIRST(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
                float& cu, float& cv, int& flag);

// The crossing of the segment (ua, va) -> (ub, vb) with the parameter
// loops of surface n that lies nearest to its end (ua, va) when near is 1,
// or to (ub, vb) when near is 2, leaving out those within skip of that end
// (a touch that PTSINTRIM's tolerance already counts as inside): flag 0
// with (cu, cv), 1 when none.
void LOOPXNEAREST(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
                  const int& near, const float& skip, float& cu, float& cv, int& flag);
// PTSINTRIM's distance within which a crossing makes a point inside.
float trim_tolerance(float u0, float u1);

// All crossings with the outer loop (list: u, v pairs, count of them):
// flag 0 an even count of at least two, 1 exactly one, -1 none, an odd
// count above one (count 0), an untrimmed surface or an odd entry count.
void OUTERXALL(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
               std::vector<float>& list, int& count, int& flag);

// All crossings with the hole loops: flag 0 when any, else 1.
void HOLEXALL(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
              std::vector<float>& list, int& count, int& flag);

// X (in P's parameters) on segment j -> j + 1 of P carried to Q's
// parameters by its distance along the segment; out keeps its incoming
// value when X lies outside the segment's box. P and Q indexed by point.
void UVINTERPSEG(const float (*P)[2], const float (*Q)[2], const int& j, const float* X, float* out);

// The loop-edge test shared with the trimming of intersection lines: the
// crossing (U, V) of segment A -> B with edge E1 -> E2, inside both and at
// least clearance from A and B.
bool segment_edge_crossing(const float* A, const float* B, const float* E1, const float* E2, float clearance,
                           float& U, float& V);

// The crossings of segment A -> B with loop l of loops (u, v pairs
// appended to out), each at least clearance from A and B. Where the
// segment passes through a vertex of the loop the crossing counts once;
// where it only touches the loop at a vertex it does not count.
struct ParamLoops;
void loop_crossings(const ParamLoops& loops, int l, const float* A, const float* B, float clearance,
                    std::vector<float>& out);

// Parameter loops entries first..last (1-based entry numbers of surface n)
// copied as u, v lists with cumulative ends; false when the loops lie
// outside the pools.
struct ParamLoops {
  std::vector<float> u, v;
  std::vector<int> ends;  // cumulative point count per loop
  std::vector<float> box;  // 6 floats per loop (z 0)
};
bool copy_param_loops(int n, int first, int last, ParamLoops& loops);
// The hole entries of surface n with N loop entries.
void hole_entries(int N, int& first, int& last);
