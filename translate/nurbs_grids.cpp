#include "translate/nurbs_grids.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "base/messages.h"

namespace {

constexpr int kMaxLines = 499;

}  // namespace

std::vector<double> knot_params(const std::vector<double>& d, int J, double a, double b) {
  std::vector<double> out;
  for (std::size_t k = 0; k + 1 < d.size(); ++k)
    for (int s = 0; s < J; ++s) out.push_back(d[k] + s * (d[k + 1] - d[k]) / J);
  out.push_back(d.back());
  out.front() = a;
  out.back() = b;
  return out;
}

int nurbs_grid_limits(int n, int m, int p, int q, bool uv_grid) {
  const int count = uv_grid ? 103269 : 103258, knots = uv_grid ? 103271 : 103259,
            degree = uv_grid ? 103272 : 103260;
  if (double(n + 1) * (m + 1) > 125000 || n > 499 || m > 499) return count;
  if (n + p > 2000 || m + q > 2000) return knots;
  if (p > 49 || q > 49) return degree;
  return 0;
}

void BSPLBASISFN(const int& n, const int& p, const double& t, const double* knots, double* values,
                 int& span) {
  // knots[0..n+p+1]; functions 0..n.
  for (int i = 0; i <= n; ++i) values[i] = 0.0;
  const double end = knots[n + p + 1];
  if (std::fabs(t - end) <= 1e-9 || t >= end) {
    values[n] = 1.0;
    span = n + 1;
    return;
  }
  // 0-based span s: knots[s] <= t < knots[s + 1], raised to at least p and
  // limited to n.
  int s = p;
  if (t > knots[0]) {
    s = int(std::upper_bound(knots, knots + n + p + 2, t) - knots) - 1;
  }
  s = std::clamp(s, p, n);
  std::vector<double> N(std::size_t(p) + 1, 0.0), left(std::size_t(p) + 1), right(std::size_t(p) + 1);
  N[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[std::size_t(j)] = t - knots[s + 1 - j];
    right[std::size_t(j)] = knots[s + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double den = right[std::size_t(r) + 1] + left[std::size_t(j - r)];
      const double temp = den > 0.0 ? N[std::size_t(r)] / den : 0.0;
      N[std::size_t(r)] = saved + right[std::size_t(r) + 1] * temp;
      saved = left[std::size_t(j - r)] * temp;
    }
    N[std::size_t(j)] = saved;
  }
  for (int r = 0; r <= p; ++r) values[s - p + r] = N[std::size_t(r)];
  span = s + 1;
}

void DISTINCTKNOTS(const double* knots, const int& count, double* distinct, int& number, int& err) {
  err = 0;
  number = 0;
  if (count < 1) return;
  distinct[number++] = knots[0];
  for (int i = 1; i < count; ++i)
    if (knots[i] - knots[i - 1] > double(1e-7f)) {
      if (number >= 500) {
        err = 1;
        return;
      }
      distinct[number++] = knots[i];
    }
}

void nurbs_surface_point(int n, int m, int p, int q, const double* U, const double* V, int nonrational,
                         const double* X, const double* Y, const double* Z, const double* W, double u,
                         double v, double* out) {
  thread_local std::vector<double> bu, bv;
  bu.assign(std::size_t(n) + 1, 0.0);
  bv.assign(std::size_t(m) + 1, 0.0);
  int su = 0, sv = 0;
  BSPLBASISFN(n, p, u, U, bu.data(), su);
  BSPLBASISFN(m, q, v, V, bv.data(), sv);
  double acc[4] = {0, 0, 0, 0};
  for (int j = std::max(0, sv - 1 - q); j <= std::min(m, sv - 1); ++j)
    for (int i = std::max(0, su - 1 - p); i <= std::min(n, su - 1); ++i) {
      const std::size_t k = std::size_t(j) * std::size_t(n + 1) + std::size_t(i);
      double b = bu[std::size_t(i)] * bv[std::size_t(j)];
      if (b == 0.0) continue;
      if (nonrational != 1) b *= W[k];
      acc[0] += b * X[k];
      acc[1] += b * Y[k];
      acc[2] += b * Z[k];
      acc[3] += b;
    }
  const double div = nonrational != 1 && acc[3] > 0.0 ? acc[3] : 1.0;
  for (int c = 0; c < 3; ++c) out[c] = acc[c] / div;
}

bool grid_distinct_knots(int n, int m, int p, int q, const double* U, const double* V, std::vector<double>& du,
                         std::vector<double>& dv) {
  if (const int msg = nurbs_grid_limits(n, m, p, q, false)) {
    print_msg(msg, "");
    return false;
  }
  du.assign(500, 0.0);
  dv.assign(500, 0.0);
  int Du = 0, Dv = 0, err = 0;
  DISTINCTKNOTS(U, n + p + 2, du.data(), Du, err);
  if (err) {
    print_msg(103261, "");
    return false;
  }
  DISTINCTKNOTS(V, m + q + 2, dv.data(), Dv, err);
  if (err) {
    print_msg(103262, "");
    return false;
  }
  du.resize(static_cast<std::size_t>(Du));
  dv.resize(static_cast<std::size_t>(Dv));
  return true;
}

void NURBSKNOTGRID(const int& n, const int& m, const int& p, const int& q, const double* U,
                   const double* V, const double& u0, const double& u1, const double& v0,
                   const double& v1, const int& nonrational, const double* X, const double* Y,
                   const double* Z, const double* W, int& factor_u, int& factor_v, int& Nu, int& Nv,
                   float* grid, int& err) {
  err = 0;
  std::vector<double> du, dv;
  if (!grid_distinct_knots(n, m, p, q, U, V, du, dv)) {
    err = 1;
    return;
  }
  const int Du = int(du.size()), Dv = int(dv.size());
  auto lines = [](int D, int deg, int f) {
    const int J = f == 0 && D <= 2 ? deg + 1 : deg * f + 1;
    return std::pair<int, int>{J, (D - 1) * J + 1};
  };
  auto [Ju, nu] = lines(Du, p, factor_u);
  auto [Jv, nv] = lines(Dv, q, factor_v);
  while (nu > kMaxLines || nv > kMaxLines) {
    if ((nu > kMaxLines && factor_u < 2) || (nv > kMaxLines && factor_v < 2)) {
      print_msg(103263, "");
      err = 1;
      return;
    }
    if (nu > kMaxLines) --factor_u;
    if (nv > kMaxLines) --factor_v;
    std::tie(Ju, nu) = lines(Du, p, factor_u);
    std::tie(Jv, nv) = lines(Dv, q, factor_v);
  }
  const std::vector<double> us = knot_params(du, Ju, u0, u1), vs = knot_params(dv, Jv, v0, v1);
  Nu = int(us.size());
  Nv = int(vs.size());
  for (int r = 0; r < Nu; ++r)
    for (int c = 0; c < Nv; ++c) {
      double pt[3];
      nurbs_surface_point(n, m, p, q, U, V, nonrational, X, Y, Z, W, us[std::size_t(r)],
                          vs[std::size_t(c)], pt);
      for (int k = 0; k < 3; ++k) grid[3 * (std::size_t(r) * std::size_t(Nv) + std::size_t(c)) + std::size_t(k)] = float(pt[k]);
    }
}

void NURBSUVGRID(const int& n, const int& m, const int& p, const int& q, const double* U,
                 const double* V, const double& u0, const double& u1, const double& v0,
                 const double& v1, const int& nonrational, const double* X, const double* Y,
                 const double* Z, const double* W, const double& us, const double& vs,
                 const int& nupt, const int& nvpt, double* grid, int& err) {
  err = 0;
  if (const int msg = nurbs_grid_limits(n, m, p, q, true)) {
    print_msg(msg, "");
    err = 1;
    return;
  }
  if (nupt > 499 || nvpt > 499 || nupt < 1 || nvpt < 1) {
    static const char text[] =
        "(NUPT.GT.499).OR.(NVPT.GT.499)                                  .OR.(NUPT.LE.0).OR(NVPT.LE.0))";
    print_text_f(text, int(sizeof text - 1));
    err = 1;
    return;
  }
  auto param = [](int count, double single, double a, double b, int i) {
    if (count == 1) return single;
    return i == count - 1 ? b : a + i * (b - a) / (count - 1);
  };
  for (int r = 0; r < nupt; ++r)
    for (int c = 0; c < nvpt; ++c)
      nurbs_surface_point(n, m, p, q, U, V, nonrational, X, Y, Z, W, param(nupt, us, u0, u1, r),
                          param(nvpt, vs, v0, v1, c), grid + 3 * (std::size_t(r) * std::size_t(nvpt) + std::size_t(c)));
}
