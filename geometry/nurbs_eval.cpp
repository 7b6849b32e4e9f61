#include "geometry/nurbs_eval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "edit/occ_surface_bridge.h"
#include "geometry/line_surface.h"
#include "mesh/front3d/surf_metric.h"
#include "model/kernel_utils.h"
#include "model/store.h"

CurSurf CURSURF;

namespace {

void clear_cur_surf() {
  CURSURF.surf = 0;
  CURSURF.n = CURSURF.m = -1;
  CURSURF.p = CURSURF.q = 0;
  CURSURF.closed_u = CURSURF.closed_v = CURSURF.rational = 0;
  CURSURF.u0 = CURSURF.v0 = CURSURF.umin = CURSURF.vmin = 0;
  CURSURF.u1 = CURSURF.v1 = CURSURF.umax = CURSURF.vmax = 1;
}

// Copies count knots; a knot not more than 1e-7 above the value kept
// before it takes that value, so the vector never decreases.
void copy_merged_knots(const float* from, int count, float* to) {
  to[0] = from[0];
  for (int i = 1; i < count; ++i) to[i] = from[i] - to[i - 1] > 1e-7f ? from[i] : to[i - 1];
}

// The window of one direction from the stored range r0, r1 and the loop
// box b0, b1 (b0 > b1 when there were no points).
void cut_window(float r0, float r1, float b0, float b1, float& wmin, float& wmax) {
  const float lo = std::min(r0, r1), hi = std::max(r0, r1);
  if (b0 <= b1) {
    wmin = std::max(lo, b0);
    wmax = std::min(hi, b1);
  } else {
    wmin = std::min(hi, b0);
    wmax = std::max(lo, b1);
  }
}

}  // namespace

void LOADCURSURF(const int& s) {
  if (s < 1) return;
  clear_cur_surf();
  if (s > NSURF || s > SURF_SLOTS) return;
  const SurfExtent x = surf_extent(s);
  if (!x.header_ok) return;
  const int nku = x.nu + x.du + 1, nkv = x.nv + x.dv + 1;
  if (nku > CURSURF_KNOTS || nkv > CURSURF_KNOTS) return;
  if (x.du > x.nu - 1 || x.dv > x.nv - 1) return;
  const int* rec = SURFREC[s];
  const int nloop = rec[6];
  const bool trimmed_box = rec[9] >= 1 && nloop % 2 == 0;
  if (trimmed_box && !x.loops_ok) return;
  const float* r = &SRPOOL.v[rec[4]];
  copy_merged_knots(r, nku, CURSURF.U);
  copy_merged_knots(r + nku, nkv, CURSURF.V);
  CURSURF.n = x.nu - 1;
  CURSURF.m = x.nv - 1;
  CURSURF.p = x.du;
  CURSURF.q = x.dv;
  const int f = x.form;
  CURSURF.closed_u = (f == 2 || f == 4 || f == 12 || f == 14) ? 1 : 0;
  CURSURF.closed_v = (f == 3 || f == 4 || f == 13 || f == 14) ? 1 : 0;
  CURSURF.rational = f > 10 ? 1 : 0;
  const float* range = r + nku + nkv + (x.rational ? x.ncp : 0);
  CURSURF.u0 = range[0];
  CURSURF.u1 = range[1];
  CURSURF.v0 = range[2];
  CURSURF.v1 = range[3];
  if (!trimmed_box) {
    CURSURF.umin = CURSURF.u0, CURSURF.umax = CURSURF.u1;
    CURSURF.vmin = CURSURF.v0, CURSURF.vmax = CURSURF.v1;
  } else {
    // Box of the parameter-space loops, started as the empty box of
    // BOXOFPTS (minima 1e6, maxima -1e6).
    float bu0 = 1.0e6f, bu1 = -1.0e6f, bv0 = 1.0e6f, bv1 = -1.0e6f;
    for (int k = nloop / 2; k < nloop; ++k) {
      int first = 0, last = 0;
      if (!sloop_range(rec[7] + k, first, last)) continue;
      for (int i = first; i <= last; ++i) {
        const float* p = SLPXYZ.v[i];
        bu0 = std::min(bu0, p[0]), bu1 = std::max(bu1, p[0]);
        bv0 = std::min(bv0, p[1]), bv1 = std::max(bv1, p[1]);
      }
    }
    cut_window(CURSURF.u0, CURSURF.u1, bu0, bu1, CURSURF.umin, CURSURF.umax);
    cut_window(CURSURF.v0, CURSURF.v1, bv0, bv1, CURSURF.vmin, CURSURF.vmax);
  }
  CURSURF.surf = s;
}

void UNITVECTOL(float* v, int& flag, float& length, float& tol) {
  if (tol <= 0) tol = 0.01f;
  const float sq = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  const float len = std::sqrt(sq);
  if (len > tol) {
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
    flag = 1;
    length = len;
  } else {
    flag = -1;
    length = sq;
  }
}

int find_knot_span(int n, int p, double u, const float* U) {
  if (std::fabs(u - double(U[n + 1])) < 1e-6) return n;
  int low = p, high = n + 1, mid = (low + high) / 2;
  while (!(double(U[mid]) <= u && u < double(U[mid + 1]))) {
    if (u < double(U[mid]))
      high = mid;
    else
      low = mid;
    mid = (low + high) / 2;
    if (mid == low) break;
  }
  return mid;
}

void compute_basis_func(int i, double u, int p, int nd, const float* U, float** ders, int& err) {
  err = 0;
  const std::size_t w = std::size_t(p + 1);
  std::vector<float> T(w * w), left(w + 1), right(w + 1), a(2 * w);
  auto t = [&](int r, int c) -> float& { return T[std::size_t(r) * w + std::size_t(c)]; };
  const float fu = float(u);
  t(0, 0) = 1;
  for (int j = 1; j <= p; ++j) {
    left[std::size_t(j)] = fu - U[i + 1 - j];
    right[std::size_t(j)] = U[i + j] - fu;
    float saved = 0;
    for (int r = 0; r < j; ++r) {
      t(j, r) = right[std::size_t(r + 1)] + left[std::size_t(j - r)];
      if (std::fabs(t(j, r)) < 1e-5f) {
        err = 1;
        return;
      }
      const float temp = t(r, j - 1) / t(j, r);
      t(r, j) = saved + right[std::size_t(r + 1)] * temp;
      saved = left[std::size_t(j - r)] * temp;
    }
    t(j, j) = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = t(j, p);
  auto A = [&](int s, int c) -> float& { return a[std::size_t(s) * w + std::size_t(c)]; };
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    A(0, 0) = 1;
    for (int k = 1; k <= nd; ++k) {
      float d = 0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        const float div = t(pk + 1, rk);
        if (std::fabs(div) < 1e-5f) {
          err = 1;
          return;
        }
        A(s2, 0) = A(s1, 0) / div;
        d = A(s2, 0) * t(rk, pk);
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        const float div = t(pk + 1, rk + j);
        if (std::fabs(div) < 1e-5f) {
          err = 1;
          return;
        }
        A(s2, j) = (A(s1, j) - A(s1, j - 1)) / div;
        d += A(s2, j) * t(rk + j, pk);
      }
      if (r <= pk) {
        const float div = t(pk + 1, r);
        if (std::fabs(div) < 1e-5f) {
          err = 1;
          return;
        }
        A(s2, k) = -A(s1, k - 1) / div;
        d += A(s2, k) * t(r, pk);
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  float f = float(p);
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= f;
    f *= float(p - k);
  }
}

namespace {

// Basis derivative rows for one direction (rows 0..nd, p + 1 values).
struct BasisRows {
  std::vector<float> data;
  std::vector<float*> rows;
  BasisRows(int nd, int p) : data(std::size_t(nd + 1) * std::size_t(p + 1)), rows(std::size_t(nd + 1)) {
    for (int k = 0; k <= nd; ++k) rows[std::size_t(k)] = &data[std::size_t(k) * std::size_t(p + 1)];
  }
};

// The tensor-product sum of the derivative routines over a value per
// control point (dim values: 3 for points, 1 for weights).
template <typename Value>
bool tensor_derivs(int n, int p, const float* U, int m, int q, const float* V, double u, double v,
                   int d, int dim, Value value, float* out /* [10][10][dim] */) {
  for (int k = p + 1; k <= d; ++k)
    for (int l = 0; l <= d - k; ++l)
      for (int c = 0; c < dim; ++c) out[(k * 10 + l) * dim + c] = 0;
  for (int l = q + 1; l <= d; ++l)
    for (int k = 0; k <= d - l; ++k)
      for (int c = 0; c < dim; ++c) out[(k * 10 + l) * dim + c] = 0;
  const int du = std::min(d, p), dv = std::min(d, q);
  const int us = find_knot_span(n, p, u, U), vs = find_knot_span(m, q, v, V);
  BasisRows Nu(du, p), Nv(dv, q);
  int err = 0;
  compute_basis_func(us, u, p, du, U, Nu.rows.data(), err);
  if (err) return false;
  compute_basis_func(vs, v, q, dv, V, Nv.rows.data(), err);
  if (err) return false;
  std::vector<float> temp(std::size_t(q + 1));
  for (int c = 0; c < dim; ++c)
    for (int k = 0; k <= du; ++k) {
      for (int s = 0; s <= q; ++s) {
        float sum = 0;
        for (int r = 0; r <= p; ++r) sum += Nu.rows[std::size_t(k)][r] * value(us - p + r, vs - q + s, c);
        temp[std::size_t(s)] = sum;
      }
      for (int l = 0; l <= std::min(d - k, dv); ++l) {
        float sum = 0;
        for (int s = 0; s <= q; ++s) sum += Nv.rows[std::size_t(l)][s] * temp[std::size_t(s)];
        out[(k * 10 + l) * dim + c] = sum;
      }
    }
  return true;
}

}  // namespace

void calculate_derivatives(int n, int p, const float* U, int m, int q, const float* V, SurfNet net,
                           double u, double v, int d, SurfDerivs& D, int& err) {
  err = 0;
  if (d > 9) {  // the tables hold orders 0..9
    std::printf("calculate_derivatives: d > 10\n");
    err = 1;
    return;
  }
  auto val = [&](int i, int j, int c) { return net[i][j][c]; };
  if (!tensor_derivs(n, p, U, m, q, V, u, v, d, 3, val, &D[0][0][0])) err = 1;
}

void calculate_numerator_derivatives(int n, int p, const float* U, int m, int q, const float* V,
                                     SurfNet net, SurfWeights w, double u, double v, int d,
                                     SurfDerivs& A, int& err) {
  err = 0;
  if (d > 9) {
    std::printf("calculate_numerator_derivatives: d > 10\n");
    err = 1;
    return;
  }
  auto val = [&](int i, int j, int c) { return net[i][j][c] * w[i][j]; };
  if (!tensor_derivs(n, p, U, m, q, V, u, v, d, 3, val, &A[0][0][0])) err = 1;
}

void calculate_denominator_derivatives(int n, int p, const float* U, int m, int q, const float* V,
                                       SurfWeights w, double u, double v, int d, WeightDerivs& Wd,
                                       int& err) {
  err = 0;
  if (d > 9) {
    std::printf("calculate_denominator_derivatives: d > 10\n");
    err = 1;
    return;
  }
  auto val = [&](int i, int j, int) { return w[i][j]; };
  if (!tensor_derivs(n, p, U, m, q, V, u, v, d, 1, val, &Wd[0][0])) err = 1;
}

void calculate_derivatives_of_nurbs(int n, int p, const float* U, int m, int q, const float* V,
                                    SurfNet net, SurfWeights w, BinTable bin, double u, double v,
                                    int d, SurfDerivs& D, int& err) {
  err = 0;
  if (d > 9) {
    std::printf("calculate_derivatives_of_nurbs: d > 10\n");
    err = 1;
    return;
  }
  SurfDerivs A;
  WeightDerivs Wd;
  calculate_numerator_derivatives(n, p, U, m, q, V, net, w, u, v, d, A, err);
  if (err) return;
  calculate_denominator_derivatives(n, p, U, m, q, V, w, u, v, d, Wd, err);
  if (err) return;
  if (std::fabs(Wd[0][0]) < 1e-5f) {
    err = 1;
    return;
  }
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k <= d; ++k)
      for (int l = 0; l <= d - k; ++l) {
        float val = A[k][l][c];
        for (int j = 1; j <= l; ++j) val -= float(bin[l][j]) * Wd[0][j] * D[k][l - j][c];
        for (int i = 1; i <= k; ++i) {
          val -= float(bin[k][i]) * Wd[i][0] * D[k - i][l][c];
          float v2 = 0;
          for (int j = 1; j <= l; ++j) v2 += float(bin[l][j]) * Wd[i][j] * D[k - i][l - j][c];
          val -= float(bin[k][i]) * v2;
        }
        D[k][l][c] = val / Wd[0][0];
      }
}

int allocate_memory_for_bin(int N, BinTable* bin) {
  *bin = nullptr;
  if (N < 0) return 1;
  auto** rows = static_cast<int**>(std::calloc(std::size_t(N + 1), sizeof(int*)));
  bool ok = rows != nullptr;
  for (int r = 0; ok && r <= N; ++r) ok = (rows[r] = static_cast<int*>(std::calloc(std::size_t(r + 1), sizeof(int)))) != nullptr;
  if (!ok) {
    // Reported to the caller, which abandons the surface.
    std::printf("allocate_memory_for_bin: memory allocation failed\n");
    if (rows)
      for (int r = 0; r <= N; ++r) std::free(rows[r]);
    std::free(rows);
    return 1;
  }
  *bin = rows;
  return 0;
}

void compute_binomial_coefs(int N, BinTable bin) {
  if (!bin || N <= 0) return;
  bin[0][0] = 1;
  bin[1][0] = bin[1][1] = 1;
  for (int r = 2; r <= N; ++r) {
    bin[r][0] = bin[r][r] = 1;
    for (int k = 1; k < r; ++k) bin[r][k] = bin[r - 1][k - 1] + bin[r - 1][k];
  }
}

void free_memory_for_bin(int N, BinTable* bin) {
  if (!bin || !*bin) return;
  for (int r = 0; r <= N; ++r) std::free((*bin)[r]);
  std::free(*bin);
  *bin = nullptr;
}

void free_nurbs_surface_control(int n, int m, SurfNet* net) {
  if (!net || !*net) return;
  for (int i = 0; i <= n; ++i) {
    if (!(*net)[i]) continue;
    for (int j = 0; j <= m; ++j) std::free((*net)[i][j]);
    std::free((*net)[i]);
  }
  std::free(*net);
  *net = nullptr;
}

void input_nurbs_surface_control(const int& s, int n, int m, SurfNet* net, int& err) {
  err = 0;
  *net = nullptr;
  if (n < 0 || m < 0) {
    err = 1;
    return;
  }
  auto** rows = static_cast<float***>(std::calloc(std::size_t(n + 1), sizeof(float**)));
  bool ok = rows != nullptr;
  for (int i = 0; ok && i <= n; ++i) {
    rows[i] = static_cast<float**>(std::calloc(std::size_t(m + 1), sizeof(float*)));
    ok = rows[i] != nullptr;
    for (int j = 0; ok && j <= m; ++j) ok = (rows[i][j] = static_cast<float*>(std::calloc(3, sizeof(float)))) != nullptr;
  }
  if (!ok) {
    std::printf("input_nurbs_surface_control: memory allocation failed\n");
    free_nurbs_surface_control(n, m, &rows);
    err = 1;
    return;
  }
  const int first = (s >= 1 && s <= NSURF && s <= SURF_SLOTS) ? SURFREC[s][5] : 0;
  if (first < 1) {
    std::printf("input_nurbs_surface_control: num <= -1\n");
    free_nurbs_surface_control(n, m, &rows);
    err = 1;
    return;
  }
  // The net must lie inside the used part of the control-point pool.
  if (static_cast<long long>(first) + static_cast<long long>(n + 1) * (m + 1) - 1 > SCPXYZ.n) {
    std::printf("input_nurbs_surface_control: control points out of range\n");
    free_nurbs_surface_control(n, m, &rows);
    err = 1;
    return;
  }
  for (int j = 0; j <= m; ++j)
    for (int i = 0; i <= n; ++i) {
      const float* p = SCPXYZ.v[first + j * (n + 1) + i];
      rows[i][j][0] = p[0];
      rows[i][j][1] = p[1];
      rows[i][j][2] = p[2];
    }
  *net = rows;
}

void free_nurbs_surface_weights(int n, int m, SurfWeights* w) {
  if (!w || !*w) return;
  for (int i = 0; i <= n; ++i) std::free((*w)[i]);
  std::free(*w);
  *w = nullptr;
}

void input_nurbs_surface_weights(const int& s, int n, int p, int m, int q, SurfWeights* w,
                                 int& err) {
  err = 0;
  *w = nullptr;
  if (n < 0 || m < 0) {
    err = 1;
    return;
  }
  auto** rows = static_cast<float**>(std::calloc(std::size_t(n + 1), sizeof(float*)));
  bool ok = rows != nullptr;
  for (int i = 0; ok && i <= n; ++i) ok = (rows[i] = static_cast<float*>(std::calloc(std::size_t(m + 1), sizeof(float)))) != nullptr;
  if (!ok) {
    std::printf("input_nurbs_surface_weights: memory allocation failed\n");
    free_nurbs_surface_weights(n, m, &rows);
    err = 1;
    return;
  }
  const long long first = (s >= 1 && s <= NSURF && s <= SURF_SLOTS)
                              ? static_cast<long long>(SURFREC[s][4]) + (n + p + 2) + (m + q + 2)
                              : -1;
  if (first < 1 || SURFREC[s][4] < 1) {
    std::printf("input_nurbs_surface_weights: num <= -1\n");
    free_nurbs_surface_weights(n, m, &rows);
    err = 1;
    return;
  }
  if (first + static_cast<long long>(n + 1) * (m + 1) - 1 > SRPOOL.n) {
    std::printf("input_nurbs_surface_weights: weights out of range\n");
    free_nurbs_surface_weights(n, m, &rows);
    err = 1;
    return;
  }
  for (int j = 0; j <= m; ++j)
    for (int i = 0; i <= n; ++i) rows[i][j] = SRPOOL.v[first + j * (n + 1) + i];
  *w = rows;
}

void eval_cur_surf_derivs(SurfNet net, SurfWeights w, BinTable bin, double u, double v, float* pt,
                          float* su, float* sv, int& err) {
  err = 0;
  if (CURSURF.surf < 1 || !net || (CURSURF.rational && (!w || !bin))) {
    err = 1;
    return;
  }
  SurfDerivs D;
  const CurSurf& c = CURSURF;
  if (c.rational)
    calculate_derivatives_of_nurbs(c.n, c.p, c.U, c.m, c.q, c.V, net, w, bin, u, v, 1, D, err);
  else
    calculate_derivatives(c.n, c.p, c.U, c.m, c.q, c.V, net, u, v, 1, D, err);
  if (err) return;
  for (int k = 0; k < 3; ++k) {
    if (pt) pt[k] = D[0][0][k];
    if (su) su[k] = D[1][0][k];
    if (sv) sv[k] = D[0][1][k];
  }
}

void calc_nurbs_surface_normal(const int& s, SurfNet net, SurfWeights w, BinTable bin, double u,
                               double v, float* normal, int& err, double tol) {
  if (ALTSURFEVAL == 1) {
    occ_surf_normal(s, float(u), float(v), normal, err, float(tol));
    return;
  }
  float su[3], sv[3], nrm[3];
  get_surf_point_and_tangents(s, net, w, bin, u, v, nullptr, su, sv, err);
  if (err) return;
  get_unit_normal_from_tangents(su, sv, nrm, err, tol);
  if (err) return;
  normal[0] = nrm[0];
  normal[1] = nrm[1];
  normal[2] = nrm[2];
}
