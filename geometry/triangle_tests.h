// Point-in-triangle, ray-triangle, 2-D segment and 2-D polygon tests in
// double precision, with the fixed tolerances that make them agree: 1e-6
// for degenerate lengths and normals, 1e-7 for degenerate areas and
// denominators, 1e-8 for a degenerate 2-D triangle and the barycentric
// acceptance band -1e-5 .. 1.00001.
//
// Points are three doubles (2-D routines use x and y only). Barycentric
// weights w are the weights of the first, second and third corner.
#pragma once

struct DynArray;

// 0 and w = the weights of q's projection into the triangle; -1 when the
// triangle is degenerate.
int calc_dtri_bary(const double* p1, const double* p2, const double* p3, const double* q,
                   double* w);
// 0 when q projects into the triangle; -1 otherwise or when degenerate.
int is_dpt_in_dtri(const double* p1, const double* p2, const double* p3, const double* q);
// 0 and out = where the line from origin along dir meets the triangle (in
// front of or behind the origin); -1 when it misses, the triangle is
// degenerate or the line runs parallel to its plane (" verchial to ..." on
// standard output).
int intersect_dray_dtri(const double* p1, const double* p2, const double* p3, const double* dir,
                        const double* origin, double* out);
// Area of the triangle; the corner p1 is the second argument.
double calc_dtri_area(const double* p2, const double* p1, const double* p3);
// 0 and the 2-D weights of q in abc; -1 when |det| <= 1e-8.
int calc_2d_bary(const double* a, const double* b, const double* c, const double* q, double* w);
// 0 inside (weights within -1e-5 .. 1.00001), -1 outside, -2 degenerate;
// w is written in the first two cases.
int is_2d_pt_in_tri(const double* a, const double* b, const double* c, const double* q,
                    double* w);
// The same with the band -tol .. 1 + tol.
int is_2d_pt_in_tri_tol(const double* a, const double* b, const double* c, const double* q,
                        double* w, double tol);
// Weights of q from a triangle frame: corner o, edges e1 and e2, normal n
// and denominator k (with e1 = p3 - p1, e2 = p2 - p1, o = p1 and
// k = n·(e2 × e1) the weights of p1, p2, p3); -1 when |k| < 1e-7.
int calc_dtri_bary_frame(const double* o, const double* e1, const double* e2, const double* n,
                         double k, const double* q, double* w);
// The ray from origin along dir through the triangle of the frame: 0 when
// every weight lies within lo .. hi, -1 otherwise or when parallel.
int intersect_dray_dtri_frame(const double* o, const double* e1, const double* e2,
                              const double* n, double k, const double* dir, const double* origin,
                              double* out, double* w, double lo, double hi);
// 0 and one common point of the 2-D segments a-b and c-d; -1 when they do
// not meet.
int intersect_2d_segs(const double* a, const double* b, const double* c, const double* d,
                      double& x, double& y);
// Orientation of a 2-D polygon (the shoelace sum closed by the term of the
// last and the first point): 1 counter-clockwise, 0 clockwise, -1
// degenerate (|sum| <= 1e-7).
int calc_2d_poly_orient(const double* x, const double* y, int n);
int calc_2d_poly_orient_dyn(const DynArray* x, const DynArray* y, int n);
// Cosine of the 2-D angle at v between v->a and v->b, within -1 .. 1;
// -1.0 when the product of the two lengths is below 1e-6.
double calc_2d_corner_cos(const double* a, const double* v, const double* b);
// 0 when the closed ring (last point = first, n >= 3) is convex in either
// orientation; -1 when a corner turns the wrong way.
int is_2d_poly_convex(const double* x, const double* y, int n);
