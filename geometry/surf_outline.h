// The outline of a model surface and the curves laid onto a surface to cut
// it: the outer boundary as a point list, the runs of curve pieces that lie
// along a polyline dropped, and a 3-D polyline mapped onto a surface as its
// inside (u, v) pieces.
#pragma once

#include <array>
#include <vector>

using Pts3 = std::vector<std::array<float, 3>>;
using Pts2 = std::vector<std::array<float, 2>>;

// flag != 0: the points of the surface's first loop (model space); 0: its
// outer boundary in parameter space as (u, v, 0), from the range when it
// has no outer parameter loop.
void GETSURFBDY(const int& s, Pts3& pts, const int& flag);
// Drops from the pieces (points outp with (u, v) outuv, cumulative ends
// pieceend) the runs of points that lie within tol of the polyline pl
// (model space; tol 0 or less: 1/500 of the view width). kept: points
// left; ierr 1 when no piece is left.
void DROPNEARPTS(Pts3& outp, Pts2& outuv, std::vector<int>& pieceend, const Pts3& pl, const float& tol, int& kept,
                 int& ierr);
// The 3-D polyline pts mapped onto surface s as its inside (u, v) pieces,
// the runs along the surface's outline dropped: status 1 with uvout and
// pend, -1 on failure (no surfaces: bell and message 100161). a1, a2, a3
// replace the projection axes when frsw is 2.
void CUTCRVSURF(const int& s, const Pts3& pts, Pts2& uvout, std::vector<int>& pend, const float* a1,
                const float* a2, const float* a3, const int& frsw, int& status);
void CUTCRVUV(const int& s, const Pts3& pts, Pts2& uvout, std::vector<int>& pend, const float* a1, const float* a2,
              const float* a3, const int& frsw, int& status);
// The mean distance of a(i) and b(i), i = i1..i2 (from 1); 0 when i2 < i1.
void MEANPTDIST(const int& i1, const int& i2, const float (*a)[3], const float (*b)[3], float& mean);
