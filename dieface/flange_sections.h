// Services of flange unfolding used by the plane sections of surfaces.
// Every argument by reference; points are 3 floats.
#pragma once

// flag 1 with the hit point when segment a-b crosses the plane through p
// with normal n (within tol), else 0.
void intersect_segment_with_plane(const float* a, const float* b, const float* p, const float* n, float* hit,
                                  const float& tol, int& flag);
// result 1 when the section segment seg (two points) is kept; in1, in2 the
// caller's two further inputs.
void test_section_segment(const float* seg, const float* p, const float& in1, const float& in2, int& result);
// The segments of pts (pairs 2k - 1, 2k from point 1, count points) ordered
// into one polyline by nearest ends; count becomes its point count.
void chain_segments_by_nearest_ends(float (*pts)[3], int& count);
