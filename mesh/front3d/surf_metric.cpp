#include "mesh/front3d/surf_metric.h"

#include <cmath>

#include "geometry/surface_points.h"
#include "model/kernel_utils.h"

void get_surf_point_and_tangents(const int& s, SurfNet net, SurfWeights w, BinTable bin, double u,
                                 double v, float* S, float* Su, float* Sv, int& err) {
  err = 0;
  if (s <= 0 || !net || (CURSURF.rational && (!w || !bin))) {
    err = 1;
    return;
  }
  float p[3], a[3], b[3];
  eval_cur_surf_derivs(net, w, bin, u, v, p, a, b, err);
  if (err) return;
  for (int c = 0; c < 3; ++c) {
    if (S) S[c] = p[c];
    if (Su) Su[c] = a[c];
    if (Sv) Sv[c] = b[c];
  }
}

void get_unit_normal_from_tangents(const float* Su, const float* Sv, float* normal, int& err,
                                   double tol) {
  err = 0;
  float a[3] = {Su[0], Su[1], Su[2]}, b[3] = {Sv[0], Sv[1], Sv[2]};
  float t = float(tol), len = 0;
  int flag = 0;
  UNITVECTOL(a, flag, len, t);
  if (flag < 0) {
    err = 1;
    return;
  }
  UNITVECTOL(b, flag, len, t);
  if (flag < 0) {
    err = 1;
    return;
  }
  CROSSPROD(a, b, normal);
  UNITVECTOL(normal, flag, len, t);
  if (flag < 0) err = 1;
}

void get_metric_from_tangents(const float* Su, const float* Sv, float& E, float& F, float& G,
                              int& err) {
  E = 1;
  F = 0;
  G = 1;
  err = 0;
  E = DOTPROD(Su, Su);
  if (E < 1e-9f) {
    err = 1;
    return;
  }
  G = DOTPROD(Sv, Sv);
  if (G < 1e-9f) {
    err = 1;
    return;
  }
  F = DOTPROD(Su, Sv);
}

void get_surf_metric(const int& s, SurfNet net, SurfWeights w, BinTable bin, double u, double v,
                     float& E, float& F, float& G, int& err) {
  E = 1;
  F = 0;
  G = 1;
  float Su[3], Sv[3];
  get_surf_point_and_tangents(s, net, w, bin, u, v, nullptr, Su, Sv, err);
  if (err) return;
  get_metric_from_tangents(Su, Sv, E, F, G, err);
}

namespace {

// E du^2 + 2 F du dv + G dv^2 with single-precision steps, each product
// rounded to single.
float metric_square(double E, double F, double G, double u1, double v1, double u2, double v2) {
  const float du = float(u2 - u1), dv = float(v2 - v1);
  const float a = float(2.0 * F * du * dv), b = float(E * du * du), c = float(G * dv * dv);
  return a + b + c;
}

float chord(const int& s, double ua, double va, double ub, double vb) {
  float pa[3], pb[3], d = 0;
  SURFPTSUV(s, 1, float(ua), float(va), -1, pa);
  SURFPTSUV(s, 1, float(ub), float(vb), -1, pb);
  DIST3D(pa, pb, d);
  return d;
}

}  // namespace

void get_metric_length(double E, double F, double G, double u1, double v1, double u2, double v2,
                       float& length, int& flag) {
  flag = 0;
  const float q = metric_square(E, F, G, u1, v1, u2, v2);
  if (q < 0) {
    flag = 1;
    length = 0;
    return;
  }
  length = std::sqrt(q);
}

void get_mean_metric_length(double E1, double F1, double G1, double E2, double F2, double G2,
                            double u1, double v1, double u2, double v2, float& length, int& flag) {
  length = 0;
  flag = 0;
  const float q1 = metric_square(E1, F1, G1, u1, v1, u2, v2);
  const float q2 = metric_square(E2, F2, G2, u1, v1, u2, v2);
  if (q1 < 0 || q2 < 0) {
    flag = 1;
    return;
  }
  length = 0.5f * (std::sqrt(q1) + std::sqrt(q2));
}

void subdivide_surf_curve_length(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                 int start_ok, int end_ok, double E1, double F1, double G1,
                                 double E2, double F2, double G2, double u1, double v1, double u2,
                                 double v2, float* pieces, int capacity, int& count, int& depth,
                                 double tol) {
  if (tol < 1e-4) return;
  ++depth;
  const float mu = float(u1 + u2) * 0.5f, mv = float(v1 + v2) * 0.5f;
  float E = 1, F = 0, G = 1;
  int err = 0;
  get_surf_metric(s, net, w, bin, mu, mv, E, F, G, err);
  if (err) {
    const float au = float(u1 + 0.3 * (mu - u1)), av = float(v1 + 0.3 * (mv - v1));
    get_surf_metric(s, net, w, bin, au, av, E, F, G, err);
  }
  if (err) {
    const float bu = float(mu + 0.3 * (u2 - mu)), bv = float(mv + 0.3 * (v2 - mv));
    get_surf_metric(s, net, w, bin, bu, bv, E, F, G, err);
  }
  if (err) {
    if (start_ok == 1) {
      E = float(E1), F = float(F1), G = float(G1);
    } else if (end_ok == 1) {
      E = float(E2), F = float(F2), G = float(G2);
    } else {
      if (count < capacity) pieces[count++] = chord(s, u1, v1, mu, mv) + chord(s, mu, mv, u2, v2);
      --depth;
      return;
    }
  }
  float first = 0, second = 0;
  int flag = 0;
  if (start_ok == 1)
    get_mean_metric_length(E1, F1, G1, E, F, G, u1, v1, mu, mv, first, flag);
  else
    get_metric_length(E, F, G, u1, v1, mu, mv, first, flag);
  if (flag) first = chord(s, u1, v1, mu, mv);
  if (end_ok == 1)
    get_mean_metric_length(E, F, G, E2, F2, G2, mu, mv, u2, v2, second, flag);
  else
    get_metric_length(E, F, G, mu, mv, u2, v2, second, flag);
  if (flag) second = chord(s, mu, mv, u2, v2);
  if (depth > 100 || (first < tol && second < tol)) {
    if (count < capacity) pieces[count++] = first + second;
  } else {
    subdivide_surf_curve_length(s, net, w, bin, start_ok, 0, E1, F1, G1, E, F, G, u1, v1, mu, mv,
                                pieces, capacity, count, depth, tol);
    subdivide_surf_curve_length(s, net, w, bin, 0, end_ok, E, F, G, E2, F2, G2, mu, mv, u2, v2,
                                pieces, capacity, count, depth, tol);
  }
  --depth;
}

void get_surf_curve_length(const int& s, SurfNet net, SurfWeights w, BinTable bin, int start_ok,
                           int end_ok, double E1, double F1, double G1, double E2, double F2,
                           double G2, double u1, double v1, double u2, double v2, float& length,
                           double tol) {
  float pieces[SURF_CURVE_PIECES];
  int count = 0, depth = 0;
  subdivide_surf_curve_length(s, net, w, bin, start_ok, end_ok, E1, F1, G1, E2, F2, G2, u1, v1, u2,
                              v2, pieces, SURF_CURVE_PIECES, count, depth, tol);
  if (count > 0) {
    length = 0;
    for (int i = 0; i < count; ++i) length += pieces[i];
    return;
  }
  const float mu = float(u1 + u2) * 0.5f, mv = float(v1 + v2) * 0.5f;
  length = chord(s, u1, v1, mu, mv) + chord(s, mu, mv, u2, v2);
}
