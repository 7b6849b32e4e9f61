// Small routines on 2-float points: distance, equality within a
// tolerance, line and segment intersections, and a perpendicular.
#pragma once

float calc_pt2_distance(const float* a, const float* b);
// 1 when both coordinates differ by at most tol, else 0.
int pt2_equal_tol(const float* a, const float* b, float tol);
// The intersection of the lines p0 + s d0 and p1 + t d1: ok 1 and out, or
// ok 0 when |d0 x d1| <= 1e-4.
void intersect_lines2(const float* p0, const float* d0, const float* p1, const float* d1, float* out, int& ok);
// 1 with the point where the line through r and s crosses the segment pq,
// else 0.
int intersect_seg_line2(const float* p, const float* q, const float* r, const float* s, float* out);
// out1 = q; out2 = q + (a - q) turned by +90 degrees.
void perp_pt2(const float* q, const float* a, float* out1, float* out2);
