// Metric services on the current surface (CURSURF): the point and its two
// tangents, the unit normal, the first fundamental form E, F, G, the
// length of a parameter step measured with a form, and the length on the
// surface of a straight parameter segment by recursive bisection. The
// surface arguments are the model surface number (positive), the control
// net and, for a rational surface, the weights and binomial table. Errors
// are reported through the flag only (no messages).
#pragma once

#include "geometry/nurbs_eval.h"

void get_surf_point_and_tangents(const int& s, SurfNet net, SurfWeights w, BinTable bin, double u,
                                 double v, float* S, float* Su, float* Sv, int& err);
void get_unit_normal_from_tangents(const float* Su, const float* Sv, float* normal, int& err,
                                   double tol);
void get_metric_from_tangents(const float* Su, const float* Sv, float& E, float& F, float& G,
                              int& err);
void get_surf_metric(const int& s, SurfNet net, SurfWeights w, BinTable bin, double u, double v,
                     float& E, float& F, float& G, int& err);
void get_metric_length(double E, double F, double G, double u1, double v1, double u2, double v2,
                       float& length, int& flag);
void get_mean_metric_length(double E1, double F1, double G1, double E2, double F2, double G2,
                            double u1, double v1, double u2, double v2, float& length, int& flag);

constexpr int SURF_CURVE_PIECES = 500;
// start_ok / end_ok: 1 when (E1, F1, G1) / (E2, F2, G2) are valid forms at
// the two ends. tol: the half length below which a piece is not divided.
void get_surf_curve_length(const int& s, SurfNet net, SurfWeights w, BinTable bin, int start_ok,
                           int end_ok, double E1, double F1, double G1, double E2, double F2,
                           double G2, double u1, double v1, double u2, double v2, float& length,
                           double tol);
// Appends the pieces of A-B to pieces[0..capacity-1] (count in use).
void subdivide_surf_curve_length(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                 int start_ok, int end_ok, double E1, double F1, double G1,
                                 double E2, double F2, double G2, double u1, double v1, double u2,
                                 double v2, float* pieces, int capacity, int& count, int& depth,
                                 double tol);
