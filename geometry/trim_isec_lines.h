// Intersection lines cut to the trimmed areas of the two surfaces they lie
// on (TRIMISECLINES), and split where a segment passes over a hole of one
// surface (SPLITATHOLES). A line set: points xyz, cumulative line ends le
// (line l owns points le(l - 1) + 1 .. le(l), le(0) = 0), counts nl and np,
// and the parameter pair of every point on each surface (uv1, uv2). Arrays
// are indexed by point or line number (item 0 unused). room: the number of
// points (and of lines) the arrays hold; a result that would not fit is
// refused with the bell and message 102482 and the set is left as it was.
#pragma once

// Keeps the pieces of the lines inside the trimmed areas of surfaces n1
// and n2, ending and starting them at the trim loops. Surface 1's range is
// w0..w3 (u0, u1, v0, v1) when window is 1, else r1; surface 2's is r2.
// status 1, or 0 when a crossing point was inserted.
void TRIMISECLINES(const int& n1, const int& n2, int& nl, int* le, int& np, float (*xyz)[3], float (*uv1)[2],
                   float (*uv2)[2], const float* w, const float* r1, const float* r2, const int& window,
                   int& status, const int& room);

// Splits the lines where a segment (in uvown, the parameters on surface n)
// passes over a hole of surface n: the part between each pair of hole
// crossings disappears.
void SPLITATHOLES(const int& n, int& nl, int* le, int& np, float (*xyz)[3], float (*uvown)[2],
                  float (*uvother)[2], const int& room);
