#include "mesh/front3d/surf_eval.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

int compute_bspl_basis_row(int i, double u, int p, const float* U, float* N) {
  if (p >= 100) return 1;
  float left[100], right[100];
  N[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[j] = float(u - double(U[i + 1 - j]));
    right[j] = float(double(U[i + j]) - u);
    float saved = 0;
    for (int r = 0; r < j; ++r) {
      const float d = right[r + 1] + left[j - r];
      if (std::fabs(d) < 1e-7f) return 2;
      const float t = N[r] / d;
      N[r] = saved + right[r + 1] * t;
      saved = left[j - r] * t;
    }
    N[j] = saved;
  }
  return 0;
}

void evaluate_bspl_basis_function(int i, double u, int p, const float* U, float* N, int& err) {
  const int r = compute_bspl_basis_row(i, u, p, U, N);
  if (r == 1) std::printf("evaluate_bspl_basis_function: degree > 99\n");
  if (r == 2) std::printf("evaluate_bspl_basis_function: right + left = 0\n");
  err = r ? 1 : 0;
}

namespace {

// Spans and basis rows of (u, v); the message names the caller.
bool point_basis(const char* who, int n, int m, int p, int q, const float* U, const float* V, double u,
                 double v, int& su, int& sv, float* Nu, float* Nv, int& err) {
  err = 0;
  if (p > 99 || q > 99) {
    std::printf("%s: out of memory.\n", who);
    err = 1;
    return false;
  }
  su = find_knot_span(n, p, u, U);
  evaluate_bspl_basis_function(su, u, p, U, Nu, err);
  if (err) {
    std::printf("%s: u_b func failed\n", who);
    return false;
  }
  sv = find_knot_span(m, q, v, V);
  evaluate_bspl_basis_function(sv, v, q, V, Nv, err);
  if (err) {
    std::printf("%s: v_b func failed\n", who);
    return false;
  }
  return true;
}

void sum_polynomial(int p, int q, SurfNet net, int su, int sv, const float* Nu, const float* Nv,
                    float* S) {
  S[0] = S[1] = S[2] = 0;
  for (int l = 0; l <= q; ++l) {
    float T[3] = {0, 0, 0};
    for (int k = 0; k <= p; ++k) {
      const float* P = net[su - p + k][sv - q + l];
      for (int c = 0; c < 3; ++c) T[c] += Nu[k] * P[c];
    }
    for (int c = 0; c < 3; ++c) S[c] += Nv[l] * T[c];
  }
}

// false when the weight sum vanishes (S untouched).
bool sum_rational(int p, int q, SurfNet net, SurfWeights W, int su, int sv, const float* Nu,
                  const float* Nv, float* S) {
  float Sw[4] = {0, 0, 0, 0};
  for (int l = 0; l <= q; ++l) {
    float T[4] = {0, 0, 0, 0};
    for (int k = 0; k <= p; ++k) {
      const int a = su - p + k, b = sv - q + l;
      const float w = W[a][b] * Nu[k];
      const float* P = net[a][b];
      for (int c = 0; c < 3; ++c) T[c] += w * P[c];
      T[3] += w;
    }
    for (int c = 0; c < 4; ++c) Sw[c] += Nv[l] * T[c];
  }
  if (std::fabs(Sw[3]) < 1e-8f) return false;
  for (int c = 0; c < 3; ++c) S[c] = Sw[c] / Sw[3];
  return true;
}

}  // namespace

void get_point_on_ibspl_surf(int n, int m, int p, int q, const float* U, const float* V, SurfNet net,
                             double u, double v, float* pt, int& err) {
  float Nu[100], Nv[100];
  int su = 0, sv = 0;
  if (!point_basis("get_point_on_ibspl_surf", n, m, p, q, U, V, u, v, su, sv, Nu, Nv, err)) return;
  sum_polynomial(p, q, net, su, sv, Nu, Nv, pt);
}

void get_point_on_nurbs_surf(int n, int m, int p, int q, const float* U, const float* V, SurfNet net,
                             SurfWeights w, double u, double v, float* pt, int& err) {
  float Nu[100], Nv[100];
  int su = 0, sv = 0;
  if (!point_basis("get_point_on_nurbs_surf", n, m, p, q, U, V, u, v, su, sv, Nu, Nv, err)) return;
  if (!sum_rational(p, q, net, w, su, sv, Nu, Nv, pt)) err = 1;
}

void get_point_on_surf(SurfNet net, SurfWeights w, double u, double v, float* pt, int& err) {
  const CurSurf& c = CURSURF;
  // No current surface or no tables: nothing to read.
  if (c.surf < 1 || !net || (c.rational && !w)) {
    err = 1;
    return;
  }
  if (c.rational)
    get_point_on_nurbs_surf(c.n, c.m, c.p, c.q, c.U, c.V, net, w, u, v, pt, err);
  else
    get_point_on_ibspl_surf(c.n, c.m, c.p, c.q, c.U, c.V, net, u, v, pt, err);
}

namespace {

void grid_points(const char* who, bool v_row_stop, int n, int m, int p, int q, const float* U,
                 const float* V, SurfNet net, SurfWeights w, int nu, int nv, const float* uv,
                 const float* vv, float** X, float** Y, float** Z, int& err) {
  err = 0;
  std::vector<std::vector<float>> rows;
  std::vector<int> spans;
  try {
    rows.assign(std::size_t(nu > 0 ? nu : 0), std::vector<float>(std::size_t(p + 1)));
    spans.assign(std::size_t(nu > 0 ? nu : 0), 0);
  } catch (const std::bad_alloc&) {
    std::printf("%s: out of memory.\n", who);
    err = 1;
    return;
  }
  for (int j = 0; j < nu; ++j) {
    spans[std::size_t(j)] = find_knot_span(n, p, uv[j], U);
    evaluate_bspl_basis_function(spans[std::size_t(j)], uv[j], p, U, rows[std::size_t(j)].data(), err);
    if (err) {
      std::printf("%s: u_b func failed\n", who);
      return;
    }
  }
  std::vector<float> Nv;
  try {
    Nv.resize(std::size_t(q + 1));
  } catch (const std::bad_alloc&) {
    std::printf(v_row_stop ? "%s: out of memory.\n" : "%s: out of memory\n", who);
    err = 1;
    return;
  }
  for (int k = 0; k < nv; ++k) {
    const int sv = find_knot_span(m, q, vv[k], V);
    evaluate_bspl_basis_function(sv, vv[k], q, V, Nv.data(), err);
    if (err) {
      std::printf("%s: v_b func failed\n", who);
      return;
    }
    for (int j = 0; j < nu; ++j) {
      float S[3] = {0, 0, 0};
      if (w) {
        if (!sum_rational(p, q, net, w, spans[std::size_t(j)], sv, rows[std::size_t(j)].data(),
                          Nv.data(), S)) {
          err = 1;
          return;
        }
      } else {
        sum_polynomial(p, q, net, spans[std::size_t(j)], sv, rows[std::size_t(j)].data(), Nv.data(), S);
      }
      X[j][k] = S[0];
      Y[j][k] = S[1];
      Z[j][k] = S[2];
    }
  }
}

}  // namespace

void get_grid_points_for_ibspl_surf(int n, int m, int p, int q, const float* U, const float* V,
                                    SurfNet net, int nu, int nv, const float* uv, const float* vv,
                                    float** X, float** Y, float** Z, int& err) {
  grid_points("get_grid_points_for_ibspl_surf", false, n, m, p, q, U, V, net, nullptr, nu, nv, uv, vv,
              X, Y, Z, err);
}

void get_grid_points_for_nurbs_surf(int n, int m, int p, int q, const float* U, const float* V,
                                    SurfNet net, SurfWeights w, int nu, int nv, const float* uv,
                                    const float* vv, float** X, float** Y, float** Z, int& err) {
  if (!w) {
    err = 1;
    return;
  }
  grid_points("get_grid_points_for_nurbs_surf", true, n, m, p, q, U, V, net, w, nu, nv, uv, vv, X, Y,
              Z, err);
}

void normalize_3d_vector_sq(float* vec, float& length, int& flag, double tol2) {
  flag = 1;
  const float s = vec[0] * vec[0] + vec[1] * vec[1] + vec[2] * vec[2];
  length = s;
  if (tol2 > double(s)) {
    flag = -1;
    return;
  }
  length = std::sqrt(s);
  const float r = 1.0f / length;
  for (int c = 0; c < 3; ++c) vec[c] *= r;
}
