#include "dieface/nurbs/curve_knots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dieface/nurbs/surf_knots.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"

namespace {

constexpr double KNOT_TOL = 1e-6;

bool has_valid_knots(const NurbsCurve* c) {
  return c && c->knots && c->ctrl && c->n_ctrl > 0 && c->degree >= 0 && c->n_knots >= c->n_ctrl + c->degree + 1;
}

int knot_mult(const NurbsCurve* c, double t) {
  int m = 0;
  for (int k = 0; k < c->n_knots; ++k)
    if (std::fabs(c->knots[k] - t) < KNOT_TOL) ++m;
  return m;
}

NurbsCurve* curve_at(const DynArray* list, int i) { return static_cast<NurbsCurve*>(get_dyn_array_ptr(list, i)); }

}  // namespace

void reparam_curve(NurbsCurve* c, double a, double b) {
  if (!has_valid_knots(c)) return;
  const int p = c->degree, n = c->n_ctrl;
  double* K = c->knots;
  const double s = K[p], e = K[n];
  if (std::fabs(e - s) < KNOT_TOL || std::fabs(b - a) < KNOT_TOL) return;
  for (int j = p + 1; j < n; ++j) K[j] = (K[j] - s) * (b - a) / (e - s) + a;
  for (int j = 0; j <= p; ++j) K[j] = a;
  for (int j = n; j < c->n_knots; ++j) K[j] = b;
}

void reverse_curve(NurbsCurve* c) {
  if (!has_valid_knots(c)) return;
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
  if (!has_valid_knots(c)) return;
  const int p = c->degree, n = c->n_ctrl;
  const double* U = c->knots;
  if (knot_mult(c, t) > p) return;
  // The span: the top span at the end, otherwise the last k with
  // U[k] <= t < U[k + 1] (a knot within the tolerance counts as hit).
  int k = -1;
  if (std::fabs(t - U[n]) < KNOT_TOL) {
    k = n - 1;
  } else if (t >= U[p] - KNOT_TOL && t < U[n]) {
    for (int j = n - 1; j >= p; --j)
      if ((U[j] < t && t < U[j + 1]) || std::fabs(t - U[j]) < KNOT_TOL) {
        k = j;
        break;
      }
  }
  if (k < p) return;
  auto* Q = static_cast<double*>(std::malloc(3 * std::size_t(n + 1) * sizeof(double)));
  auto* V = static_cast<double*>(std::malloc(std::size_t(n + p + 2) * sizeof(double)));
  double* W = nullptr;
  if (c->weights) W = static_cast<double*>(std::malloc(std::size_t(n + 1) * sizeof(double)));
  if (!Q || !V || (c->weights && !W)) {
    std::free(Q);
    std::free(V);
    std::free(W);
    return;
  }
  const double* P = c->ctrl;
  const double* w = c->weights;
  for (int i = 0; i <= n; ++i) {
    double a = 1.0;  // share of P[i]; 1 below the affected run
    int lo = i;
    if (i > k) {
      a = 0.0;
      lo = i - 1;
    } else if (i > k - p) {
      const double den = U[i + p] - U[i];
      a = std::fabs(den) < KNOT_TOL ? 0.0 : (t - U[i]) / den;
    }
    if (lo == i && a == 1.0) {
      for (int d = 0; d < 3; ++d) Q[3 * i + d] = P[3 * i + d];
      if (W) W[i] = w[i];
      continue;
    }
    if (i > k) {
      for (int d = 0; d < 3; ++d) Q[3 * i + d] = P[3 * (i - 1) + d];
      if (W) W[i] = w[i - 1];
      continue;
    }
    if (W) {
      // A rational curve is cut in homogeneous form; the points stay
      // Cartesian.
      const double wn = (1 - a) * w[i - 1] + a * w[i];
      for (int d = 0; d < 3; ++d)
        Q[3 * i + d] = ((1 - a) * w[i - 1] * P[3 * (i - 1) + d] + a * w[i] * P[3 * i + d]) / wn;
      W[i] = wn;
    } else {
      for (int d = 0; d < 3; ++d) Q[3 * i + d] = (1 - a) * P[3 * (i - 1) + d] + a * P[3 * i + d];
    }
  }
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
  if (!has_valid_knots(a) || !has_valid_knots(b)) return;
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
    if (!has_valid_knots(c)) continue;
    const double s = c->knots[c->degree], e = c->knots[c->n_ctrl];
    if (first || s < a) a = s;
    if (first || e > b) b = e;
    first = false;
  }
  if (first) return;
  std::vector<double> inner;
  for (int i = 0; i < n; ++i) {
    NurbsCurve* c = curve_at(curves, i);
    if (!has_valid_knots(c)) continue;
    reparam_curve(c, a, b);
    for (int j = c->degree + 1; j < c->n_ctrl; ++j) inner.push_back(c->knots[j]);
  }
  std::sort(inner.begin(), inner.end());
  std::vector<double> merged;
  for (double v : inner)
    if (merged.empty() || v - merged.back() >= 2e-6) merged.push_back(v);
  std::printf(" nurbc common knot: \n");
  for (double v : merged) std::printf(" %f  ", v);
  std::printf("\n");
  if (merged.empty()) return;
  for (int i = 0; i < n; ++i) {
    NurbsCurve* c = curve_at(curves, i);
    if (has_valid_knots(c)) snap_knots_to(c->knots, c->n_knots, merged.data(), int(merged.size()));
  }
  for (double v : merged)
    for (int i = 0; i < n; ++i) {
      NurbsCurve* c = curve_at(curves, i);
      if (!has_valid_knots(c)) continue;
      bool present = false;
      for (int j = c->degree + 1; j < c->n_ctrl && !present; ++j) present = std::fabs(c->knots[j] - v) < KNOT_TOL;
      if (!present) insert_curve_knot(c, v);
    }
}
