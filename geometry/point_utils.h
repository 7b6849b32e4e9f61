// Small routines on 3-float points and vectors (a few on 3-double points):
// distances, angles, cross products, conversion into and out of a local
// system, polyline point reduction, tests of a screen point against the
// screen projection of a face, segment-against-rectangle tests, and two
// adjustments of the view window.
//
// 2-D screen points are two floats in view-window units (coordinates along
// the screen X and Y axes of VIEWAXES); a screen rectangle is four floats
// xmin, ymin, xmax, ymax.
#pragma once

float calc_pt_distance(const float* a, const float* b);
double calc_dpt_distance(const double* a, const double* b);
void copy_pt(float* dst, const float* src);
// Divides v by its length in place and returns the length; v must not be 0.
float normalize_vec(float* v);
void calc_cross_product(const float* a, const float* b, float* out);
// Distance from p to the line through a and b (|p - a| when |b - a| < 1e-4).
float calc_pt_line_distance(const float* p, const float* a, const float* b);
double calc_dpt_line_distance(const double* p, const double* a, const double* b);
// Distance from p to the segment ab.
float calc_pt_to_seg_distance(const float* a, const float* b, const float* p);
// Angle between a and b in degrees; both are normalised in place. The
// cosine is clamped to [-1, 1] so rounding never gives NaN.
double calc_dvec_angle_deg(double* a, double* b);
// Turning angle at b in the x-y plane, in degrees (0 straight on).
double calc_turn_angle_2d(const float* a, const float* b, const float* c);
// Distance in the view plane between screen point s and the projection of p.
float calc_screen_distance(const float* s, const float* p);
// Coordinate of p along the viewing axis.
float calc_view_depth(const float* p);
// 1 when s lies inside the screen projection of the polygon of n (<= 4)
// model points, else 0.
int is_pt_in_projected_face(const float* s, int n, const float* pts);
// Crossing test of s against the polygon of n 2-D points with bounding
// rectangle rect (xmin, ymin, xmax, ymax): 1 inside, 0 outside.
int test_pt_in_polygon_2d(const float* s, const float* pts, int n, const float* rect);
// Index of the first vertex from start (forward when direction > 0, else
// backward, with wrap-around) whose y differs from level by more than 1e-6;
// -1 when none.
int find_vertex_off_level(int direction, float level, const float* pts, int n, int start);
// 1 when the segment meets the rectangle, -1 when it lies wholly outside.
int seg_meets_rect(const float* p0, const float* p1, const float* rect);
// 1 when both ends lie inside the rectangle (borders included), else -1.
int seg_inside_rect(const float* p0, const float* p1, const float* rect);
float min_of_four(float a, float b, float c, float d);
float max_of_four(float a, float b, float c, float d);
// Conversion through TRANSLCS: local to global (mode 2), global to local
// (mode 1). Returns 0.
int local_to_global_pt(float* p, const float* xdir, const float* ydir, const float* zdir,
                       const float* origin);
int global_to_local_pt(float* p, const float* xdir, const float* ydir, const float* zdir,
                       const float* origin);
// The part index of element e from its code; -1 for an index outside 1..NELEM.
int get_elem_part_index(int e);
// Drops the points whose omission keeps every dropped point within tol of
// the chord; first and last points stay. Returns the new count (0 for
// n <= 0; n unchanged when the work array cannot be had).
int reduce_polyline_pts(int n, float* pts, double tol);
int reduce_polyline_pts_f(int& n, float* pts, const float& tol);
// Fits the model into the view and widens the window by a quarter of its
// size on every side, then redraws.
void fit_view_with_margin();
// Makes the view window's proportions those of the graphics window; returns
// minus the amount added on each side of the widened range.
float match_view_aspect();
