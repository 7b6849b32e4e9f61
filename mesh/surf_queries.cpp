#include "mesh/surf_queries.h"

#include <algorithm>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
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
