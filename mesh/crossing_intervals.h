// Position of a value among the sorted crossings of an iso line with trim
// loops (the small interval test of the mesh drivers). Every argument by
// reference; cross addresses its item 1.
#pragma once

// flag 1 when x equals one of the n sorted crossing values (within 5e-4)
// or lies inside their intervals (an odd number of crossings below it),
// else 0 (also 0 for n below 1).
void INSIDEINTVL(const float& x, const float* cross, const int& n, int& flag);

// The nearest segment of the (u, v) polyline uv (pairs) first..last to p:
// j the index of the segment's first point, t the fraction on it (below
// 1e-4 counts as 0, above 0.9999 as 1, the distance then to that end);
// segments shorter than 1e-4 count by their start; only a strictly smaller
// distance replaces the best (from 100000). j = 1, t = 0 with fewer than
// two points.
void NEARSEG2D(const float (*uv)[2], const int& first, const int& last, const float* p, int& j, float& t);
// The same for a model-space polyline in view-plane coordinates against
// the pick (x, y); j = first when first < 1 or first >= last.
void NEARSEGVIEW(const float (*xyz)[3], const int& first, const int& last, const float& x, const float& y, int& j,
                 float& t);
