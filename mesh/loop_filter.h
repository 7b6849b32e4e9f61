// The boundary-loop filter of mesh/loop_prep.h for callers that keep their
// loops 0-based in vectors, as the triangle meshers take them.
#pragma once

#include <vector>

// Filters every loop (nloop loops, cumulative ends, 0-based) and packs the
// arrays and the loop ends; seglen gets the kept segments' 3-D lengths and
// lends, per loop, the running count of them.
void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 std::vector<float>& seglen, std::vector<int>& lends);
