#include "mesh/quadpaver/offset_point.h"

#include <algorithm>
#include <cmath>

#include "geometry/bdy_records.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/front3d/front3d_kit.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/quadpaver/front_links.h"
#include "model/store.h"

namespace {
constexpr double PI = 3.141592654;

struct Frame {
  float N[3], P[3], d[3], t[3];
};
struct Metric {
  double M[2][2], A[2][2], k;
};

double dist(const float* a, const float* b) {
  const double x = double(a[0]) - b[0], y = double(a[1]) - b[1], z = double(a[2]) - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

void eval_pave_surf_point(const PaveSurface& ps, double u, double v, float* p) {
  float su[3], sv[3];
  int err = 0;
  eval_cur_surf_derivs(ps.net, ps.weights, ps.bin, u, v, p, su, sv, err);
  if (err) SURFPTSUV(ps.surface, 1, float(u), float(v), -1, p);
}

bool eval_normal_and_metric(const PaveSurface& ps, double ub, double vb, double uo, double vo, float* N, float& E,
                            float& F, float& G) {
  for (int i = 1; i <= 10; ++i) {
    const double u = i < 10 ? ub + 0.1 * i * (uo - ub) : uo, v = i < 10 ? vb + 0.1 * i * (vo - vb) : vo;
    float p[3], su[3], sv[3];
    int err = 0;
    eval_cur_surf_derivs(ps.net, ps.weights, ps.bin, u, v, p, su, sv, err);
    if (err) continue;
    calc_unit_normal_from_derivs(su, sv, N, err, 0.002);
    if (err) continue;
    calc_first_fundamental_form(su, sv, E, F, G, err);
    if (!err) return true;
  }
  return false;
}

bool build_metric_transform(double E, double F, double G, double L, Metric& m) {
  const float det = float(E * G - F * F);
  if (det < 1e-8f) return false;
  const double s = std::sqrt(double(det)), tau = E + G + 2 * s;
  if (tau < 1e-8) return false;
  m.k = tau * s * L;
  if (m.k < 1e-8) return false;
  m.M[0][0] = E + s, m.M[0][1] = m.M[1][0] = F, m.M[1][1] = G + s;
  m.A[0][0] = G + s, m.A[0][1] = m.A[1][0] = -F, m.A[1][1] = E + s;
  return true;
}

double margin(float lo, float hi) { return std::clamp(std::fabs(double(hi) - lo) * 1e-4, double(1e-6f), 1e-3); }

bool search_offset_point_uv(const PaveSurface& ps, const Metric& m, const Frame& f, double D, double theta,
                            double ub, double vb, double uo, double vo, int side, float& u_out, float& v_out,
                            float* p_out) {
  const CurSurf& c = CURSURF;
  const double du_m = margin(c.umin, c.umax), dv_m = margin(c.vmin, c.vmax), mu = 2 * std::min(du_m, dv_m);
  const double Du = uo - ub, Dv = vo - vb;
  double alpha = theta, rho = D;
  bool may_shrink = true;
  for (int it = 0; it < 250; ++it) {
    const double phi = side > 0 ? alpha : -alpha;
    const double a = m.M[0][0] * Du + m.M[0][1] * Dv, b = m.M[1][0] * Du + m.M[1][1] * Dv;
    const double p = std::cos(phi) * a - std::sin(phi) * b, q = std::sin(phi) * a + std::cos(phi) * b;
    double u = ub + rho / m.k * (m.A[0][0] * p + m.A[0][1] * q);
    double v = vb + rho / m.k * (m.A[1][0] * p + m.A[1][1] * q);
    bool out = false;
    // Just outside the box by less than the margin: onto the box edge.
    auto fit = [&](double& x, double lo, double hi, double mg) {
      if (x < lo) {
        if (lo - x < mg) x = lo;
        else out = true;
      }
      if (x > hi) {
        if (x - hi < mg) x = hi;
        else out = true;
      }
    };
    fit(u, c.umin, c.umax, du_m), fit(v, c.vmin, c.vmax, dv_m);
    if (out) {
      if (!may_shrink || (ub - u) * (ub - u) + (vb - v) * (vb - v) < mu) return false;
      rho *= 0.7, may_shrink = false;
      continue;
    }
    may_shrink = true;
    float P[3];
    eval_pave_surf_point(ps, u, v, P);
    float w[3] = {P[0] - f.P[0], P[1] - f.P[1], P[2] - f.P[2]};
    const float wn = w[0] * f.N[0] + w[1] * f.N[1] + w[2] * f.N[2];
    if (std::fabs(wn) > 1e-8f)
      for (int k = 0; k < 3; ++k) w[k] -= wn * f.N[k];
    const double c1 = double(w[0]) * f.d[0] + double(w[1]) * f.d[1] + double(w[2]) * f.d[2];
    const double c2 = double(w[0]) * f.t[0] + double(w[1]) * f.t[1] + double(w[2]) * f.t[2];
    if (c2 < 1e-6) {
      const bool behind = side > 0 ? c1 < 0 : c1 > 0;
      if (behind && std::fabs(c1) > 1e-5) {
        alpha /= 2;
        continue;
      }
      return false;
    }
    double beta;
    if (std::fabs(c1) < 1e-4) beta = PI / 2;
    else if (side > 0) beta = c1 > 0 ? std::atan(c2 / c1) : PI - std::atan(c2 / -c1);
    else beta = c1 > 0 ? PI - std::atan(c2 / c1) : std::atan(c2 / -c1);
    if (beta < 1e-4 || beta > PI) return false;
    if (std::fabs(theta - beta) > 0.0174533) {
      alpha *= std::clamp(theta / beta, 0.5, 2.0);
      continue;
    }
    const double e = dist(P, f.P);
    if (e < 1e-6) {
      rho *= 2;
      continue;
    }
    const double r = D / e;
    if (std::fabs(r - 1) < 0.01 && std::fabs(D - e) < 0.1) {
      u_out = float(u), v_out = float(v);
      for (int k = 0; k < 3; ++k) p_out[k] = P[k];
      return true;
    }
    rho *= std::clamp(r, 0.5, 2.0);
  }
  return false;
}

void bisect_offset_distance(const PaveSurface& ps, const float* PB, double D, double fu, double fv, double nu,
                            double nv, float& u, float& v, float* P, int& level) {
  while (level <= 500) {
    ++level;
    const double mu = 0.5 * (fu + nu), mv = 0.5 * (fv + nv);
    u = float(mu), v = float(mv);
    eval_pave_surf_point(ps, mu, mv, P);
    const double e = dist(P, PB);
    if (std::fabs(e / D - 1) < 0.05) return;
    if (e > D) fu = mu, fv = mv;
    else nu = mu, nv = mv;
  }
}

bool fit_offset_distance(const PaveSurface& ps, double ub, double vb, const float* PB, double D, float& u, float& v,
                         float* P) {
  double e = dist(P, PB);
  if (e < 1e-5) return false;
  double r = D / e;
  float f = float(std::fabs(r - 1));
  if (f < 0.05f) return true;
  int level = 0;
  if (f > 0.3f && e > D) {
    bisect_offset_distance(ps, PB, D, u, v, ub, vb, u, v, P, level);
    return true;
  }
  const CurSurf& c = CURSURF;
  for (int it = 0; it < 500; ++it) {
    if (it > 0) {
      e = dist(P, PB);
      if (e < 1e-5) return true;
      r = D / e, f = float(std::fabs(r - 1));
      if (f < 0.05f) return true;
    }
    const bool far_start = f > 0.3f && e > D;
    const double un = ub + r * (u - ub), vn = vb + r * (v - vb);
    if (un < c.umin || un > c.umax || vn < c.vmin || vn > c.vmax) return true;
    u = float(un), v = float(vn);
    eval_pave_surf_point(ps, u, v, P);
    if (far_start) {
      bisect_offset_distance(ps, PB, D, u, v, ub, vb, u, v, P, level);
      return true;
    }
  }
  return true;
}

bool project_offset_point(const PaveSurface& ps, const Frame& f, double D, double theta, double ub, double vb,
                          int side, float& u, float& v, float* P) {
  const double c = side > 0 ? std::cos(theta) : -std::cos(theta), s = std::sin(theta);
  float Q[3];
  for (int k = 0; k < 3; ++k) Q[k] = float(f.P[k] + D * c * f.d[k] + D * s * f.t[k]);
  int st = 0;
  project_point_onto_surf(ps.surface, ps.net, ps.weights, ps.bin, Q, ub, vb, f.P, P, u, v, st);
  return fit_offset_distance(ps, ub, vb, f.P, D, u, v, P);
}

void offset_point(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, double D, double theta, int side,
                  float& u_out, float& v_out, float* point, int& ok) {
  ok = 0;
  if (!st || !en) return;
  const ElemNode* base = side > 0 ? st : en;
  const ElemNode* other = side > 0 ? en : st;
  Frame f;
  float E, F, G;
  if (base->normal_state == 1) {
    for (int k = 0; k < 3; ++k) f.N[k] = base->n[k];
    E = base->E, F = base->F, G = base->G;
  } else if (!eval_normal_and_metric(ps, base->u, base->v, other->u, other->v, f.N, E, F, G)) {
    return;
  }
  const float* PB = NODXYZ[base->node];
  for (int k = 0; k < 3; ++k) f.P[k] = PB[k], f.d[k] = NODXYZ[en->node][k] - NODXYZ[st->node][k];
  project_to_tangent_plane(f.N, f.d);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(f.d, len, flag, 1e-4f);
  if (flag != 1) return;
  f.t[0] = f.N[1] * f.d[2] - f.N[2] * f.d[1], f.t[1] = f.N[2] * f.d[0] - f.N[0] * f.d[2];
  f.t[2] = f.N[0] * f.d[1] - f.N[1] * f.d[0];
  normalize_3d_vector(f.t, len, flag, 1e-4f);
  if (flag != 1) return;
  float L = 0;
  const int other_ok = other->normal_state == 1 ? 1 : 0;
  get_surf_curve_length(ps.surface, ps.net, ps.weights, ps.bin, 1, other_ok, E, F, G, other->E, other->F, other->G,
                        base->u, base->v, other->u, other->v, L, double(float(0.33 * D)));
  if (L < 1e-4f) return;
  float u = 0, v = 0, P[3];
  Metric m;
  bool found = build_metric_transform(E, F, G, L, m) &&
               search_offset_point_uv(ps, m, f, D, theta, base->u, base->v, other->u, other->v, side, u, v, P);
  if (!found) found = project_offset_point(ps, f, D, theta, base->u, base->v, side, u, v, P);
  if (!found) return;
  u_out = u, v_out = v;
  for (int k = 0; k < 3; ++k) point[k] = P[k];
  ok = 1;
}
}  // namespace

void find_left_offset_point(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, double D, double theta,
                            float& u, float& v, float* point, int& ok) {
  offset_point(ps, st, en, D, theta, 1, u, v, point, ok);
}

void find_right_offset_point(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, double D, double theta,
                             float& u, float& v, float* point, int& ok) {
  offset_point(ps, st, en, D, theta, -1, u, v, point, ok);
}
