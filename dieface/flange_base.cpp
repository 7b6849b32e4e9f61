#include "dieface/flange_base.h"

#include <cmath>

int intersect_segs2_tol(const float* a, const float* b, const float* c, const float* d, float* out, float tol) {
  const double rx = double(b[0]) - a[0], ry = double(b[1]) - a[1];
  const double sx = double(d[0]) - c[0], sy = double(d[1]) - c[1];
  const double cross = rx * sy - ry * sx;
  if (std::fabs(cross) <= 1e-12) return 0;
  const double qx = double(c[0]) - a[0], qy = double(c[1]) - a[1];
  const double t = (qx * sy - qy * sx) / cross, u = (qx * ry - qy * rx) / cross;
  const double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
  // Parameters within tol (as a length) beyond either end still count.
  if (t * lr < -tol || (t - 1) * lr > tol || u * ls < -tol || (u - 1) * ls > tol) return 0;
  out[0] = float(a[0] + t * rx);
  out[1] = float(a[1] + t * ry);
  return 1;
}
