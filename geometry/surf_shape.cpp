#include "geometry/surf_shape.h"

#include <cmath>

#include "model/kernel_utils.h"

void check_degenerate_surf_edge(SurfNet net, int& found, int& side) {
  found = 0;
  side = 0;
  const int n = CURSURF.n, m = CURSURF.m;
  if (!net || n < 0 || m < 0) return;
  // Side k: the point at step t (t = 0..count-1).
  auto point = [&](int k, int t) -> const float* {
    switch (k) {
      case 1: return net[t][0];
      case 2: return net[0][t];
      case 3: return net[t][m];
      default: return net[n][t];
    }
  };
  for (int k = 1; k <= 4; ++k) {
    const int count = (k == 1 || k == 3) ? n + 1 : m + 1;
    float sum = 0;
    bool long_side = false;
    for (int t = 1; t < count; ++t) {
      float d = 0;
      DIST3D(point(k, t - 1), point(k, t), d);
      sum += d;
      if (sum > 0.1f) {
        long_side = true;
        break;
      }
    }
    if (long_side) continue;
    float chord = 0;
    DIST3D(point(k, 0), point(k, count - 1), chord);
    if (sum < 0.01f || (chord < 0.001f && sum < 0.03f)) {
      found = 1;
      side = k;
      return;
    }
  }
}

void check_surf_corner_normals(const int& s, SurfNet net, SurfWeights w, BinTable bin, int& result) {
  result = 1;
  const double u0 = CURSURF.umin, u1 = CURSURF.umax, v0 = CURSURF.vmin, v1 = CURSURF.vmax;
  float c[4][3], centre[3];
  int ok[4];
  int err = 0;
  const double cu[4] = {u0, u0, u1, u1}, cv[4] = {v0, v1, v1, v0};
  auto agree = [&](int a, int b) {
    if (!ok[a] || !ok[b]) return true;
    return DOTPROD(c[a], c[b]) > 0.985f;
  };
  for (int k = 0; k < 4; ++k) {
    calc_nurbs_surface_normal(s, net, w, bin, cu[k], cv[k], c[k], err, 0.002);
    ok[k] = err == 0;
  }
  // The order of the comparisons: c1 c2, c2 c3, c3 c4, c4 c1, c3 c1, c4 c2.
  const int pairs[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 0}, {3, 1}};
  for (const auto& pr : pairs)
    if (!agree(pr[0], pr[1])) {
      result = 0;
      return;
    }
  calc_nurbs_surface_normal(s, net, w, bin, (u0 + u1) / 2, (v0 + v1) / 2, centre, err, 0.002);
  if (err) return;
  for (int k = 0; k < 4; ++k)
    if (ok[k] && DOTPROD(centre, c[k]) <= 0.985f) {
      result = 0;
      return;
    }
}

void check_surf_planar(const int& s, int& result) {
  result = 1;
  if (s < 1) {
    result = 0;
    return;
  }
  const int n = CURSURF.n, m = CURSURF.m;
  if (n == 1 && m == 1 && CURSURF.p == 1 && CURSURF.q == 1) return;  // bilinear
  if (n < 0 || m < 0) {
    result = 0;
    return;
  }
  BinTable bin = nullptr;
  SurfWeights w = nullptr;
  SurfNet net = nullptr;
  int err = 0;
  auto release = [&]() {
    free_memory_for_bin(1, &bin);
    free_nurbs_surface_weights(n, m, &w);
    free_nurbs_surface_control(n, m, &net);
  };
  if (CURSURF.rational) {
    if (allocate_memory_for_bin(1, &bin) != 0) {
      result = 0;
      return;
    }
    compute_binomial_coefs(1, bin);
    input_nurbs_surface_weights(s, n, CURSURF.p, m, CURSURF.q, &w, err);
    if (err) {
      release();
      result = 0;
      return;
    }
  }
  input_nurbs_surface_control(s, n, m, &net, err);
  if (err) {
    release();
    result = 0;
    return;
  }
  const float* o = net[0][0];
  float tol = 1e-4f, len = 0;
  int flag = 0;
  // The first direction from Net[0][0] that can be normalised.
  auto direction = [&](const float* p, float* out) {
    out[0] = p[0] - o[0];
    out[1] = p[1] - o[1];
    out[2] = p[2] - o[2];
    tol = 1e-4f;
    UNITVECTOL(out, flag, len, tol);
    return flag > 0;
  };
  float d1[3], d2[3];
  bool have1 = false, have2 = false;
  for (int k = 1; k <= n && !have1; ++k) have1 = direction(net[k][0], d1);
  for (int k = 1; k <= m && !have1; ++k) have1 = direction(net[n][k], d1);
  for (int k = 1; k <= m && !have2; ++k) have2 = direction(net[0][k], d2);
  for (int k = 1; k <= n && !have2; ++k) have2 = direction(net[k][m], d2);
  float normal[3] = {0, 0, 0};
  bool have_normal = false;
  if (have1 && have2) {
    CROSSPROD(d1, d2, normal);
    tol = 0.002f;
    UNITVECTOL(normal, flag, len, tol);
    have_normal = flag > 0;
  }
  if (!have_normal) {
    calc_nurbs_surface_normal(s, net, w, bin, (CURSURF.umin + CURSURF.umax) / 2.0,
                              (CURSURF.vmin + CURSURF.vmax) / 2.0, normal, err, 0.002);
    if (err) {
      release();
      result = 0;
      return;
    }
  }
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= m; ++j) {
      if (i == 0 && j == 0) continue;
      float d[3];
      if (!direction(net[i][j], d)) continue;  // coincides with Net[0][0]
      if (std::fabs(DOTPROD(normal, d)) > 0.01f) {
        release();
        result = 0;
        return;
      }
    }
  check_surf_corner_normals(s, net, w, bin, result);
  release();
}
