#include "geometry/circle_fit.h"

#include <cmath>

int circle_through_3_points(const float* p1, const float* p2, const float* p3, float* centre, float& radius) {
  double a[3], b[3];
  for (int k = 0; k < 3; ++k) a[k] = double(p2[k]) - p1[k], b[k] = double(p3[k]) - p1[k];
  const double w[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
  if (std::sqrt(ww) < 1e-4) return 0;
  const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2], bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
  // centre - p1 = (|a|^2 (b x w) + |b|^2 (w x a)) / (2 |w|^2)
  const double bxw[3] = {b[1] * w[2] - b[2] * w[1], b[2] * w[0] - b[0] * w[2], b[0] * w[1] - b[1] * w[0]};
  const double wxa[3] = {w[1] * a[2] - w[2] * a[1], w[2] * a[0] - w[0] * a[2], w[0] * a[1] - w[1] * a[0]};
  double r2 = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = (aa * bxw[k] + bb * wxa[k]) / (2 * ww);
    centre[k] = float(p1[k] + d);
    r2 += d * d;
  }
  radius = float(std::sqrt(r2));
  return 1;
}
