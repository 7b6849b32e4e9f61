#include "mesh/quadpaver/quality.h"

#include <cmath>

#include "mesh/quad_pairing.h"
#include "model/kernel_utils.h"

namespace {
constexpr double TWO_ROOT_3 = 3.4641016;

float dist2(const float* a, const float* b) {
  const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return x * x + y * y + z * z;
}
float len(const float* c) { return float(std::sqrt(double(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]))); }
void sub(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}
}  // namespace

float calc_triangle_quality(const float* a, const float* b, const float* t, double h) {
  float ta[3], tb[3], c[3];
  sub(t, a, ta), sub(t, b, tb);
  CROSSPROD(ta, tb, c);
  if (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] < 1e-8f) return 0;
  const float ab = dist2(a, b), tb2 = dist2(t, b), ta2 = dist2(t, a);
  const float S = ab + tb2 + ta2;
  if (S < 1e-8f) return 0;
  const float shape = float(len(c) / S * TWO_ROOT_3);
  const double dev = std::fabs(std::sqrt(double(ab)) - h) + std::fabs(std::sqrt(double(tb2)) - h) +
                     std::fabs(std::sqrt(double(ta2)) - h);
  const float size = float(std::exp(-dev / (3 * h)));
  return size * shape;
}

float calc_quad_quality_and_longest_edge(const float* p1, const float* p2, const float* p3, const float* p4,
                                         const float* n, int orient, double h, float& longest) {
  const float* p[4] = {p1, p2, p3, p4};
  float e[4][3];
  for (int i = 0; i < 4; ++i) sub(p[(i + 1) % 4], p[i], e[i]);
  float q[4];
  const float d13 = dist2(p1, p3), d24 = dist2(p2, p4);
  for (int i = 0; i < 4; ++i) {
    // The corner's two edges leaving it: to the next corner and to the
    // previous one.
    float back[3], c[3];
    sub(p[(i + 3) % 4], p[i], back);
    CROSSPROD(e[i], back, c);
    if (orient == 1 && c[0] * n[0] + c[1] * n[1] + c[2] * n[2] < 1e-6f) return -1;
    const float sum = dist2(p[i], p[(i + 1) % 4]) + dist2(p[i], p[(i + 3) % 4]) + (i % 2 == 0 ? d24 : d13);
    if (sum < 1e-8f) return 0;
    q[i] = float(len(c) / sum * TWO_ROOT_3);
  }
  sort_floats_descending(q, 4);
  if (std::fabs(q[0] * q[1]) < 1e-6f) return 0;
  const float shape = (q[2] * q[3]) / (q[0] * q[1]);
  double dev = 0, lmax = 0;
  for (int i = 0; i < 4; ++i) {
    const double l = std::sqrt(double(dist2(p[i], p[(i + 1) % 4])));
    dev += std::fabs(l - h) / h;
    lmax = l > lmax ? l : lmax;
  }
  longest = float(lmax);
  return float(std::exp(-dev / 4)) * shape;
}

float calc_quad_quality(const float* p1, const float* p2, const float* p3, const float* p4, const float* n,
                        int orient, double h) {
  float longest = 0;
  return calc_quad_quality_and_longest_edge(p1, p2, p3, p4, n, orient, h, longest);
}
