// The filter the triangle meshers take their boundary loops through: points
// too close to the last kept point are dropped, the loops packed, and the
// 3-D length of every kept segment recorded for the meshers.
#pragma once

#include <vector>

// Filters the points first..last (0-based, inclusive) of one loop in place:
// the first point stays; a later point stays when it is at least 0.0025
// from the last kept point in space and, when planar is not 1, at least
// 0.0003 from it in (u, v). Each kept point's distance is appended to
// seglen; last becomes the index of the last kept point.
void FILTER_AND_CALCULATE_DISTANCES(const int& planar, int* nodes, const int& first, int& last, float* u, float* v,
                                    std::vector<float>& seglen);
// Filters every loop (nloop loops, cumulative ends) and packs the arrays and
// the loop ends; seglen gets the kept segments' lengths and lends, per
// loop, the running count of them.
void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 std::vector<float>& seglen, std::vector<int>& lends);
