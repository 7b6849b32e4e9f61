#include "mesh/plane_crossings.h"

#include <cmath>

void LINEXLINE2(const float* p1, const float* d1, const float* p2, const float* d2, float& x,
                float& y, float& s, float& t, int& status) {
  // p1 + s d1 = p2 + t d2, by Cramer's rule.
  const float det = d1[0] * (-d2[1]) - d1[1] * (-d2[0]);
  if (std::fabs(det) < 1e-4f) {
    status = 1;
    return;
  }
  const float rx = p2[0] - p1[0], ry = p2[1] - p1[1];
  s = (rx * (-d2[1]) - ry * (-d2[0])) / det;
  t = (d1[0] * ry - d1[1] * rx) / det;
  x = p1[0] + s * d1[0];
  y = p1[1] + s * d1[1];
  status = 0;
}

void SEGXSEG2(const float* seg, float& x, float& y, float& s, float& t, int& status) {
  const double ax = seg[0], ay = seg[1];
  const double ux = double(seg[2]) - ax, uy = double(seg[3]) - ay;
  const double vx = double(seg[6]) - seg[4], vy = double(seg[7]) - seg[5];
  const double det = ux * (-vy) - uy * (-vx);
  status = 1;
  if (std::fabs(det) < 1e-12) return;
  const double rx = seg[4] - ax, ry = seg[5] - ay;
  double ss = (rx * (-vy) - ry * (-vx)) / det;
  double tt = (ux * ry - uy * rx) / det;
  constexpr double lo = -1e-6, hi = 1.000001;
  if (ss < lo || ss > hi || tt < lo || tt > hi) return;
  ss = ss < 0 ? 0 : ss > 1 ? 1 : ss;
  tt = tt < 0 ? 0 : tt > 1 ? 1 : tt;
  s = float(ss);
  t = float(tt);
  x = float(ax + ss * ux);
  y = float(ay + ss * uy);
  status = 0;
}

void UNITVEC2(float* v, int& status, float& length, float& tolerance) {
  if (tolerance < 1e-6f) tolerance = 1e-6f;
  const float sq = v[0] * v[0] + v[1] * v[1];
  if (sq < tolerance * tolerance) {
    length = sq;
    status = -1;
    return;
  }
  const float len = std::sqrt(sq);
  if (len >= tolerance) {
    v[0] /= len;
    v[1] /= len;
    length = len;
    status = 1;
  } else {
    status = -1;
  }
}

void PTSEGDIST2(const float* a, const float* b, const float* p, float& distance, float& t) {
  const float dx = b[0] - a[0], dy = b[1] - a[1];
  const float len2 = dx * dx + dy * dy;
  t = 0.0f;
  if (std::sqrt(len2) >= 1e-4f) {
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2;
    if (t < 1e-4f) t = 0.0f;
    if (t > 0.9999f) t = 1.0f;
  }
  const float fx = a[0] + t * dx - p[0], fy = a[1] + t * dy - p[1];
  distance = std::sqrt(fx * fx + fy * fy);
}
