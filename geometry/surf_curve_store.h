// The curves-on-surfaces store: polylines on model surfaces, every point
// held as (u, v) and as (x, y, z), and the chaining of its curves into
// closed loops. Every argument by reference; arrays address their item 1.
#pragma once

constexpr int SCRV_CURVES = 1000;
constexpr int SCRV_POINTS = 10000;
extern int NSCRV, NSCRVPT, MAXSCRV, MAXSCRVPT;
extern float SCRVUV[SCRV_POINTS][2];
extern float SCRVXYZ[SCRV_POINTS][3];
// Per curve: its surface and the index of its last point.
extern int SCRVREC[SCRV_CURVES][2];

// Empties the store and sets its capacities to 1000 curves and 10,000
// points.
void reset_surf_curve_store();
// First and last store point of curve k (first > last when empty).
void scrv_span(int k, int& first, int& last);

// Appends store curve k to the chain (npt points xyz, uv; nloop closed
// loops ending at loopend): flag 1 copies it unchanged as the start of a
// chain; otherwise the nearer end of the curve joins the chain end or the
// open loop's start. flag becomes 2 when the open loop has closed (its end
// within 0.5 of its start), else 0.
void CHAINSCRV(const int& k, int& nloop, int& npt, float (*xyz)[3], float (*uv)[2], int* loopend, int& flag);
