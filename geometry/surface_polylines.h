// The polyline buffer that the 3-D viewer export and the die-face line
// code read, and the surface sampled into it. Every argument by reference.
#pragma once

#include <functional>

// Polylines of 3-float points: POLYBUFENDS(k) the cumulative point count at
// the end of polyline k (1-based); at most POLYBUFCAP points.
constexpr int POLYBUFCAP = 1000000;
struct PolyBuffer {
  int npts = 0;
  int nlines = 0;
  int* ends = nullptr;    // item k: the end of polyline k (item 0 is 0)
  float* pts = nullptr;   // point k at pts + 3 (k - 1)
  int dropped = 0;        // polylines refused since the last reset (buffer full)
};
extern PolyBuffer POLYBUF;

// Point and polyline counts to 0.
void POLYBUFRESET();
// Appends points first..last (1-based) of a 3-float array as one polyline;
// nothing at all when the buffer would then hold more than POLYBUFCAP points:
// the first refused polyline after a reset prints message 102590, and
// POLYBUF.dropped counts them so the reader knows the buffer is short.
void POLYBUFADD(const float* points, const int& first, const int& last);

// Empties POLYBUF and fills it with surface n: |mode| 1 its model-space
// boundary loops; 2 loops and iso lines; 3 iso lines; k >= 4 only the
// (k - 3)-th model-space loop.
void SURFTOPOLY(const int& n, const int& mode);

// The iso lines of untrimmed surface n (current) on a grid of gu x gv
// intervals appended to POLYBUF, one polyline each.
void ISOTOPOLY(const int& n, int gu, int gv);

// Calls piece_fn with each inside piece of the clipped iso lines of trimmed
// surface n (the current surface), kept in fixed scratch tables and never
// drawn, by the twin `variant` of DRAWTRIMISO (TrimIsoVariant); status as
// it gives it.
void trim_iso_pieces(int n, int variant, const std::function<void(const float* points, int count)>& piece_fn,
                     int& status);
