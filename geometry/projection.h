// Projection of points onto the current surface (CURSURF) in single
// precision: start parameters from a 20 x 20 sampling, then a Newton
// iteration on the squared distance, with a closest-point grid search as
// the fallback.
#pragma once

#include "geometry/nurbs_eval.h"

struct SurfEval {
  int surf;  // model surface number (the current surface)
  SurfNet net;
  SurfWeights weights;  // rational surfaces only
  BinTable bin;         // rational surfaces only
};

// Null when s is not the current surface or the tables cannot be built.
SurfEval* create_surf_eval(int s);
void free_surf_eval(SurfEval* e);

// Projects p from the start (u, v): the nearest surface point and its
// parameters. When the iteration does not converge, the closest point of a
// grid search is taken. flag is set to 0.
void project_pt_on_surf(const SurfEval* e, const float* p, float u, float v, float* out_pt,
                        float& out_u, float& out_v, int& flag);
// Projects the n points (3 floats each) from their start parameters
// (u, v pairs); out_u and out_v start as copies of them. flag 1 when s < 1
// or the evaluation record cannot be built, else 0.
void project_pts_on_surf(int s, const float* pts, const float* start_uv, float* out_u,
                         float* out_v, float* out_pts, int n, int& flag);
// For each point the parameters of the nearest of 20 x 20 cell-centre
// samples of u_lo..u_hi x v_lo..v_hi. flag 1 when s < 1, the record cannot
// be built or a sample cannot be evaluated, else 0.
void sample_surf_start_params(int s, float u_lo, float u_hi, float v_lo, float v_hi,
                              const float* pts, float* out_u, float* out_v, int n, int& flag);
