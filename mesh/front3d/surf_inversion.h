// The point of the current surface nearest to a 3-D point from a close
// start: a Newton iteration on (u, v) inside the trimmed parameter range,
// with the closest-point grid search as the fallback.
#pragma once

#include "geometry/nurbs_eval.h"

// Always yields a point: S, u, v of the foot point. status is set to 0.
void project_point_onto_surf(const int& s, SurfNet net, SurfWeights w, BinTable bin, const float* X,
                             double u0, double v0, const float* S0, float* S, float& u, float& v,
                             int& status);
// The Newton iteration alone (at most 15 steps, clamped to the trimmed
// range): 1 when it finished with S, u, v; 0 when an evaluation failed,
// the tangents were parallel or it did not converge (outputs untouched).
int iterate_surf_projection(const int& s, SurfNet net, SurfWeights w, BinTable bin, const float* X,
                            double u0, double v0, const float* S0, float* S, float& u, float& v);
// flag 1 when the tangents are (nearly) parallel, else 0 and the step.
void solve_surf_newton_step(const float* X, const float* S, const float* Su, const float* Sv,
                            float& du, float& dv, int& flag);
void is_surf_projection_converged(const float* X, const float* S, const float* Su, const float* Sv,
                                  double dist_tol, double angle_tol, int& result);
void is_surf_param_step_small(double u_old, double v_old, double u_new, double v_new,
                              const float* Su, const float* Sv, double tol, int& flag);
