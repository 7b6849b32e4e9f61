#include "translate/bspl_power.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/messages.h"
#include "translate/nurbs_grids.h"

int bspl_basis_power_coeffs(const double* knots, int p, int n, double tol, double* coef) {
  const int nf = n + p + 1, w = p + 1;
  std::vector<double> cur, next;
  try {
    cur.assign(std::size_t(nf) * std::size_t(w) * std::size_t(w), 0.0);
    next.assign(cur.size(), 0.0);
  } catch (const std::bad_alloc&) {
    print_msg(100233, "");
    return -1;
  }
  auto at = [w](std::vector<double>& a, int k, int r) { return a.data() + (std::size_t(k) * w + r) * w; };
  // Degree 0: the single piece 1 on each span.
  for (int i = 0; i < nf; ++i) at(cur, i, 0)[0] = 1.0;
  // The recursion works in the local parameter of the span a piece lies
  // on, so that no re-expansion is needed.
  for (int j = 1; j <= p; ++j) {
    std::fill(next.begin(), next.end(), 0.0);
    for (int k = 0; k + j < nf; ++k)
      for (int r = 0; r <= j; ++r) {
        const int span = k + r;
        const double a = knots[span], h = knots[span + 1] - knots[span];
        double* out = at(next, k, r);
        const double d1 = knots[k + j] - knots[k];
        if (r < j && std::fabs(d1) >= tol) {
          // A(t) = (t - t_k) / d1 with t = a + h s.
          const double c0 = (a - knots[k]) / d1, c1 = h / d1;
          const double* in = at(cur, k, r);
          for (int e = 0; e < j; ++e) {
            out[e] += c0 * in[e];
            out[e + 1] += c1 * in[e];
          }
        }
        const double d2 = knots[k + j + 1] - knots[k + 1];
        if (r > 0 && std::fabs(d2) >= tol) {
          // B(t) = (t_{k+j+1} - t) / d2.
          const double c0 = (knots[k + j + 1] - a) / d2, c1 = -h / d2;
          const double* in = at(cur, k + 1, r - 1);
          for (int e = 0; e < j; ++e) {
            out[e] += c0 * in[e];
            out[e + 1] += c1 * in[e];
          }
        }
      }
    cur.swap(next);
  }
  for (std::size_t i = 0; i < cur.size(); ++i) coef[i] = 0.0;
  for (int k = 0; k <= n; ++k)
    for (int r = 0; r <= p; ++r)
      for (int e = 0; e <= p; ++e) coef[(std::size_t(k) * w + r) * w + e] = at(cur, k, r)[e];
  return 1;
}

namespace {

void polish(int n, int m, int p, int q, const double* U, const double* V, double u0, double u1, double v0,
            double v1, int rational, const double* X, const double* Y, const double* Z, const double* W,
            const double* P, double& u, double& v) {
  auto at = [&](double a, double b, double* out) {
    nurbs_surface_point(n, m, p, q, U, V, rational, X, Y, Z, W, a, b, out);
  };
  auto d2 = [&](double a, double b) {
    double s[3];
    at(a, b, s);
    return (s[0] - P[0]) * (s[0] - P[0]) + (s[1] - P[1]) * (s[1] - P[1]) + (s[2] - P[2]) * (s[2] - P[2]);
  };
  const double lo_u = std::min(u0, u1), hi_u = std::max(u0, u1), lo_v = std::min(v0, v1), hi_v = std::max(v0, v1);
  const double hu = 1e-6 * std::max(1.0, hi_u - lo_u), hv = 1e-6 * std::max(1.0, hi_v - lo_v);
  double best = d2(u, v);
  for (int it = 0; it < 20 && best > 0; ++it) {
    double s[3], su[3], sv[3], a[3], b[3];
    at(u, v, s);
    at(u + hu, v, a);
    at(u - hu, v, b);
    for (int c = 0; c < 3; ++c) su[c] = (a[c] - b[c]) / (2 * hu);
    at(u, v + hv, a);
    at(u, v - hv, b);
    for (int c = 0; c < 3; ++c) sv[c] = (a[c] - b[c]) / (2 * hv);
    double guu = 0, guv = 0, gvv = 0, ru = 0, rv = 0;
    for (int c = 0; c < 3; ++c) {
      const double r = P[c] - s[c];
      guu += su[c] * su[c], guv += su[c] * sv[c], gvv += sv[c] * sv[c];
      ru += su[c] * r, rv += sv[c] * r;
    }
    const double det = guu * gvv - guv * guv;
    if (!(std::fabs(det) > 1e-300)) break;
    const double nu = std::clamp(u + (gvv * ru - guv * rv) / det, lo_u, hi_u);
    const double nv = std::clamp(v + (guu * rv - guv * ru) / det, lo_v, hi_v);
    const double nd = d2(nu, nv);
    if (!(nd < best)) break;
    const bool settled = std::fabs(nu - u) < 1e-12 && std::fabs(nv - v) < 1e-12;
    u = nu, v = nv, best = nd;
    if (settled) break;
  }
}

}  // namespace

int invert_points_on_bspl_surf(int n, int m, int p, int q, const double* U, const double* V, double u0,
                               double u1, double v0, double v1, int rational, const double* planes,
                               const double* weights, const double* pts, int npts, double* out_pts,
                               double* out_params, double tol) {
  auto clamp_grid = [](int g) { return g < 15 ? 15 : g >= 500 ? 499 : g; };
  const int gu = clamp_grid(p * (n - p + 1)), gv = clamp_grid(q * (m - q + 1));
  const std::size_t np = std::size_t(n + 1) * std::size_t(m + 1);
  const double *X = planes, *Y = planes + np, *Z = planes + 2 * np;
  std::vector<double> grid;
  try {
    grid.resize(3 * std::size_t(gu) * std::size_t(gv));
  } catch (const std::bad_alloc&) {
    print_msg(100231, "");
    return -1;
  }
  int err = 0;
  const double zero = 0.0;
  NURBSUVGRID(n, m, p, q, U, V, u0, u1, v0, v1, rational, X, Y, Z, weights, zero, zero, gu, gv,
              grid.data(), err);
  if (err) return -1;
  auto dist = [](const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  };
  const double du = (u1 - u0) / (gu - 1), dv = (v1 - v0) / (gv - 1);
  for (int k = 0; k < npts; ++k) {
    const double* P = pts + 3 * std::size_t(k);
    int bi = 0, bj = 0;
    double best = 0;
    bool first = true;
    for (int i = 0; i + 1 < gu; ++i)
      for (int j = 0; j + 1 < gv; ++j) {
        auto g = [&](int a, int b) { return grid.data() + 3 * (std::size_t(a) * std::size_t(gv) + std::size_t(b)); };
        const double s = dist(g(i, j), P) + dist(g(i + 1, j), P) + dist(g(i, j + 1), P) + dist(g(i + 1, j + 1), P);
        if (first || s < best) {
          best = s, bi = i, bj = j;
          first = false;
        }
      }
    double ua = u0 + bi * du, ub = bi + 1 == gu - 1 ? u1 : u0 + (bi + 1) * du;
    double va = v0 + bj * dv, vb = bj + 1 == gv - 1 ? v1 : v0 + (bj + 1) * dv;
    double box[27];
    while (std::fabs(ub - ua) > tol || std::fabs(vb - va) > tol) {
      NURBSUVGRID(n, m, p, q, U, V, ua, ub, va, vb, rational, X, Y, Z, weights, zero, zero, 3, 3, box, err);
      if (err) return -1;
      int qi = 0, qj = 0;
      double qbest = 0;
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
          auto g = [&](int r, int c) { return box + 3 * (r * 3 + c); };
          const double s = dist(g(a, b), P) + dist(g(a + 1, b), P) + dist(g(a, b + 1), P) + dist(g(a + 1, b + 1), P);
          if ((a == 0 && b == 0) || s < qbest) qbest = s, qi = a, qj = b;
        }
      const double um = 0.5 * (ua + ub), vm = 0.5 * (va + vb);
      if (qi == 0) ub = um; else ua = um;
      if (qj == 0) vb = vm; else va = vm;
    }
    double u = 0.5 * (ua + ub), v = 0.5 * (va + vb);
    // The corner sums can settle in a neighbouring quarter; a few
    // Gauss-Newton steps on the distance bring the result to the foot
    // point (a step is kept only when it brings the point closer).
    polish(n, m, p, q, U, V, u0, u1, v0, v1, rational, X, Y, Z, weights, P, u, v);
    if (std::fabs(u - u0) <= tol) u = u0;
    if (std::fabs(u - u1) <= tol) u = u1;
    if (std::fabs(v - v0) <= tol) v = v0;
    if (std::fabs(v - v1) <= tol) v = v1;
    NURBSUVGRID(n, m, p, q, U, V, u, u, v, v, rational, X, Y, Z, weights, u, v, 1, 1,
                out_pts + 3 * std::size_t(k), err);
    if (err) return -1;
    out_params[2 * std::size_t(k)] = u;
    out_params[2 * std::size_t(k) + 1] = v;
  }
  return 1;
}
