#include "mesh/surf_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/trim_crossings.h"
#include "model/store.h"
#include "model/kernel_utils.h"

void SURFCLOSEPT(const int& s, const float* point, float& u, float& v) {
  if (s <= 0) return;
  CurSurf& c = CURSURF;
  const float keep[4] = {c.umin, c.umax, c.vmin, c.vmax};
  int nu = std::clamp(3 * (c.n - 1), 10, 40), nv = std::clamp(3 * (c.m - 1), 10, 40);
  std::vector<float> X(size_t(GRIDROWS) * GRIDROWS), Y(X.size()), Z(X.size());
  float prev[3] = {point[0], point[1], point[2]};
  float best_u = c.umin, best_v = c.vmin;
  for (int pass = 0;; ++pass) {
    std::vector<float> us(size_t(nu) + 1), vs(size_t(nv) + 1);
    for (int i = 0; i <= nu; ++i) us[size_t(i)] = i == nu ? c.umax : c.umin + (c.umax - c.umin) * float(i) / float(nu);
    for (int j = 0; j <= nv; ++j) vs[size_t(j)] = j == nv ? c.vmax : c.vmin + (c.vmax - c.vmin) * float(j) / float(nv);
    int gu = nu, gv = nv;
    const int colour = -1, nodraw = 1, kind = 3;
    DRAWISOLINES(s, gu, gv, colour, X.data(), Y.data(), Z.data(), nodraw, kind, us.data(), vs.data());
    float best = 100000;
    int bi = 0, bj = 0;
    for (int i = 0; i <= nu; ++i)
      for (int j = 0; j <= nv; ++j) {
        const size_t at = size_t(j) * GRIDROWS + size_t(i);
        const float q[3] = {X[at], Y[at], Z[at]};
        float d = 0;
        DIST3D(q, point, d);
        if (d < best) best = d, bi = i, bj = j;
      }
    best_u = us[size_t(bi)], best_v = vs[size_t(bj)];
    const size_t at = size_t(bj) * GRIDROWS + size_t(bi);
    const float q[3] = {X[at], Y[at], Z[at]};
    float moved = 0;
    DIST3D(q, prev, moved);
    if (moved <= 0.01f || best <= 0.01f || pass >= 9) break;
    for (int k = 0; k < 3; ++k) prev[k] = q[k];
    c.umin = us[size_t(std::max(bi - 1, 0))], c.umax = us[size_t(std::min(bi + 1, nu))];
    c.vmin = vs[size_t(std::max(bj - 1, 0))], c.vmax = vs[size_t(std::min(bj + 1, nv))];
    nu = nv = pass < 3 ? 20 : 10;
  }
  c.umin = keep[0], c.umax = keep[1], c.vmin = keep[2], c.vmax = keep[3];
  u = best_u;
  v = best_v;
}

void get_trim_loops_uv(const int& s, float* u, float* v, const int& capacity, int* ends,
                       const int& loop_capacity, int& nloop, int& even, int& status) {
  status = 1;
  if (s <= 0 || s > NSURF || SURFREC[s][1] == 0 || SURFREC[s][9] < 1 || SURFREC[s][6] <= 1) return;
  const int n = SURFREC[s][6];
  even = n % 2 == 0 ? 1 : 0;
  const int first = (even ? n / 2 : (n + 1) / 2) + 1;
  ParamLoops loops;
  if (!copy_param_loops(s, first, n, loops)) return;
  nloop = 0;
  int start = 0;
  for (size_t l = 0; l < loops.ends.size(); ++l) {
    const int end = loops.ends[l];
    if (end > capacity) {
      status = 2;
      return;
    }
    if (int(l) >= loop_capacity) {
      status = 3;
      return;
    }
    for (int k = start; k < end; ++k) u[k] = loops.u[size_t(k)], v[k] = loops.v[size_t(k)];
    ends[l] = end;
    ++nloop;
    start = end;
  }
  status = 0;
}

void get_surf_param_lengths(const int& s, float& lu, float& at_v, float& lv, float& at_u) {
  if (s < 1 || s > NSURF) return;
  const CurSurf& c = CURSURF;
  const int nu = c.n + 1, nv = c.m + 1;
  int k = 8;
  while (k > 1 && k * nu + k * nv > 1000) --k;
  auto length = [&](bool along_u, float at, int points) {
    float prev[3], pt[3], total = 0;
    const int mode = 1, colour = -1;
    const float lo = along_u ? c.umin : c.vmin, hi = along_u ? c.umax : c.vmax;
    for (int i = 0; i < points; ++i) {
      const float t = i == points - 1 ? hi : lo + (hi - lo) * float(i) / float(points - 1);
      pt[0] = pt[1] = pt[2] = 0;
      SURFPTSUV(s, mode, along_u ? t : at, along_u ? at : t, colour, pt);
      if (i > 0) {
        float d = 0;
        DIST3D(prev, pt, d);
        total += d;
      }
      for (int j = 0; j < 3; ++j) prev[j] = pt[j];
    }
    return total;
  };
  const float u_lo = length(true, c.vmin, k * nu), u_hi = length(true, c.vmax, k * nu);
  lu = u_hi > u_lo ? u_hi : u_lo;
  at_v = u_hi > u_lo ? c.vmax : c.vmin;
  const float v_hi = length(false, c.umax, k * nv), v_lo = length(false, c.umin, k * nv);
  lv = v_lo > v_hi ? v_lo : v_hi;
  at_u = v_lo > v_hi ? c.umin : c.umax;
}

void PTDIST2D(const float& u1, const float& v1, const float& u2, const float& v2, float& distance) {
  distance = std::hypot(u2 - u1, v2 - v1);
}

void SURFCPGRID(const int& s, const int& nu, const int& nv, float (*grid)[CPGRID_CAP][3]) {
  if (nu + 1 > CPGRID_CAP || nv + 1 > CPGRID_CAP) {
    std::printf("SURF CONTROL POINTS EXCEED 400\n");
    return;
  }
  if (s < 1 || s > NSURF || nu < 0 || nv < 0) return;
  const int first = SURFREC[s][5];
  if (first < 1 || first + (nu + 1) * (nv + 1) - 1 > SCPXYZ.n) return;
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i)
      for (int c = 0; c < 3; ++c) grid[i][j][c] = SCPXYZ.v[first + j * (nu + 1) + i][c];
}
