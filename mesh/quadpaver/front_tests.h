// The plane tests of the paver's front checks: segment crossings with
// tolerances, a strict point-in-triangle test and point-to-segment
// distances. Coordinates are passed as doubles and compared in single
// precision.
#pragma once

// d1 = Q - P, d2 = R - S (the second segment reversed): 1 when P-Q and
// R-S cross or overlap; segments meeting at a shared end do not, nor does
// the same segment, nor a longer collinear segment holding all of P-Q.
int segments_intersect_2d(const double* d1, const double* d2, const double* P, const double* Q, const double* R,
                          const double* S, double parallel_tol, double coincide_tol, double param_tol);
// Two collinear segments from a shared end: 1 when they overlap, 0 when
// they point away from each other.
int overlap_at_shared_end(const double* shared, const double* far1, const double* far2, double tol);
// 1 when p lies strictly inside the triangle a, b, t (on an edge: 0).
int point_strictly_in_triangle_2d(const double* p, const double* a, const double* b, const double* t);
float dist_point_to_segment_2d(const double* p, const double* a, const double* b);
float dist_point_to_segment_3d(const float* p, const float* a, const float* b);
