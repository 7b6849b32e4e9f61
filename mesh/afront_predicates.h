// Planar geometric predicates of the meshers: point-to-segment and
// point-to-line distances, point within a segment or a triangle, box
// tests, projection onto a plane, and the segment crossing test with its
// explicit tolerances. No state, no allocation; only
// calc_pt_line_distance_2d prints (one line for coincident points).
#pragma once

// Length of a 2-float vector.
float calc_vec2_length(const float* v);

// Distance from P to the segment AB (3-float points); A and B closer than
// 1e-4 give the distance to A.
float calc_pt_seg_distance(const float* p, const float* a, const float* b);
// Replaces P by its projection onto the plane through O with unit normal N.
void project_pt_onto_plane(const float* o, const float* n, float* p);

// Distance of (px, py) from the line through the two points, or -1 (after
// printing "Input data error") when they are not farther apart than tol.
float calc_pt_line_distance_2d(double x1, double y1, double x2, double y2, double px, double py,
                               double tol);
// 1 when (px, py) lies between the segment's ends by more than tol along
// the segment's dominant axis (a tie uses y), else 0.
int is_pt_within_seg(double x1, double y1, double x2, double y2, double px, double py, double tol);
int is_pt_not_within_seg(double px, double py, double x1, double y1, double x2, double y2,
                         double tol);
// 1 when Q lies strictly inside ABC (either turn), else 0.
int is_pt_in_triangle(double qx, double qy, double ax, double ay, double bx, double by, double cx,
                      double cy);
// box = {umin, umax, vmin, vmax}; 1e-4 margin.
int is_pt_in_box(double u, double v, const float* box);
float calc_dist_to_range_end(double hi, double lo, double x);
// 1 when the box of segment (x3, y3)-(x4, y4) meets the box grown by tol;
// dx = x3 - x4, dy = y3 - y4.
int seg_box_overlap_2d(double xlo, double xhi, double ylo, double yhi, double dx, double dy,
                       double x3, double y3, double x4, double y4, double tol);
// 1 when p1p2 and p3p4 cross or overlap; dx1 = x2 - x1, dy1 = y2 - y1,
// dx2 = x3 - x4, dy2 = y3 - y4. Ends within tol_end coincide; lines with
// |f| below tol_f count as parallel; tol_t is the overshoot allowed.
int check_seg_intersection(double dx1, double dy1, double dx2, double dy2, double x1, double y1,
                           double x2, double y2, double x3, double y3, double x4, double y4,
                           int debug, double tol_f, double tol_end, double tol_t);
// The same after a box test (margin 0.001), with tolerances 1e-5, 1e-5, 1e-4.
int check_seg_intersection_boxed(double x1, double y1, double x2, double y2, double x3, double y3,
                                 double x4, double y4, int debug);
