// Small 2-D geometry of the plane meshers: crossings of lines and
// segments, unit vectors and the distance from a point to a segment.
// Points and vectors are two consecutive floats.
#pragma once

// The crossing of the line through p1 along d1 with the line through p2
// along d2: status 1 when the directions are parallel (|det| below 1e-4);
// else status 0, (x, y) = p1 + s d1 and t the parameter on the second line.
void LINEXLINE2(const float* p1, const float* d1, const float* p2, const float* d2, float& x,
                float& y, float& s, float& t, int& status);
// The crossing of segment P1P2 with segment P3P4 (seg holds the four points,
// eight floats): status 1 when |det| is below 1e-12 or a parameter lies
// outside [-1e-6, 1.000001]; else status 0, s and t clamped to [0, 1] and
// (x, y) = P1 + s (P2 - P1).
void SEGXSEG2(const float* seg, float& x, float& y, float& s, float& t, int& status);
// Raises tolerance to at least 1e-6; when |v| reaches it v is normalised,
// status 1 and its length returned, else status -1, v unchanged and the
// squared length returned.
void UNITVEC2(float* v, int& status, float& length, float& tolerance);
// The distance from p to segment a-b and the foot parameter t: t below 1e-4
// counts as 0 (distance to a), above 0.9999 as 1 (distance to b); a segment
// shorter than 1e-4 gives t = 0 and the distance to a.
void PTSEGDIST2(const float* a, const float* b, const float* p, float& distance, float& t);
