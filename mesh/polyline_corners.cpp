#include "mesh/polyline_corners.h"

#include <cmath>

namespace {

float dist(const float* a, const float* b) {
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

}  // namespace

void find_polyline_corners(int n, const float (*p)[3], int* corners, int& ncorners) {
  ncorners = 0;
  if (n < 3) return;
  const int last = n - 1;
  int kept = -1;
  for (int i = 1; i < last; ++i) {
    int j = i - 1;
    while (j >= 0 && dist(p[j], p[i]) < 0.001f) --j;
    int k = i + 1;
    while (k <= last && dist(p[k], p[i]) < 0.001f) ++k;
    if (j < 0 || k > last) continue;
    const float lb = dist(p[j], p[i]), lf = dist(p[k], p[i]);
    float c = 0;
    for (int a = 0; a < 3; ++a) c += (p[j][a] - p[i][a]) / lb * ((p[k][a] - p[i][a]) / lf);
    if (!(c > -0.86603f)) continue;
    if (dist(p[i], p[0]) < 0.003f || dist(p[i], p[last]) < 0.003f) continue;
    if (kept >= 0 && dist(p[i], p[kept]) < 0.003f) continue;
    corners[ncorners++] = i + 1;
    kept = i;
  }
}
