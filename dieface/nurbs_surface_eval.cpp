#include "dieface/nurbs_surface_eval.h"

#include <cstdlib>

#include "dieface/nurbs_records.h"
#include "geometry/bspline_curve.h"
#include "model/surfaces.h"

namespace {

constexpr int kMaxDegree = BASIS_MAX_DEGREE;

// Span index i with U[i] <= t < U[i + 1] inside U[p] .. U[n] (n the
// number of control points), the last non-empty span at the end.
int find_span(const double* U, int n, int p, double t) {
  if (t >= U[n]) {
    int i = n - 1;
    while (i > p && U[i] >= U[n]) --i;
    return i;
  }
  int lo = p, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (t < U[mid]) hi = mid;
    else lo = mid;
  }
  return lo;
}

// Clamps t onto U[p] .. U[n] within the end tolerance; false outside.
bool in_knot_range(const double* U, int n, int p, double& t) {
  const double lo = U[p], hi = U[n];
  if (!(lo < hi) || t < lo - 1e-6 || t > hi + 1e-6) return false;
  if (t < lo) t = lo;
  if (t > hi) t = hi;
  return true;
}

}  // namespace

int eval_nurbs_surf_pt(const NurbsSurface* s, double u, double v, double* xyz) {
  if (!s || !xyz || !s->knots_u || !s->knots_v || !s->ctrl_x || !s->ctrl_y || !s->ctrl_z) return -1;
  const int nu = s->num_u, nv = s->num_v, pu = s->degree_u, pv = s->degree_v;
  if (pu < 1 || pv < 1 || pu > kMaxDegree || pv > kMaxDegree || nu <= pu || nv <= pv) return -1;
  if (!s->polynomial && !s->weights) return -1;
  if (!in_knot_range(s->knots_u, nu, pu, u) || !in_knot_range(s->knots_v, nv, pv, v)) return -1;
  const int iu = find_span(s->knots_u, nu, pu, u), iv = find_span(s->knots_v, nv, pv, v);
  double Nu[kMaxDegree + 1], Nv[kMaxDegree + 1];
  basis_funs(iu, u, pu, s->knots_u, Nu);
  basis_funs(iv, v, pv, s->knots_v, Nv);
  double x = 0, y = 0, z = 0, w = 0;
  for (int a = 0; a <= pu; ++a) {
    const int i = iu - pu + a;
    for (int b = 0; b <= pv; ++b) {
      const int k = i * nv + (iv - pv + b);
      const double f = Nu[a] * Nv[b] * (s->polynomial ? 1.0 : s->weights[k]);
      x += f * s->ctrl_x[k];
      y += f * s->ctrl_y[k];
      z += f * s->ctrl_z[k];
      w += f;
    }
  }
  if (s->polynomial) w = 1.0;
  if (w == 0.0) return -1;
  xyz[0] = x / w;
  xyz[1] = y / w;
  xyz[2] = z / w;
  return 0;
}
