#include "mesh/midsurf_points.h"

#include <cmath>

void point_from_two_points(const float* p, const float* q, const float* r, float* result, const int& mode) {
  if (mode == 1) {
    for (int k = 0; k < 3; ++k) result[k] = float((double(p[k]) + q[k]) / 2);
    return;
  }
  double d[3], len2 = 0, t = 0;
  for (int k = 0; k < 3; ++k) d[k] = double(q[k]) - p[k], len2 += d[k] * d[k], t += d[k] * (double(r[k]) - p[k]);
  if (std::sqrt(len2) <= 0.05) {
    for (int k = 0; k < 3; ++k) result[k] = p[k];
    return;
  }
  t /= len2;
  if (!std::isfinite(t)) {
    double dp = 0, dq = 0;
    for (int k = 0; k < 3; ++k) dp += (double(r[k]) - p[k]) * (r[k] - p[k]), dq += (double(r[k]) - q[k]) * (r[k] - q[k]);
    const float* s = dp < dq ? p : q;
    for (int k = 0; k < 3; ++k) result[k] = s[k];
    return;
  }
  for (int k = 0; k < 3; ++k) result[k] = float(p[k] + t * d[k]);
}
