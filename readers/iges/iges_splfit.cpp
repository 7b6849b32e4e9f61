// The least-squares spline fit of the offset-surface conversion: normal
// equations accumulated span by span, factorised in band form.
#include "readers/iges/iges_splfit.h"

#include <algorithm>
#include <vector>

namespace {
inline double& at(double* q, int k, int i, int j) { return q[std::size_t(j - 1) * std::size_t(k) + std::size_t(i - 1)]; }
inline double at(const double* q, int k, int i, int j) {
  return q[std::size_t(j - 1) * std::size_t(k) + std::size_t(i - 1)];
}
}  // namespace

void BSPLNZ(const double* t, int k, double x, int left, double* biatx) {
  std::vector<double> dr(std::size_t(k) + 1), dl(std::size_t(k) + 1);
  biatx[1] = 1;
  for (int j = 1; j < k; ++j) {
    dr[std::size_t(j)] = t[left + j] - x;
    dl[std::size_t(j)] = x - t[left + 1 - j];
    double saved = 0;
    for (int i = 1; i <= j; ++i) {
      const double term = biatx[i] / (dr[std::size_t(i)] + dl[std::size_t(j + 1 - i)]);
      biatx[i] = saved + dr[std::size_t(i)] * term;
      saved = dl[std::size_t(j + 1 - i)] * term;
    }
    biatx[j + 1] = saved;
  }
}

void BANDFAC(double* q, int k, int n) {
  if (n < 2) {
    if (at(q, k, 1, 1) > 0) at(q, k, 1, 1) = 1 / at(q, k, 1, 1);
    return;
  }
  std::vector<double> diag(std::size_t(n) + 1);
  for (int c = 1; c <= n; ++c) diag[std::size_t(c)] = at(q, k, 1, c);
  for (int c = 1; c <= n; ++c) {
    if (at(q, k, 1, c) + diag[std::size_t(c)] <= diag[std::size_t(c)]) {
      for (int i = 1; i <= k; ++i) at(q, k, i, c) = 0;
      continue;
    }
    at(q, k, 1, c) = 1 / at(q, k, 1, c);
    const int imax = std::min(k - 1, n - c);
    int jmax = imax;
    for (int i = 1; i <= imax; ++i) {
      const double ratio = at(q, k, i + 1, c) * at(q, k, 1, c);
      for (int j = 1; j <= jmax; ++j) at(q, k, j, c + i) -= at(q, k, j + i, c) * ratio;
      --jmax;
      at(q, k, i + 1, c) = ratio;
    }
  }
}

void BANDSLV(const double* q, int k, int n, double* b) {
  if (n < 2) {
    b[1] *= at(q, k, 1, 1);
    return;
  }
  for (int c = 1; c <= n; ++c)
    for (int j = 1; j <= std::min(k - 1, n - c); ++j) b[j + c] -= at(q, k, j + 1, c) * b[c];
  for (int c = n; c >= 1; --c) {
    b[c] *= at(q, k, 1, c);
    for (int j = 1; j <= std::min(k - 1, n - c); ++j) b[c] -= at(q, k, j + 1, c) * b[j + c];
  }
}

void SPLFIT(const double* t, int n, int k, int ntau, const double* tau, const double* gtau, const double* weight,
            double* bcoef) {
  if (n < 1 || k < 1) return;
  // One band row per order: any order the callers pass fits.
  std::vector<double> q(std::size_t(n) * std::size_t(k), 0.0), biatx(std::size_t(k) + 1);
  std::fill(bcoef + 1, bcoef + n + 1, 0.0);
  int left = k, shift = 0;
  for (int l = 1; l <= ntau; ++l) {
    while (left != n && t[left + 1] <= tau[l]) ++left, ++shift;
    BSPLNZ(t, k, tau[l], left, biatx.data());
    for (int mm = 1; mm <= k; ++mm) {
      const double dw = biatx[std::size_t(mm)] * weight[l];
      const int j = shift + mm;
      bcoef[j] += dw * gtau[l];
      for (int jj = mm; jj <= k; ++jj) at(q.data(), k, jj - mm + 1, j) += biatx[std::size_t(jj)] * dw;
    }
  }
  BANDFAC(q.data(), k, n);
  BANDSLV(q.data(), k, n, bcoef);
}
