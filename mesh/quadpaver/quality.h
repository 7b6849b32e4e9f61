// Element quality measures of the quad paver: a value in 0..1, a shape
// term (1 for an equilateral triangle or a quad with four equal corners)
// times a size term (1 when every edge is h long); -1 for a quad folded
// against the surface normal.
#pragma once

float calc_triangle_quality(const float* a, const float* b, const float* t, double h);
// Corners p1..p4 in order; with orient 1 a corner turning against the unit
// normal n gives -1.
float calc_quad_quality(const float* p1, const float* p2, const float* p3, const float* p4, const float* n,
                        int orient, double h);
// The same, and the longest edge once the corners passed (else untouched).
float calc_quad_quality_and_longest_edge(const float* p1, const float* p2, const float* p3, const float* p4,
                                         const float* n, int orient, double h, float& longest);
