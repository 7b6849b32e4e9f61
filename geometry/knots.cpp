#include "geometry/knots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "geometry/nurbs_eval.h"

namespace {

using Pt = std::array<float, 3>;

float dist3(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return float(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
}

// Combination (a - s b) / d of two points.
void comb(float* out, const float* a, float s, const float* b, float d) {
  for (int c = 0; c < 3; ++c) out[c] = (a[c] - s * b[c]) / d;
}

// After t knots are removed at a knot whose first affected point is fout,
// the points from first_kept + 1 on move down to target onwards.
void removal_shift(int fout, int t, int& first_kept, int& target) {
  target = fout;
  first_kept = fout;
  for (int k = 1; k < t; ++k) {
    if (k % 2 == 1)
      ++first_kept;
    else
      --target;
  }
}

}  // namespace

void remove_knots_as_many_as_possible(float (*P)[3], int n, int p, float* U, int m, int& removed,
                                      double tol, int& err) {
  err = 0;
  removed = 0;
  int ncur = m - p - 1;  // n follows from m and p
  if (ncur <= p) return;
  const int tsize = 2 * p + 2;
  std::vector<Pt> temp;
  try {
    temp.resize(std::size_t(tsize));
  } catch (const std::bad_alloc&) {
    std::printf("remove_knots_as_many_as_possible: memory allocation failed\n");
    err = 1;
    return;
  }
  const float last_interior = U[ncur];
  int mcur = m, total = 0, idx = p + 1;
  bool first_group = true;
  while (idx <= ncur) {
    const float u = U[idx];
    const float ktol = first_group ? 1e-7f : 1e-6f;
    first_group = false;
    int r = idx;
    while (r + 1 <= ncur && std::fabs(U[r + 1] - u) < ktol) ++r;
    const int s = r - idx + 1;
    const int fout = (2 * r - s - p) / 2;
    int first = r - p, last = r - s;
    int t = 0;
    for (; t < s; ++t) {
      const int off = first - 1;
      if (off < 0 || last + 1 - off >= tsize) break;
      float* tp = temp[0].data();
      auto T = [&](int k) { return tp + 3 * k; };
      std::copy(P[off], P[off] + 3, T(0));
      std::copy(P[last + 1], P[last + 1] + 3, T(last + 1 - off));
      int i = first, j = last, ii = 1, jj = last - off;
      while (j - i > t) {
        const float d1 = U[i + p + 1 + t] - U[i], d2 = U[j + p + 1] - U[j - t];
        if (std::fabs(d1) < 1e-7f || std::fabs(d2) < 1e-7f) goto knot_error;
        {
          const float alfi = (u - U[i]) / d1, alfj = (u - U[j - t]) / d2;
          if (std::fabs(alfi) < 1e-7f || std::fabs(1 - alfj) < 1e-7f) goto knot_error;
          comb(T(ii), P[i], 1 - alfi, T(ii - 1), alfi);
          comb(T(jj), P[j], alfj, T(jj + 1), 1 - alfj);
        }
        ++i, ++ii, --j, --jj;
      }
      bool ok = false;
      if (j - i < t) {
        ok = dist3(T(ii - 1), T(jj + 1)) <= tol;
      } else {
        const float d1 = U[i + p + 1 + t] - U[i];
        if (std::fabs(d1) < 1e-7f) goto knot_error;
        const float alfi = (u - U[i]) / d1;
        float q[3];
        for (int c = 0; c < 3; ++c) q[c] = alfi * T(ii + t + 1)[c] + (1 - alfi) * T(ii - 1)[c];
        ok = dist3(P[i], q) <= tol;
      }
      if (!ok) break;
      i = first;
      j = last;
      while (j - i > t) {
        std::copy(T(i - off), T(i - off) + 3, P[i]);
        std::copy(T(j - off), T(j - off) + 3, P[j]);
        ++i, --j;
      }
      --first;
      ++last;
    }
    if (t > 0) {
      for (int k = r + 1; k <= mcur; ++k) U[k - t] = U[k];
      int i, j;
      removal_shift(fout, t, i, j);
      for (int k = i + 1; k <= ncur; ++k, ++j) std::copy(P[k], P[k] + 3, P[j]);
      mcur -= t;
      ncur -= t;
      total += t;
    }
    if (u == last_interior) break;
    idx = r + 1 - t;
  }
  removed = total;
  return;
knot_error:
  std::printf("remove_knots_as_many_as_possible: knot errors!\n");
  removed = 0;
  err = 1;
}

void remove_bspl_surf_knots_in_v(float*** net, int nu, int ignored, int p, float* U, int m,
                                 double tol, int& removed, int& err) {
  err = 0;
  removed = 0;
  int ncur = m - p - 1;
  if (ncur <= p || nu < 0) {
    err = 1;
    return;
  }
  const int tsize = 2 * p + 2;
  std::vector<float> temp;
  std::vector<float> alf_i, alf_j;
  try {
    temp.resize(std::size_t(nu + 1) * std::size_t(tsize) * 3);
    alf_i.resize(std::size_t(tsize));
    alf_j.resize(std::size_t(tsize));
  } catch (const std::bad_alloc&) {
    std::printf("remove_bspl_surf_knots_in_v: memory allocation failed\n");
    err = 1;
    return;
  }
  auto T = [&](int row, int k) { return &temp[(std::size_t(row) * std::size_t(tsize) + std::size_t(k)) * 3]; };
  const float last_interior = U[ncur];
  int mcur = m, total = 0, idx = p + 1;
  while (idx <= ncur) {
    const float u = U[idx];
    int r = idx;
    while (r + 1 <= ncur && std::fabs(U[r + 1] - u) < 1e-6f) ++r;
    const int s = r - idx + 1;
    const int fout = (2 * r - s - p) / 2;
    int first = r - p, last = r - s;
    int t = 0;
    for (; t < s; ++t) {
      const int off = first - 1;
      if (off < 0 || last + 1 - off >= tsize) break;
      // The coefficients of this attempt, from the knots alone.
      bool coef_ok = true;
      {
        int i = first, j = last, k = 0;
        while (j - i > t) {
          const float d1 = U[i + p + 1 + t] - U[i], d2 = U[j + p + 1] - U[j - t];
          if (d1 == 0 || d2 == 0) {
            coef_ok = false;
            break;
          }
          alf_i[std::size_t(k)] = (u - U[i]) / d1;
          alf_j[std::size_t(k)] = (u - U[j - t]) / d2;
          if (alf_i[std::size_t(k)] == 0 || alf_j[std::size_t(k)] == 1) coef_ok = false;
          ++i, --j, ++k;
        }
        if (coef_ok && !(j - i < t) && U[i + p + 1 + t] - U[i] == 0) coef_ok = false;
      }
      // A zero divisor: the knot cannot be removed here.
      if (!coef_ok) break;
      bool ok = true;
      for (int row = 0; row <= nu && ok; ++row) {
        float** R = net[row];
        std::copy(R[off], R[off] + 3, T(row, 0));
        std::copy(R[last + 1], R[last + 1] + 3, T(row, last + 1 - off));
        int i = first, j = last, ii = 1, jj = last - off, k = 0;
        while (j - i > t) {
          const float ai = alf_i[std::size_t(k)], aj = alf_j[std::size_t(k)];
          comb(T(row, ii), R[i], 1 - ai, T(row, ii - 1), ai);
          comb(T(row, jj), R[j], aj, T(row, jj + 1), 1 - aj);
          ++i, ++ii, --j, --jj, ++k;
        }
        if (j - i < t) {
          ok = dist3(T(row, ii - 1), T(row, jj + 1)) <= tol;
        } else {
          const float ai = (u - U[i]) / (U[i + p + 1 + t] - U[i]);
          float q[3];
          for (int c = 0; c < 3; ++c) q[c] = ai * T(row, ii + t + 1)[c] + (1 - ai) * T(row, ii - 1)[c];
          ok = dist3(R[i], q) <= tol;
        }
      }
      if (!ok) break;
      for (int row = 0; row <= nu; ++row) {
        float** R = net[row];
        int i = first, j = last;
        while (j - i > t) {
          std::copy(T(row, i - off), T(row, i - off) + 3, R[i]);
          std::copy(T(row, j - off), T(row, j - off) + 3, R[j]);
          ++i, --j;
        }
      }
      --first;
      ++last;
    }
    if (t > 0) {
      for (int k = r + 1; k <= mcur; ++k) U[k - t] = U[k];
      int first_kept, target;
      removal_shift(fout, t, first_kept, target);
      for (int row = 0; row <= nu; ++row) {
        float** R = net[row];
        int j = target;
        for (int k = first_kept + 1; k <= ncur; ++k, ++j) std::copy(R[k], R[k] + 3, R[j]);
      }
      mcur -= t;
      ncur -= t;
      total += t;
    }
    if (u == last_interior) break;
    idx = r + 1 - t;
  }
  removed = total;
}

// ---------------------------------------------------------------------------

void collect_break_points(const float* U, int count, float* brk, int& nbrk, int* mult, double tol) {
  nbrk = 0;
  for (int k = 0; k < count; ++k) {
    if (nbrk == 0 || std::fabs(double(U[k]) - brk[nbrk - 1]) >= tol) {
      brk[nbrk] = U[k];
      mult[nbrk] = 1;
      ++nbrk;
    } else {
      ++mult[nbrk - 1];
    }
  }
}

int find_break_point(float x, const float* brk, int nbrk, double tol) {
  int lo = 0, hi = nbrk - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (std::fabs(double(x) - brk[mid]) < tol) return mid;
    if (double(x) <= double(brk[mid]) - tol)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

void snap_knots_to_vector(float* U1, int na, const float* U2, int nb, int p, double tol,
                          double tol2) {
  const int n2 = nb + p + 2;
  for (int j = p + 1; j <= na; ++j) {
    const double x = U1[j];
    double e = 0, f = 0;
    for (int k = j + 1; k <= na + 1; ++k) {
      e = std::fabs(U1[k] - x);
      if (e > tol) break;
    }
    for (int k = j - 1; k >= p; --k) {
      f = std::fabs(x - U1[k]);
      if (f > tol) break;
    }
    const double g = std::min({tol2, 0.9 * e, 0.9 * f});
    const int at = find_break_point(float(x), U2, n2, g);
    if (at >= 0 && U2[at] > 0) U1[j] = U2[at];
  }
}

void insert_this_knot(float x, int target, const float* U, int n, int p, float* out, int& nout,
                      double tol, int& err) {
  err = 0;
  const int count = n + p + 2;
  int j = 0, e = -1, k = 0;
  for (; k < count; ++k) {
    if (std::fabs(double(U[k]) - x) < tol) {
      ++j;
      e = k;
    } else if (double(U[k]) >= double(x) + tol) {
      break;
    }
  }
  if (j >= target) {
    std::copy(U, U + count, out);
    nout = n;
    return;
  }
  if (j > 0) {
    const int start = e - j + 1;
    const float value = U[e];
    int o = 0;
    for (int i = 0; i < start; ++i) out[o++] = U[i];
    for (int i = 0; i < target; ++i) out[o++] = value;
    for (int i = e + 1; i < count; ++i) out[o++] = U[i];
    nout = n + target - j;
    return;
  }
  const int span = find_knot_span(n, p, x, U);
  int o = 0;
  for (int i = 0; i <= span; ++i) out[o++] = U[i];
  for (int i = 0; i < target; ++i) out[o++] = x;
  for (int i = span + 1; i < count; ++i) out[o++] = U[i];
  nout = n + target;
}

void combine_knot_vectors(float* U1, int na, const float* U2, int nb, int p, float* out, int& nout,
                          double tol, double tol2, int& err) {
  err = 0;
  const int c1 = na + p + 2, c2 = nb + p + 2;
  const int cap = c1 + c2;
  std::vector<float> b1, b2, cur, next;
  std::vector<int> m1, m2;
  try {
    b1.resize(std::size_t(c1));
    m1.resize(std::size_t(c1));
    b2.resize(std::size_t(c2));
    m2.resize(std::size_t(c2));
    cur.resize(std::size_t(cap) + 1);
    next.resize(std::size_t(cap) + 1);
  } catch (const std::bad_alloc&) {
    std::printf("combine_knot_vectors: out of memory\n");
    err = 1;
    return;
  }
  snap_knots_to_vector(U1, na, U2, nb, p, tol, tol2);
  int nb1 = 0, nb2 = 0;
  collect_break_points(U1, c1, b1.data(), nb1, m1.data(), tol);
  collect_break_points(U2, c2, b2.data(), nb2, m2.data(), tol);
  if (nb1 == 0 || nb2 == 0) {
    std::printf("combine_knot_vectors: num of brk pts is zero\n");
    err = 1;
    return;
  }
  std::copy(U1, U1 + c1, cur.begin());
  int ncur = na;
  auto insert = [&](float x, int target) {
    // The result never exceeds the two vectors together.
    if (ncur + p + 2 + target > cap) return false;
    int nn = 0, e = 0;
    insert_this_knot(x, target, cur.data(), ncur, p, next.data(), nn, tol, e);
    if (e) return false;
    std::swap(cur, next);
    ncur = nn;
    return true;
  };
  for (int k = 0; k < nb1; ++k) {
    const int at = find_break_point(b1[std::size_t(k)], b2.data(), nb2, tol);
    const int target = at >= 0 ? std::max(m1[std::size_t(k)], m2[std::size_t(at)]) : m1[std::size_t(k)];
    if (!insert(b1[std::size_t(k)], target)) {
      std::printf("combine_knot_vectors: out of memory\n");
      err = 1;
      return;
    }
  }
  for (int k = 0; k < nb2; ++k) {
    if (find_break_point(b2[std::size_t(k)], b1.data(), nb1, tol) >= 0) continue;
    if (!insert(b2[std::size_t(k)], m2[std::size_t(k)])) {
      std::printf("combine_knot_vectors: out of memory\n");
      err = 1;
      return;
    }
  }
  std::copy(cur.begin(), cur.begin() + (ncur + p + 2), out);
  nout = ncur;
}

void free_discrete_b_spline(float**& table, int order) {
  if (!table) return;
  for (int r = 0; r <= order; ++r) std::free(table[r]);
  std::free(table);
  table = nullptr;
}

void evaluate_discrete_b_spline(const float* U, const float* V, int n, int mn, int order,
                                float**& table, int& err) {
  err = 0;
  table = nullptr;
  const int p = order - 1, m = n + mn;
  constexpr int kRow = 20;  // the work row holds orders up to 20
  if (order < 1 || order > kRow || m < 0) {
    std::printf("evaluate_discrete_b_spline: order out of range\n");
    err = 1;
    return;
  }
  table = static_cast<float**>(std::calloc(std::size_t(p + 2), sizeof(float*)));
  bool ok = table != nullptr;
  for (int r = 0; ok && r <= p + 1; ++r)
    ok = (table[r] = static_cast<float*>(std::calloc(std::size_t(m + 1), sizeof(float)))) != nullptr;
  if (!ok) {
    std::printf("evaluate_discrete_b_spline: out of memory!\n");
    free_discrete_b_spline(table, p + 1);
    err = 1;
    return;
  }
  for (int i = 0; i <= m; ++i) {
    const int mu = find_knot_span(n, p, V[i], U);
    // row[j - (mu - p)] is the weight of old index j.
    float row[kRow + 1] = {};
    const int base = mu - p;
    row[p] = 1;
    for (int r = 2; r <= p + 1; ++r) {
      const float t = V[i + r - 1];
      for (int j = mu - r + 1; j <= mu; ++j) {
        if (j < 0) continue;
        const int at = j - base;
        float w = 0;
        const float d1 = U[j + r - 1] - U[j], d2 = U[j + r] - U[j + 1];
        if (d1 != 0) w += (t - U[j]) / d1 * row[at];
        if (d2 != 0 && at + 1 <= p) w += (U[j + r] - t) / d2 * row[at + 1];
        row[at] = w;
      }
    }
    const int top = std::min(mu, p);
    for (int l = 0; l <= top; ++l) table[top - l][i] = row[(mu - l) - base];
  }
}

void refine_bspl_curve_control_points(float** P, int n, const float* U, float** Q, int m,
                                      const float* V, int p, int& err) {
  float** table = nullptr;
  evaluate_discrete_b_spline(U, V, n, m - n, p + 1, table, err);
  if (err) {
    std::printf("refine_bspl_curve_control_points: errors happen!\n");
    return;
  }
  for (int i = 0; i <= m; ++i) {
    const int mu = find_knot_span(n, p, V[i], U);
    const int top = std::min(mu, p), first = std::max(mu - p, 0);
    float q[3] = {0, 0, 0};
    for (int r = 0; r <= top; ++r)
      for (int c = 0; c < 3; ++c) q[c] += table[r][i] * P[first + r][c];
    std::copy(q, q + 3, Q[i]);
  }
  free_discrete_b_spline(table, p + 1);
}
