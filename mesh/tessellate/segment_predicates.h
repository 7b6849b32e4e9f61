// Tests on segments and points in a plane: P1 = (x1, y1) and P2 = (x2, y2)
// end the first segment, Q1 = (x3, y3) and Q2 = (x4, y4) the second. Two
// points coincide when both coordinate differences are below 1e-5.
#pragma once

// 1 when the point lies strictly inside the segment's span (by more than
// tol) along the segment's longer axis; its offset across is not looked at.
int point_inside_segment_span(double x1, double y1, double x2, double y2, double px, double py, double tol);
// The distance of the point from the infinite line P1P2, or -1 for a
// degenerate line (squared length at most 1e-8).
float point_line_distance_2d(double x1, double y1, double x2, double y2, double px, double py);
// 1 when the segments cross: a crossing within the parameter window
// [-1e-4, 1.0001] on both away from coinciding end points, or a collinear
// overlap that is neither the same segment nor a shared end point.
int segments_cross_2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// As segments_cross_2d, but a crossing also needs one of its two
// parameters in [0.01, 0.99]: crossings near both segments' ends do not
// count.
int segments_cross_inside(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
