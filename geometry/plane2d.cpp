#include "geometry/plane2d.h"

#include <cmath>

float calc_pt2_distance(const float* a, const float* b) {
  const double dx = double(a[0]) - b[0], dy = double(a[1]) - b[1];
  return float(std::sqrt(dx * dx + dy * dy));
}

int pt2_equal_tol(const float* a, const float* b, float tol) {
  return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol ? 1 : 0;
}

void intersect_lines2(const float* p0, const float* d0, const float* p1, const float* d1, float* out, int& ok) {
  const double cross = double(d0[0]) * d1[1] - double(d0[1]) * d1[0];
  if (std::fabs(cross) <= 1e-4) {
    ok = 0;
    return;
  }
  const double s = ((double(p1[0]) - p0[0]) * d1[1] - (double(p1[1]) - p0[1]) * d1[0]) / cross;
  out[0] = float(p0[0] + s * d0[0]);
  out[1] = float(p0[1] + s * d0[1]);
  ok = 1;
}

int intersect_seg_line2(const float* p, const float* q, const float* r, const float* s, float* out) {
  // Signed sides of p and q against the line r s.
  const double lx = double(s[0]) - r[0], ly = double(s[1]) - r[1];
  const double sp = lx * (double(p[1]) - r[1]) - ly * (double(p[0]) - r[0]);
  const double sq = lx * (double(q[1]) - r[1]) - ly * (double(q[0]) - r[0]);
  if ((sp > 0 && sq > 0) || (sp < 0 && sq < 0) || sp == sq) return 0;
  const double t = sp / (sp - sq);
  out[0] = float(p[0] + t * (double(q[0]) - p[0]));
  out[1] = float(p[1] + t * (double(q[1]) - p[1]));
  return 1;
}

void perp_pt2(const float* q, const float* a, float* out1, float* out2) {
  const float dx = a[0] - q[0], dy = a[1] - q[1];
  out1[0] = q[0];
  out1[1] = q[1];
  out2[0] = q[0] - dy;
  out2[1] = q[1] + dx;
}
