// Points and vectors of three doubles (x, y, z): arithmetic, lengths,
// projections, closest points and plane intersections.
//
// Two families: the dpt_ routines accept null pointers (and then do nothing
// or return 0); the others require valid pointers and report degenerate
// geometry through a result of -1.
#pragma once

// Null-tolerant point family.
int dpt_within_dist(const double* a, const double* b, double d);  // 1 when |a - b| <= d
double dpt_distance(const double* a, const double* b);
double dpt_length_sq(const double* v);
int dpt_unitize(double* v);  // 1 done; 0 (v kept) when |v| <= 1e-16
void dpt_scale(double* v, double s);
void dpt_sub(double* a, const double* b);  // a -= b
void dpt_add(double* a, const double* b);  // a += b
double dpt_dot(const double* a, const double* b);
void dpt_cross(double* out, const double* a, const double* b);

// Vector family.
double calc_xyz_distance(double x1, double y1, double z1, double x2, double y2, double z2);
void calc_dvec_cross(const double* a, const double* b, double* out);
double calc_dvec_dot(const double* a, const double* b);
// (p2 - p1) x (p3 - p1), not normalised.
void calc_dtri_normal(const double* p1, const double* p2, const double* p3, double* out);
int normalize_dvec(double* v);  // 0; -1 (v kept) when |v| < 1e-6
double calc_dvec_length(const double* v);
// Foot of the perpendicular from p on the line through q with the unit
// direction dir (dir is not normalised here).
void project_dpt_onto_line(const double* p, const double* dir, const double* q, double* out);
// The same; t = |(p - q) . dir|.
void project_dpt_onto_line_dist(const double* p, const double* dir, const double* q, double* out,
                                double& t);
// 0 and out = cosine of the angle of a and b; -1 (out kept) when
// |a| |b| < 1e-7.
int calc_dvec_cos(const double* a, const double* b, double& out);
// Closest point of the line through a and b to p. For |b - a|^2 < 1e-5 only
// dist (= |p - a|) is written. Always 0.
int find_closest_dpt_on_line(const double* a, const double* b, const double* p, double* foot,
                             double& dist);
// Closest point of the segment a-b to p: feet within 1e-5 of an end (in
// segment units) snap to it; -1 (nothing written) when the foot lies
// farther outside. For |b - a|^2 < 1e-7 only dist (= |p - a|) is written.
int find_closest_dpt_on_seg(const double* a, const double* b, const double* p, double* foot,
                            double& dist);
// Where the segment a-b meets the plane through q with normal n: 0, or -1
// when it does not (a segment lying in the plane gives a).
int intersect_dseg_plane(const double* a, const double* b, const double* q, const double* n,
                         double* out);
// Where the line through p with direction dir meets the plane through q
// with normal n: 0, or -1 when parallel or dir is too short. dir is
// normalised in place.
int intersect_dline_plane(const double* p, double* dir, const double* q, const double* n,
                          double* out);
