#include "mesh/near_point_poly.h"

#include <cmath>

void NEARPTPOLY(const float* point, const float (*poly)[3], const int& first, const int& last, float& distance,
                float& position) {
  auto dist_to = [&](const float* q) {
    const double dx = point[0] - q[0], dy = point[1] - q[1], dz = point[2] - q[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  position = 0;
  distance = last >= first ? float(dist_to(poly[first])) : 0.0f;
  double best = distance;
  for (int i = first; i < last; ++i) {
    const float* a = poly[i];
    const float* b = poly[i + 1];
    const double ab[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    double t = 0;
    if (len2 >= 1e-6) {
      t = ((point[0] - a[0]) * ab[0] + (point[1] - a[1]) * ab[1] + (point[2] - a[2]) * ab[2]) / len2;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    const float q[3] = {float(a[0] + t * ab[0]), float(a[1] + t * ab[1]), float(a[2] + t * ab[2])};
    const double d = dist_to(q);
    if (d < best) {
      best = d;
      if (t < 0.001) t = 0;
      if (t > 0.999) t = 1;
      distance = float(d);
      position = float(i - first) + float(t);
    }
  }
}
