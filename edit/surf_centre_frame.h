// A point inside the trimmed domain of a surface near the centre of its
// parameter box, with a frame there (two unit directions in the surface and
// the normal along Su x Sv).
#pragma once

struct SurfParamLoops;

// The search of SURFCTRFRAME: a (u, v) inside the trimmed domain of the
// current surface n (its parameter loops given), false when the last
// fallback iso-line lies above the box (nothing found).
bool surf_inner_uv(int n, const SurfParamLoops& loops, float& u, float& v);

// For the current surface n and its parameter loops: u the centre of the
// trimmed box, or the middle of the first two crossings of the iso-line
// when the centre lies outside; v from the centre, stepped down by 1/20 of
// the box while the iso-line has fewer than two crossings (then once above
// the centre). point, a1, a2, a3 are written only when a point was found:
// the surface point, the unit u tangent, a3 x a1 and the unit normal.
void SURFCTRFRAME(const int& n, const SurfParamLoops& loops, const int& side, float* point, float* a1, float* a2,
                  float* a3);
