#include "translate/nurbs_lsq.h"

#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "translate/nurbs_grids.h"

void BSPLVALUES(const double* t, const int& k, const double& x, const int& left, double* values) {
  // de Boor's BSPLVB from order 1 (t 1-based in the description: t[i - 1]).
  std::vector<double> dl(static_cast<std::size_t>(k)), dr(static_cast<std::size_t>(k));
  values[0] = 1.0;
  for (int j = 1; j < k; ++j) {
    dr[std::size_t(j - 1)] = t[left + j - 1] - x;
    dl[std::size_t(j - 1)] = x - t[left - j];
    double saved = 0.0;
    for (int i = 0; i < j; ++i) {
      const double den = dr[std::size_t(i)] + dl[std::size_t(j - 1 - i)];
      const double term = den != 0.0 ? values[i] / den : 0.0;
      values[i] = saved + dr[std::size_t(i)] * term;
      saved = dl[std::size_t(j - 1 - i)] * term;
    }
    values[j] = saved;
  }
}

void BANDCHOLFAC(double* w, const int& nbands, const int& nrow, double* diag) {
  auto W = [&](int j, int i) -> double& { return w[(j - 1) + (i - 1) * nbands]; };
  if (nrow < 1) return;
  if (nrow == 1) {
    if (W(1, 1) > 0.0) W(1, 1) = 1.0 / W(1, 1);
    return;
  }
  for (int i = 1; i <= nrow; ++i) diag[i - 1] = W(1, i);
  for (int n = 1; n <= nrow; ++n) {
    if (W(1, n) + diag[n - 1] <= diag[n - 1]) {
      for (int j = 1; j <= nbands; ++j) W(j, n) = 0.0;
      continue;
    }
    W(1, n) = 1.0 / W(1, n);
    const int imax = std::min(nbands - 1, nrow - n);
    int jmax = imax;
    for (int i = 1; i <= imax; ++i) {
      const double ratio = W(i + 1, n) * W(1, n);
      for (int j = 1; j <= jmax; ++j) W(j, n + i) -= W(j + i, n) * ratio;
      --jmax;
      W(i + 1, n) = ratio;
    }
  }
}

void BANDCHOLSOLVE(const double* w, const int& nbands, const int& nrow, double* b) {
  auto W = [&](int j, int i) { return w[(j - 1) + (i - 1) * nbands]; };
  if (nrow < 1) return;
  if (nrow == 1) {
    b[0] *= W(1, 1);
    return;
  }
  const int nb = nbands - 1;
  for (int n = 1; n <= nrow; ++n) {
    const int jmax = std::min(nb, nrow - n);
    for (int j = 1; j <= jmax; ++j) b[j + n - 1] -= W(j + 1, n) * b[n - 1];
  }
  for (int n = nrow; n >= 1; --n) {
    b[n - 1] *= W(1, n);
    const int jmax = std::min(nb, nrow - n);
    for (int j = 1; j <= jmax; ++j) b[n - 1] -= W(j + 1, n) * b[j + n - 1];
  }
}

void L2SPLAPPR(const double* t, const int& ncoef, const int& k, const int& ntau, const double* tau,
               const double* gtau, const double* weight, double* bcoef) {
  std::vector<double> q(std::size_t(k) * std::size_t(ncoef), 0.0), diag(static_cast<std::size_t>(ncoef)),
      vals(static_cast<std::size_t>(k));
  for (int i = 0; i < ncoef; ++i) bcoef[i] = 0.0;
  int left = k;
  for (int ll = 0; ll < ntau; ++ll) {
    while (left < ncoef && tau[ll] >= t[left]) ++left;
    BSPLVALUES(t, k, tau[ll], left, vals.data());
    const int leftmk = left - k;
    for (int mm = 1; mm <= k; ++mm) {
      const double dw = vals[std::size_t(mm - 1)] * weight[ll];
      const int j = leftmk + mm;
      bcoef[j - 1] += dw * gtau[ll];
      int i = 1;
      for (int jj = mm; jj <= k; ++jj, ++i) q[std::size_t(i - 1) + std::size_t(j - 1) * std::size_t(k)] += vals[std::size_t(jj - 1)] * dw;
    }
  }
  BANDCHOLFAC(q.data(), k, ncoef, diag.data());
  BANDCHOLSOLVE(q.data(), k, ncoef, bcoef);
}

namespace {

std::vector<double> data_weights(const std::vector<double>& tau) {
  const std::size_t N = tau.size();
  std::vector<double> w(N, 1.0);
  if (N < 2) return w;
  w[0] = (tau[1] - tau[0]) / 2;
  for (std::size_t i = 1; i + 1 < N; ++i) w[i] = (tau[i + 1] - tau[i - 1]) / 2;
  w[N - 1] = (tau[N - 1] - tau[N - 2]) / 2;
  return w;
}

}  // namespace

void NURBSLSQFIT(const int& n, const int& m, const int& p, const int& q, const double* U,
                 const double* V, const double& u0, const double& u1, const double& v0,
                 const double& v1, const int& nonrational, double* X, double* Y, double* Z,
                 const double* W, int& err) {
  err = 0;
  std::vector<double> du, dv;
  if (!grid_distinct_knots(n, m, p, q, U, V, du, dv)) {
    err = 1;
    return;
  }
  const int Du = int(du.size()), Dv = int(dv.size());
  auto lines = [](int D, int deg) {
    for (int mult = 3; mult >= 1; --mult) {
      const int J = mult * deg + 1;
      if ((D - 1) * J + 1 <= 499) return J;
    }
    return 0;
  };
  const int Ju = lines(Du, p), Jv = lines(Dv, q);
  if (!Ju || !Jv) {
    print_msg(103263, "");
    err = 1;
    return;
  }
  const std::vector<double> tu = knot_params(du, Ju, u0, u1), tv = knot_params(dv, Jv, v0, v1);
  const int Nu = int(tu.size()), Nv = int(tv.size());
  std::vector<double> grid(3 * std::size_t(Nu) * std::size_t(Nv));
  for (int r = 0; r < Nu; ++r)
    for (int c = 0; c < Nv; ++c)
      nurbs_surface_point(n, m, p, q, U, V, nonrational, X, Y, Z, W, tu[std::size_t(r)], tv[std::size_t(c)],
                          &grid[3 * (std::size_t(c) * std::size_t(Nu) + std::size_t(r))]);
  const std::vector<double> wu = data_weights(tu), wv = data_weights(tv);
  // Along u: per v line, n + 1 coefficients of each coordinate.
  std::vector<double> mid(3 * std::size_t(n + 1) * std::size_t(Nv));
  std::vector<double> vals(std::size_t(std::max(Nu, Nv))), coef(std::size_t(std::max(n, m)) + 1);
  for (int c = 0; c < Nv; ++c)
    for (int k = 0; k < 3; ++k) {
      for (int r = 0; r < Nu; ++r) vals[std::size_t(r)] = grid[3 * (std::size_t(c) * std::size_t(Nu) + std::size_t(r)) + std::size_t(k)];
      const int nc = n + 1, order = p + 1;
      L2SPLAPPR(U, nc, order, Nu, tu.data(), vals.data(), wu.data(), coef.data());
      for (int i = 0; i <= n; ++i) mid[3 * (std::size_t(c) * std::size_t(n + 1) + std::size_t(i)) + std::size_t(k)] = coef[std::size_t(i)];
    }
  // Along v: per u coefficient, m + 1 coefficients.
  double* out[3] = {X, Y, Z};
  for (int i = 0; i <= n; ++i)
    for (int k = 0; k < 3; ++k) {
      for (int c = 0; c < Nv; ++c) vals[std::size_t(c)] = mid[3 * (std::size_t(c) * std::size_t(n + 1) + std::size_t(i)) + std::size_t(k)];
      const int nc = m + 1, order = q + 1;
      L2SPLAPPR(V, nc, order, Nv, tv.data(), vals.data(), wv.data(), coef.data());
      for (int j = 0; j <= m; ++j) out[k][std::size_t(j) * std::size_t(n + 1) + std::size_t(i)] = coef[std::size_t(j)];
    }
}
