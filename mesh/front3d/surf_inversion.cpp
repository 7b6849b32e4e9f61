#include "mesh/front3d/surf_inversion.h"

#include <algorithm>
#include <cmath>

#include "geometry/surface_points.h"
#include "mesh/afront_candidates.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/surf_queries.h"
#include "model/kernel_utils.h"

void solve_surf_newton_step(const float* X, const float* S, const float* Su, const float* Sv,
                            float& du, float& dv, int& flag) {
  const float E = float(double(Su[0]) * Su[0] + double(Su[1]) * Su[1] + double(Su[2]) * Su[2]);
  const float G = float(double(Sv[0]) * Sv[0] + double(Sv[1]) * Sv[1] + double(Sv[2]) * Sv[2]);
  const float F = float(double(Su[0]) * Sv[0] + double(Su[1]) * Sv[1] + double(Su[2]) * Sv[2]);
  const float det = float(E * G) - float(F * F);
  if (std::fabs(det) < 1e-6f) {
    flag = 1;
    return;
  }
  const float d[3] = {X[0] - S[0], X[1] - S[1], X[2] - S[2]};
  const float A = DOTPROD(Su, d), B = DOTPROD(Sv, d);
  du = (G * A - F * B) / det;
  dv = (E * B - F * A) / det;
  flag = 0;
}

void is_surf_projection_converged(const float* X, const float* S, const float* Su, const float* Sv,
                                  double dist_tol, double angle_tol, int& result) {
  result = 0;
  float d[3] = {X[0] - S[0], X[1] - S[1], X[2] - S[2]};
  float a[3] = {Su[0], Su[1], Su[2]}, b[3] = {Sv[0], Sv[1], Sv[2]};
  float len = 0, tol = float(dist_tol), ttol = 1e-4f;
  int flag = 0;
  UNITVECTOL(d, flag, len, tol);
  if (flag < 0) {
    result = 1;
    return;
  }
  UNITVECTOL(a, flag, len, ttol);
  if (flag < 0) {
    result = 1;
    return;
  }
  UNITVECTOL(b, flag, len, ttol);
  if (flag < 0) {
    result = 1;
    return;
  }
  const double ca = double(a[0]) * d[0] + double(a[1]) * d[1] + double(a[2]) * d[2];
  const double cb = double(b[0]) * d[0] + double(b[1]) * d[1] + double(b[2]) * d[2];
  if (std::fabs(ca) < angle_tol && std::fabs(cb) < angle_tol) result = 1;
}

void is_surf_param_step_small(double u_old, double v_old, double u_new, double v_new,
                              const float* Su, const float* Sv, double tol, int& flag) {
  flag = 0;
  const float du = float(u_new - u_old), dv = float(v_new - v_old);
  const float st[3] = {Su[0] * du + Sv[0] * dv, Su[1] * du + Sv[1] * dv, Su[2] * du + Sv[2] * dv};
  if (std::sqrt(DOTPROD(st, st)) < tol) flag = 1;
}

int iterate_surf_projection(const int& s, SurfNet net, SurfWeights w, BinTable bin, const float* X,
                            double u0, double v0, const float* S0, float* S, float& u, float& v) {
  float cu = float(u0), cv = float(v0);
  float P[3] = {S0[0], S0[1], S0[2]};
  const CurSurf& c = CURSURF;
  for (int it = 0; it < 15; ++it) {
    float Su[3], Sv[3];
    int err = 0;
    get_surf_point_and_tangents(s, net, w, bin, cu, cv, P, Su, Sv, err);
    if (err) return 0;
    int done = 0;
    is_surf_projection_converged(X, P, Su, Sv, 0.004, 0.008, done);
    if (!done) {
      float du = 0, dv = 0;
      solve_surf_newton_step(X, P, Su, Sv, du, dv, err);
      if (err) return 0;
      const float nu = std::clamp(cu + du, c.umin, c.umax), nv = std::clamp(cv + dv, c.vmin, c.vmax);
      is_surf_param_step_small(cu, cv, nu, nv, Su, Sv, 0.001, done);
      if (!done) {
        cu = nu;
        cv = nv;
        continue;
      }
    }
    std::copy(P, P + 3, S);
    u = cu;
    v = cv;
    return 1;
  }
  return 0;
}

void project_point_onto_surf(const int& s, SurfNet net, SurfWeights w, BinTable bin, const float* X,
                             double u0, double v0, const float* S0, float* S, float& u, float& v,
                             int& status) {
  status = 0;
  if (iterate_surf_projection(s, net, w, bin, X, u0, v0, S0, S, u, v)) return;
  // The start is kept for a surface the closest-point search cannot read.
  u = float(u0);
  v = float(v0);
  SURFCLOSEPT(s, X, u, v);
  SURFPTSUV(s, 1, u, v, -1, S);
}

// The name the parameter-plane mesher uses for this projection.
void project_pt_to_surf(const int& s, SurfNet net, SurfWeights w, BinTable bin, const float* target,
                        const double& u0, const double& v0, const float* start, float* out, float& u,
                        float& v, int& status) {
  project_point_onto_surf(s, net, w, bin, target, u0, v0, start, out, u, v, status);
}
