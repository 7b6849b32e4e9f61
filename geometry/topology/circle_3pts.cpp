#include "geometry/topology/circle_3pts.h"

#include <cmath>

int circle_through_3_pts(const float* a, const float* b, const float* c, float& radius, float* centre) {
  double u[3], v[3], n[3];
  for (int k = 0; k < 3; ++k) u[k] = double(b[k]) - a[k], v[k] = double(c[k]) - a[k];
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  auto len = [](const double* x) { return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]); };
  if (len(u) < 1e-4 || len(v) < 1e-4 || len(n) < 1e-4) return 0;
  // centre = a + ((|u|^2 v - |v|^2 u) x n) / (2 |n|^2)
  const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  double w[3];
  for (int k = 0; k < 3; ++k) w[k] = uu * v[k] - vv * u[k];
  const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  const double x[3] = {w[1] * n[2] - w[2] * n[1], w[2] * n[0] - w[0] * n[2], w[0] * n[1] - w[1] * n[0]};
  for (int k = 0; k < 3; ++k) centre[k] = float(a[k] + x[k] / (2 * nn));
  radius = float(len(x) / (2 * nn));
  return 1;
}
