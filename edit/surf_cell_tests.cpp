#include "edit/surf_cell_tests.h"

#include <algorithm>
#include <cmath>

#include "geometry/nurbs_eval.h"
#include "model/store.h"

namespace {

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void local2(const float* p, const CellFrame& f, float& x, float& y) {
  const float d[3] = {p[0] - f.org[0], p[1] - f.org[1], p[2] - f.org[2]};
  x = dot3(d, f.ax[0]), y = dot3(d, f.ax[1]);
}

float seg_dist(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  float t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

}  // namespace

int QUADHIT(const float* p, const float* c1, const float* c2, const float* c3, const float* c4, const CellFrame& f,
            float scale) {
  const float tol = scale > 5 ? 0.005f : 0.001f;
  float x = 0, y = 0, qx[4], qy[4];
  local2(p, f, x, y);
  const float* c[4] = {c1, c2, c3, c4};
  for (int k = 0; k < 4; ++k) local2(c[k], f, qx[k], qy[k]);
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    if (seg_dist(x, y, qx[j], qy[j], qx[i], qy[i]) <= tol) return 1;
    if ((qy[i] > y) != (qy[j] > y) && x < qx[j] + (y - qy[j]) * (qx[i] - qx[j]) / (qy[i] - qy[j])) inside = !inside;
  }
  return inside ? 1 : 0;
}

int CELLSTARTPT(const float (*pts)[3], const float* target, const float* dir, float scale) {
  const float d1 = std::sqrt((pts[0][0] - pts[2][0]) * (pts[0][0] - pts[2][0]) +
                             (pts[0][1] - pts[2][1]) * (pts[0][1] - pts[2][1]) +
                             (pts[0][2] - pts[2][2]) * (pts[0][2] - pts[2][2]));
  const float d2 = std::sqrt((pts[1][0] - pts[3][0]) * (pts[1][0] - pts[3][0]) +
                             (pts[1][1] - pts[3][1]) * (pts[1][1] - pts[3][1]) +
                             (pts[1][2] - pts[3][2]) * (pts[1][2] - pts[3][2]));
  const float small = scale <= 1 ? 0.005f : scale <= 5 ? 0.01f : 0.05f;
  if (std::min(d1, d2) / 2 < small) return 5;
  const float dl = std::sqrt(dot3(dir, dir));
  int best = 1;
  float best_cos = -1, best_dist = 0;
  for (int k = 0; k < 5; ++k) {
    const float v[3] = {pts[k][0] - target[0], pts[k][1] - target[1], pts[k][2] - target[2]};
    const float l = std::sqrt(dot3(v, v));
    const float c = l > 1e-12f && dl > 0 ? std::fabs(dot3(v, dir)) / (l * dl) : 1.0f;
    if (c > best_cos) best_cos = c, best = k + 1, best_dist = l;
  }
  const float off = std::fabs(best_cos - 1);
  const float limit = best_dist < 10 ? 0.005f : best_dist < 40 ? 5e-4f : best_dist < 100 ? 5e-5f : 1e-5f;
  return off > limit ? -best : best;
}

void NETEXTENT(const float* dir, float& hmax, float& hmin) {
  hmax = -100000.0f, hmin = 100000.0f;
  const int s = CURSURF.surf;
  if (s < 1) return;
  const int c = SURFREC[s][5], n = (CURSURF.n + 1) * (CURSURF.m + 1);
  for (int k = 0; k < n; ++k) {
    const float h = dot3(SCPXYZ.v[c + k], dir);
    hmax = std::max(hmax, h), hmin = std::min(hmin, h);
  }
}
