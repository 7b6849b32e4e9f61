#include "geometry/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "mesh/front3d/surf_inversion.h"

namespace {

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float len3(const float* a) { return std::sqrt(dot3(a, a)); }

void eval_derivs(const SurfEval* e, double u, double v, float* S, float* Su, float* Sv, int& flag) {
  if (!e || e->surf < 1) {
    flag = 1;
    return;
  }
  eval_cur_surf_derivs(e->net, e->weights, e->bin, u, v, S, Su, Sv, flag);
}

// Closest point by a grid over the trimmed range (3 samples per control
// point and direction, 10 to 40), refined by finer grids around the best
// sample. False when no sample can be evaluated.
bool grid_closest(const SurfEval* e, const float* p, float* best_pt, float& bu, float& bv) {
  const CurSurf& c = CURSURF;
  const int nu = std::clamp(3 * (c.n + 1), 10, 40), nv = std::clamp(3 * (c.m + 1), 10, 40);
  double u0 = c.umin, u1 = c.umax, v0 = c.vmin, v1 = c.vmax;
  float best = -1;
  for (int round = 0; round < 6; ++round) {
    const int ku = round == 0 ? nu : 8, kv = round == 0 ? nv : 8;
    const double hu = (u1 - u0) / (ku - 1), hv = (v1 - v0) / (kv - 1);
    for (int i = 0; i < ku; ++i)
      for (int j = 0; j < kv; ++j) {
        const double u = u0 + i * hu, v = v0 + j * hv;
        float S[3];
        int flag = 0;
        eval_derivs(e, u, v, S, nullptr, nullptr, flag);
        if (flag) continue;
        const float d[3] = {p[0] - S[0], p[1] - S[1], p[2] - S[2]};
        const float dd = len3(d);
        if (best < 0 || dd < best) {
          best = dd;
          bu = float(u);
          bv = float(v);
          std::copy(S, S + 3, best_pt);
        }
      }
    if (best < 0) return false;
    // The cells around the best sample.
    u0 = std::max(double(c.umin), bu - hu);
    u1 = std::min(double(c.umax), bu + hu);
    v0 = std::max(double(c.vmin), bv - hv);
    v1 = std::min(double(c.vmax), bv + hv);
  }
  return true;
}

}  // namespace

SurfEval* create_surf_eval(int s) {
  if (s < 1 || CURSURF.surf != s) return nullptr;
  auto* e = static_cast<SurfEval*>(std::calloc(1, sizeof(SurfEval)));
  if (!e) return nullptr;
  e->surf = s;
  int err = 0;
  if (CURSURF.rational) {
    if (allocate_memory_for_bin(1, &e->bin) != 0) {
      free_surf_eval(e);
      return nullptr;
    }
    compute_binomial_coefs(1, e->bin);
    input_nurbs_surface_weights(s, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &e->weights, err);
    if (err) {
      free_surf_eval(e);
      return nullptr;
    }
  }
  input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &e->net, err);
  if (err) {
    free_surf_eval(e);
    return nullptr;
  }
  return e;
}

void free_surf_eval(SurfEval* e) {
  if (!e) return;
  free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &e->weights);
  free_memory_for_bin(1, &e->bin);
  free_nurbs_surface_control(CURSURF.n, CURSURF.m, &e->net);
  std::free(e);
}

void project_pt_on_surf(const SurfEval* e, const float* p, float u, float v, float* out_pt,
                        float& out_u, float& out_v, int& flag) {
  flag = 0;
  if (e && e->surf >= 1) {
    float S0[3] = {0, 0, 0};
    if (iterate_surf_projection(e->surf, e->net, e->weights, e->bin, p, u, v, S0, out_pt, out_u, out_v))
      return;
  }
  // No convergence: the closest point of the grid search, with its
  // parameters.
  float pt[3], bu = 0, bv = 0;
  if (grid_closest(e, p, pt, bu, bv)) {
    std::copy(pt, pt + 3, out_pt);
    out_u = bu;
    out_v = bv;
  }
}

void project_pts_on_surf(int s, const float* pts, const float* start_uv, float* out_u,
                         float* out_v, float* out_pts, int n, int& flag) {
  for (int i = 0; i < n; ++i) {
    out_u[i] = start_uv[2 * i];
    out_v[i] = start_uv[2 * i + 1];
  }
  flag = 1;
  if (s < 1) return;
  SurfEval* e = create_surf_eval(s);
  if (!e) return;
  flag = 0;
  for (int i = 0; i < n; ++i) {
    int f = 0;
    project_pt_on_surf(e, pts + 3 * i, start_uv[2 * i], start_uv[2 * i + 1], out_pts + 3 * i,
                       out_u[i], out_v[i], f);
  }
  free_surf_eval(e);
}

void sample_surf_start_params(int s, float u_lo, float u_hi, float v_lo, float v_hi,
                              const float* pts, float* out_u, float* out_v, int n, int& flag) {
  flag = 1;
  if (s < 1) return;
  SurfEval* e = create_surf_eval(s);
  if (!e) return;
  constexpr int kGrid = 20;
  std::vector<float> su(kGrid * kGrid), sv(kGrid * kGrid), sp(3 * kGrid * kGrid);
  const float hu = (u_hi - u_lo) / kGrid, hv = (v_hi - v_lo) / kGrid;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const std::size_t k = std::size_t(i * kGrid + j);
      su[k] = u_lo + float(i) * hu + hu / 2;
      sv[k] = v_lo + float(j) * hv + hv / 2;
      int f = 0;
      eval_derivs(e, su[k], sv[k], &sp[3 * k], nullptr, nullptr, f);
      if (f) {
        free_surf_eval(e);
        return;
      }
    }
  for (int i = 0; i < n; ++i) {
    float best = 100000;
    for (std::size_t k = 0; k < su.size(); ++k) {
      const float d[3] = {pts[3 * i] - sp[3 * k], pts[3 * i + 1] - sp[3 * k + 1],
                          pts[3 * i + 2] - sp[3 * k + 2]};
      const float dd = len3(d);
      if (dd < best) {
        best = dd;
        out_u[i] = su[k];
        out_v[i] = sv[k];
      }
    }
  }
  free_surf_eval(e);
  flag = 0;
}
