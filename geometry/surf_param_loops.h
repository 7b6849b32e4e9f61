// The parameter-space trim loops of a model surface as work lists for the
// trimmed-region tests of the surface services: u and v lists with the
// cumulative end of each loop, sized to the data.
#pragma once

#include <vector>

struct SurfParamLoops {
  std::vector<float> u, v;  // the loop points, loop after loop
  std::vector<int> ends;    // cumulative end (count) of each loop
  int outer = 0;            // 1 when the first loop is the outer boundary
  int nloop() const { return int(ends.size()); }
};

// Fills the lists with the parameter-space loop entries of surface s: the
// second half of its entries (n/2 + 1..n for an even count n, (n + 1)/2 +
// 1..n for an odd one). outer = 1 for an even count. Empty lists for a
// surface outside the table or without parameter loops (SURFREC word 10
// below 1).
void load_param_loops(int s, SurfParamLoops& loops);
// First and last SLPXYZ index of the points of loop entry e (from 1) of
// surface s; first > last for an empty entry.
void loop_entry_span(int s, int e, int& first, int& last);
// 1 when (u, v) lies inside the crossing intervals of the iso line v with
// the loops (clamped to lo..hi; the range ends added when outer is 0),
// 0 outside, -1 when the iso line has more crossings than the crossing
// test takes.
int param_point_inside(const SurfParamLoops& loops, float lo, float hi, float u, float v);
