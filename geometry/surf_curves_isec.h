// Intersection curves of two surfaces in the curves-on-surfaces store
// (geometry/surf_curves.h): each chain stored once on each surface, the
// curves on the first surface first. Every argument by reference. ierr 0
// done without new curves, 100 curves added (SSCRVSEL, SSCRVPAIR; SSCRVPICK
// answers 0), 1 failed or cancelled.
#pragma once

// The second surface picked at the last pick position.
void SSCRVPICK(const int& isurf, int& isurf2, int& ierr);
// The second surface chosen in the surface selection dialog.
void SSCRVSEL(const int& isurf, int& isurf2, int& ierr);
// The second surface given; isout receives it.
void SSCRVPAIR(const int& isurf, const int& isurf2, int& isout, int& ierr);
// The intersection chains of s1 and s2 appended after nc chains and np
// points of xyz (3 floats a point) and ends (last point of each chain),
// their (u, v) on s1 and s2 in uv1, uv2 (the first new point at item 1);
// nc, np advanced. Nothing is written (the counts stay) when the chains
// would pass maxp points (room 0) or maxc chains (room -1); else room 1.
// window 1 searches only [u0, u1] x [v0, v1] of s1.
void SURFXSURF(const int& s1, const int& s2, float (*xyz)[3], int* ends, float (*uv1)[2], float (*uv2)[2],
               int& nc, int& np, const int& maxc, const int& maxp, int& room, const int& window = 0,
               const float& u0 = 0.0f, const float& u1 = 0.0f, const float& v0 = 0.0f, const float& v1 = 0.0f);
// Appends curve k of the store to the caller's chain (points xyz, uv and
// loop ends indexed by number from 1; flag 1: a new chain,
// copied as it is); flag becomes 2 when the open loop closed (its end within
// 0.5 of its start), else 0.
void CHAINSCRV(const int& k, int& nloop, int& npt, float (*xyz)[3], float (*uv)[2], int* loopend, int& flag);
// The simpler variant: the nearer curve end joins the chain end; the loop
// closes within 0.01.
void CHAINSCRV2(const int& k, int& nloop, int& npt, float (*xyz)[3], float (*uv)[2], int* loopend, int& flag);
