// Point and grid evaluation of tensor-product B-spline and NURBS surfaces
// in single precision: knots, control points, weights, basis values and
// sums are floats; parameter-knot differences are formed in double. The
// single-point evaluators keep their basis rows in fixed frames of 100
// values, so degrees above 99 are refused. Failures set err to 1 (0 on
// success) and print the lines named in the source.
#pragma once

#include "geometry/nurbs_eval.h"

// N[0..p]: the basis functions of span i at u. The silent form returns 0,
// 1 for a degree of 100 or more, 2 for a vanishing denominator.
int compute_bspl_basis_row(int i, double u, int p, const float* U, float* N);
void evaluate_bspl_basis_function(int i, double u, int p, const float* U, float* N, int& err);

void get_point_on_ibspl_surf(int n, int m, int p, int q, const float* U, const float* V, SurfNet net,
                             double u, double v, float* pt, int& err);
// A weight sum below 1e-8 in magnitude sets err without a message and
// leaves pt unchanged.
void get_point_on_nurbs_surf(int n, int m, int p, int q, const float* U, const float* V, SurfNet net,
                             SurfWeights w, double u, double v, float* pt, int& err);
// The point of the current surface (CURSURF), rational or not by its flag;
// err 1 when no surface is current or its tables are missing.
void get_point_on_surf(SurfNet net, SurfWeights w, double u, double v, float* pt, int& err);

// X[j][k], Y[j][k], Z[j][k] = the point at (uv[j], vv[k]); each u basis
// row is computed once.
void get_grid_points_for_ibspl_surf(int n, int m, int p, int q, const float* U, const float* V,
                                    SurfNet net, int nu, int nv, const float* uv, const float* vv,
                                    float** X, float** Y, float** Z, int& err);
void get_grid_points_for_nurbs_surf(int n, int m, int p, int q, const float* U, const float* V,
                                    SurfNet net, SurfWeights w, int nu, int nv, const float* uv,
                                    const float* vv, float** X, float** Y, float** Z, int& err);

// flag 1 and the length when the squared length reaches tol2 (v made
// unit); else flag -1, length = the squared length and v unchanged.
void normalize_3d_vector_sq(float* vec, float& length, int& flag, double tol2);
