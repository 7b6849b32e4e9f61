// Services of flange unfolding used by the plane sections of surfaces.
// Every argument by reference; points are 3 floats.
#pragma once

#include <array>
#include <vector>

// flag 1 with the hit point when segment a-b crosses the plane through p
// with normal n (within tol; an end within tol is a hit), 0 when both ends
// lie beyond tol on one side, -1 when the whole segment lies in the plane.
void intersect_segment_with_plane(const float* a, const float* b, const float* p, const float* n, float* hit,
                                  const float& tol, int& flag);
// result 1 when the section segment seg (two points) is kept; in1, in2 the
// caller's two further inputs.
void test_section_segment(const float* seg, const float* p, const float& in1, const float& in2, int& result);
// The segments of pts (pairs 2k - 1, 2k from point 1, count points) ordered
// into one polyline by nearest ends; count becomes its point count.
void chain_segments_by_nearest_ends(float (*pts)[3], int& count);
// The segments chained into polylines where their ends meet within tol,
// each segment used once; a polyline runs through its first segment.
std::vector<std::vector<std::array<float, 3>>> chain_segments_by_joined_ends(
    const std::vector<std::array<std::array<float, 3>, 2>>& segs, float tol);
