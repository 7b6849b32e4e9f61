#include "geometry/topology/polyline_dist.h"

#include <cmath>

float dist_pt_to_polyline(const float* p, const float (*pts)[3], int count, float* nearest, float& station) {
  if (count < 2) return 100000;
  double best = -1;
  for (int i = 0; i + 1 < count; ++i) {
    const float* a = pts[i];
    const float* b = pts[i + 1];
    double ab[3], ap[3], len2 = 0, dot = 0;
    for (int k = 0; k < 3; ++k) {
      ab[k] = double(b[k]) - a[k], ap[k] = double(p[k]) - a[k];
      len2 += ab[k] * ab[k], dot += ab[k] * ap[k];
    }
    double t = len2 > 0 ? dot / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    double d2 = 0, q[3];
    for (int k = 0; k < 3; ++k) q[k] = a[k] + t * ab[k], d2 += (p[k] - q[k]) * (p[k] - q[k]);
    if (best < 0 || d2 < best) {
      best = d2;
      for (int k = 0; k < 3; ++k) nearest[k] = float(q[k]);
      station = float(i + t);
    }
  }
  return float(std::sqrt(best));
}
