// The intersection of two model surfaces as chains of points with their
// parameters on both surfaces, over the whole of both surfaces (trim loops
// are not looked at). Every argument by reference; point arrays are indexed
// by point number from 1.
#pragma once

#include "geometry/cell_pairs.h"

// The last point of each chain of the last SSINTERSECT (chain i holds points
// SSICHAINEND[i - 1] + 1 .. SSICHAINEND[i]; SSICHAINEND[0] is 0).
extern int SSICHAINEND[SSI_MAXLINES + 1];

// Intersects surfaces n1 and n2 (surface 1 over [umin, umax] x [vmin, vmax]
// only when window is 1): chains (0 when they do not meet), the points
// chain after chain in xyz (room for SSI_MAXPTS points), their (u, v) on
// surface 1 in uv1 and on surface 2 in uv2, and the point count. Surface
// numbers outside the table give message 102480, the same surface twice
// message 102478; then nothing is written.
void SSINTERSECT(const int& n1, const int& n2, float (*uv1)[2], float (*uv2)[2], int& chains, const float& umin,
                 const float& umax, const float& vmin, const float& vmax, const int& window, float (*xyz)[3],
                 int& count);
// SSINTERSECT over the whole of both surfaces into the caller's points.
void SURFSURFINT(const int& n1, const int& n2, float (*xyz)[3], int& count);
// Fewer points in the chains of out: points of little shape dropped
// (THINLINES over every chain).
void SSIREDUCE(SsiLines& out);
