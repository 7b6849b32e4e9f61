#include "dieface/nurbs/curve_knots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dieface/nurbs/nurbs_helpers.h"
#include "dieface/nurbs/surf_knots.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"

namespace {

constexpr double KNOT_TOL = 1e-6;

int knot_mult(const NurbsCurve* c, double t) {
  int m = 0;
  for (int k = 0; k < c->n_knots; ++k)
    if (std::fabs(c->knots[k] - t) < KNOT_TOL) ++m;
  return m;
}

NurbsCurve* curve_at(const DynArray* list, int i) { return static_cast<NurbsCurve*>(get_dyn_array_ptr(list, i)); }

}  // namespace

void reparam_curve(NurbsCurve* c, double a, double b) {
  if (!curve_is_usable(c)) return;
  const int p = c->degree, n = c->n_ctrl;
  double* K = c->knots;
  const double s = K[p], e = K[n];
  if (std::fabs(e - s) < KNOT_TOL || std::fabs(b - a) < KNOT_TOL) return;
  for (int j = p + 1; j < n; ++j) K[j] = (K[j] - s) * (b - a) / (e - s) + a;
  for (int j = 0; j <= p; ++j) K[j] = a;
  for (int j = n; j < c->n_knots; ++j) K[j] = b;
}

void reverse_curve(NurbsCurve* c) {
  if (!curve_is_usable(c)) return;
  const int p = c->degree, n = c->n_ctrl, m = c->n_knots;
  for (int k = 0; k < n / 2; ++k) {
    for (int d = 0; d < 3; ++d) std::swap(c->ctrl[3 * k + d], c->ctrl[3 * (n - 1 - k) + d]);
    if (c->weights) std::swap(c->weights[k], c->weights[n - 1 - k]);
  }
  double* K = c->knots;
  const double s = K[p], e = K[n];
  std::vector<double> copy(K, K + m);
  std::reverse(copy.begin(), copy.end());
  for (int j = p + 1; j < n; ++j) K[j] = e + s - copy[std::size_t(j)];
}

void insert_curve_knot(NurbsCurve* c, double t) {
  if (!curve_is_usable(c)) return;
  const int p = c->degree, n = c->n_ctrl;
  const double* U = c->knots;
  if (knot_mult(c, t) > p) return;
  const int k = find_span(U, n, p, t);
  if (k < p) return;
  double* Q = alloc_doubles(3 * std::size_t(n + 1));
  double* V = alloc_doubles(std::size_t(n + p + 2));
  double* W = c->weights ? alloc_doubles(std::size_t(n + 1)) : nullptr;
  if (!Q || !V || (c->weights && !W)) {
    std::free(Q);
    std::free(V);
    std::free(W);
    return;
  }
  const double* P = c->ctrl;
  const double* src[3] = {P, P + 1, P + 2};
  double* dst[3] = {Q, Q + 1, Q + 2};
  insert_knot_line(U, n, p, k, t, src, 3, c->weights, 1, dst, 3, W, 1);
  for (int j = 0; j <= k; ++j) V[j] = U[j];
  V[k + 1] = t;
  for (int j = k + 2; j < n + p + 2; ++j) V[j] = U[j - 1];
  std::free(c->ctrl);
  std::free(c->knots);
  c->ctrl = Q;
  c->knots = V;
  if (W) {
    std::free(c->weights);
    c->weights = W;
  }
  c->n_ctrl = n + 1;
  c->n_knots = n + p + 2;
}

void make_curves_compatible(NurbsCurve* a, NurbsCurve* b) {
  if (!curve_is_usable(a) || !curve_is_usable(b)) return;
  double* merged = nullptr;
  int count = 0;
  merge_knot_values(a->knots, a->n_knots, b->knots, b->n_knots, &merged, &count);
  if (!merged) return;
  for (int i = 0; i < count; ++i) {
    const double v = merged[i];
    const int ma = knot_mult(a, v), mb = knot_mult(b, v);
    for (int r = ma; r < mb; ++r) insert_curve_knot(a, v);
    for (int r = mb; r < ma; ++r) insert_curve_knot(b, v);
  }
  std::free(merged);
}

void unify_curve_knots(const DynArray* curves) {
  const int n = get_dyn_array_count(curves);
  if (n < 2) return;
  double a = 0, b = 0;
  bool first = true;
  for (int i = 0; i < n; ++i) {
    const NurbsCurve* c = curve_at(curves, i);
    if (!curve_is_usable(c)) continue;
    const double s = c->knots[c->degree], e = c->knots[c->n_ctrl];
    if (first || s < a) a = s;
    if (first || e > b) b = e;
    first = false;
  }
  if (first) return;
  std::vector<double> inner;
  for (int i = 0; i < n; ++i) {
    NurbsCurve* c = curve_at(curves, i);
    if (!curve_is_usable(c)) continue;
    reparam_curve(c, a, b);
    for (int j = c->degree + 1; j < c->n_ctrl; ++j) inner.push_back(c->knots[j]);
  }
  double* values = nullptr;
  int count = 0;
  merge_knot_values(inner.data(), int(inner.size()), nullptr, 0, &values, &count);
  std::vector<double> merged(values, values + count);
  std::free(values);
  std::printf(" nurbc common knot: \n");
  for (double v : merged) std::printf(" %f  ", v);
  std::printf("\n");
  if (merged.empty()) return;
  for (int i = 0; i < n; ++i) {
    NurbsCurve* c = curve_at(curves, i);
    if (curve_is_usable(c)) snap_knots_to(c->knots, c->n_knots, merged.data(), int(merged.size()));
  }
  for (double v : merged)
    for (int i = 0; i < n; ++i) {
      NurbsCurve* c = curve_at(curves, i);
      if (!curve_is_usable(c)) continue;
      bool present = false;
      for (int j = c->degree + 1; j < c->n_ctrl && !present; ++j) present = std::fabs(c->knots[j] - v) < KNOT_TOL;
      if (!present) insert_curve_knot(c, v);
    }
}
