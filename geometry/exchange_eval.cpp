#include "geometry/exchange_eval.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/exchange_stream.h"

int find_exch_knot_span(double t, const double* knots, int end, int start) {
  int k = start;
  while (k < end && t >= knots[k + 1]) ++k;
  return k >= end ? end - 1 : k;
}

double calc_bspl_basis(double t, int i, int p, const double* knots) {
  if (t < knots[i] || t >= knots[i + p + 1]) return 0;
  if (p == 0) return 1;
  double a = 0, b = 0;
  const double da = knots[i + p] - knots[i];
  const double db = knots[i + p + 1] - knots[i + 1];
  if (da > 1e-16) a = (t - knots[i]) / da;
  if (db > 1e-16) b = (knots[i + p + 1] - t) / db;
  return a * calc_bspl_basis(t, i, p - 1, knots) + b * calc_bspl_basis(t, i + 1, p - 1, knots);
}

void eval_exch_span_pt(double* out, double* out_w, const double* knots, const double* ctrl,
                       const double* w, double t, int p) {
  // Homogeneous points: x w, y w, z w, w.
  std::vector<double> q(4 * std::size_t(p + 1));
  for (int j = 0; j <= p; ++j) {
    const double wj = w ? w[j] : 1.0;
    for (int c = 0; c < 3; ++c) q[4 * j + c] = ctrl[3 * j + c] * (w ? wj : 1.0);
    q[4 * j + 3] = wj;
  }
  for (int r = 1; r <= p; ++r)
    for (int k = p; k >= r; --k) {
      const double d = knots[k + p + 1 - r] - knots[k];
      const double a = std::fabs(d) <= 1e-16 ? 0.0 : (t - knots[k]) / d;
      for (int c = 0; c < 4; ++c) q[4 * k + c] = (1 - a) * q[4 * (k - 1) + c] + a * q[4 * k + c];
    }
  const double* r = &q[4 * std::size_t(p)];
  double wt = w ? r[3] : 0.0;
  for (int c = 0; c < 3; ++c) out[c] = (w && std::fabs(wt) > 1e-16) ? r[c] / wt : r[c];
  if (out_w) *out_w = wt;
}

int eval_exch_surf_pt(double* out, const ExchSurface* s, double u, double v) {
  if (!out || !check_exch_surface(s)) return 0;
  if (s->flags & EXCH_WRAP_U) {
    const double len = s->u_max - s->u_min;
    if (len > 0) {
      while (u < s->u_min) u += len;
      while (u > s->u_max) u -= len;
    }
  }
  if (s->flags & EXCH_WRAP_V) {
    const double len = s->v_max - s->v_min;
    if (len > 0) {
      while (v < s->v_min) v += len;
      while (v > s->v_max) v -= len;
    }
  }
  const int pu = s->deg_u, pv = s->deg_v;
  const bool rational = (s->flags & EXCH_RATIONAL) && s->weights;
  const int su = find_exch_knot_span(u, s->knots_u, s->ncp_u, pu);
  const int sv = find_exch_knot_span(v, s->knots_v, s->ncp_v, pv);
  // Spans below the degree (fewer control points than degree + 1) cannot
  // be evaluated.
  if (su < pu || sv < pv) return 0;
  std::vector<double> rows(3 * std::size_t(pv + 1)), roww(std::size_t(pv + 1));
  std::vector<double> pts(3 * std::size_t(pu + 1)), ws(std::size_t(pu + 1));
  for (int r = 0; r <= pv; ++r) {
    const int iv = sv - pv + r;
    for (int j = 0; j <= pu; ++j) {
      const int at = (su - pu + j) + iv * s->ncp_u;
      std::memcpy(&pts[3 * std::size_t(j)], s->ctrl_pts + 3 * std::size_t(at), 3 * sizeof(double));
      if (rational) ws[std::size_t(j)] = s->weights[at];
    }
    double w = 0;
    eval_exch_span_pt(&rows[3 * std::size_t(r)], &w, s->knots_u + (su - pu), pts.data(),
                      rational ? ws.data() : nullptr, u, pu);
    roww[std::size_t(r)] = w;
  }
  eval_exch_span_pt(out, nullptr, s->knots_v + (sv - pv), rows.data(),
                    rational ? roww.data() : nullptr, v, pv);
  return 1;
}

namespace {

void map_loop(ExchLoop* l, double b, double a, double c, double d) {
  if (!l || !l->uv) return;
  for (int i = 0; i < l->count; ++i) {
    l->uv[2 * i] = (l->uv[2 * i] - b) / a;
    l->uv[2 * i + 1] = (l->uv[2 * i + 1] - c) / d;
  }
}

}  // namespace

int normalize_exch_trim_surface(ExchTrimSurface* t) {
  if (!t || !check_exch_surface(t->surf)) return 0;
  ExchSurface* s = t->surf;
  const double a = s->knots_u[s->ncp_u] - s->knots_u[s->deg_u], b = s->knots_u[s->deg_u];
  const double d = s->knots_v[s->ncp_v] - s->knots_v[s->deg_v], c = s->knots_v[s->deg_v];
  if (a <= 1e-16 || d <= 1e-16) return 0;
  for (int k = 0; k < s->ncp_u + s->deg_u + 1; ++k) s->knots_u[k] = (s->knots_u[k] - b) / a;
  for (int k = 0; k < s->ncp_v + s->deg_v + 1; ++k) s->knots_v[k] = (s->knots_v[k] - c) / d;
  s->u_min = s->v_min = 0;
  s->u_max = s->v_max = 1;
  map_loop(t->outer, b, a, c, d);
  if (t->inner)
    for (int i = 0; i < t->n_inner; ++i) map_loop(t->inner[i], b, a, c, d);
  return 1;
}

int solve_cholesky(double* a, int n, int m, double* b) {
  if (!a || !b || n < 1 || m < 1) return 0;
  auto A = [&](int i, int j) -> double& { return a[std::size_t(i) * n + j]; };
  for (int i = 0; i < n; ++i) {
    double d = A(i, i);
    for (int k = 0; k < i; ++k) d -= A(k, i) * A(k, i);
    if (d <= 1e-32) return 0;
    d = std::sqrt(d);
    A(i, i) = d;
    for (int j = i + 1; j < n; ++j) {
      double s = A(i, j);
      for (int k = 0; k < i; ++k) s -= A(k, i) * A(k, j);
      A(i, j) = s / d;
    }
  }
  for (int c = 0; c < m; ++c) {
    auto B = [&](int i) -> double& { return b[std::size_t(i) * m + c]; };
    for (int i = 0; i < n; ++i) {  // U^T y = b
      double s = B(i);
      for (int k = 0; k < i; ++k) s -= A(k, i) * B(k);
      B(i) = s / A(i, i);
    }
    for (int i = n - 1; i >= 0; --i) {  // U x = y
      double s = B(i);
      for (int k = i + 1; k < n; ++k) s -= A(i, k) * B(k);
      B(i) = s / A(i, i);
    }
  }
  return 1;
}

int fit_bspl_curve_lsq(const double* knots, int n, int p, const double* params,
                       const double* points, int m, double* out) {
  if (!knots || !params || !points || !out || n < 1 || p < 0 || m < 1) return 0;
  const std::size_t nn = std::size_t(n);
  std::vector<double> basis, mat, rhs;
  try {
    basis.assign(nn * std::size_t(m), 0.0);
    mat.assign(nn * nn, 0.0);
    rhs.assign(nn * 3, 0.0);
  } catch (...) {
    return 0;
  }
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < m; ++k) {
      const double t = params[k];
      double v = 0;
      if (t >= knots[i] && t < knots[i + p + 1]) {
        if (p == 0) {
          v = 1;
        } else {
          const double da = knots[i + p] - knots[i], db = knots[i + p + 1] - knots[i + 1];
          if (da > 1e-16) v += (t - knots[i]) / da * calc_bspl_basis(t, i, p - 1, knots);
          if (db > 1e-16)
            v += (knots[i + p + 1] - t) / db * calc_bspl_basis(t, i + 1, p - 1, knots);
        }
      }
      basis[std::size_t(i) * m + k] = v;
    }
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < m; ++k) {
      const double ni = basis[std::size_t(i) * m + k];
      if (ni <= 1e-16) continue;
      for (int c = 0; c < 3; ++c) rhs[3 * std::size_t(i) + c] += ni * points[3 * k + c];
      for (int j = i; j < n; ++j) {
        const double nj = basis[std::size_t(j) * m + k];
        if (nj > 1e-16) mat[std::size_t(i) * nn + j] += ni * nj;
      }
    }
  if (!solve_cholesky(mat.data(), n, 3, rhs.data())) return 0;
  std::memcpy(out, rhs.data(), sizeof(double) * 3 * nn);
  return 1;
}
