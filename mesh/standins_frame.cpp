#include "mesh/standins_frame.h"

#include <algorithm>
#include <cmath>

float vec_angle_deg(const float* a, const float* b) {
  const double la = std::sqrt(double(a[0]) * a[0] + double(a[1]) * a[1] + double(a[2]) * a[2]);
  const double lb = std::sqrt(double(b[0]) * b[0] + double(b[1]) * b[1] + double(b[2]) * b[2]);
  if (la < 1e-4 || lb < 1e-4) return 0.0f;
  double c = (double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]) / (la * lb);
  c = std::clamp(c, -1.0, 1.0);
  return float(std::acos(c) * 180.0 / M_PI);
}
