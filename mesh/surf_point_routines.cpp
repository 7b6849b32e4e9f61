#include "mesh/surf_point_routines.h"

#include <algorithm>
#include <cmath>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"

namespace {

float dist3(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

void SEGPARAMUV(const int& s, const float* start, const float* end, const float& us, const float& vs,
                const float& ue, const float& ve, const float* target, float& u, float& v, const int& n) {
  const CurSurf& c = CURSURF;
  int count = n > 0 ? n : 1;
  float a[2] = {std::clamp(us, c.umin, c.umax), std::clamp(vs, c.vmin, c.vmax)};
  float b[2] = {std::clamp(ue, c.umin, c.umax), std::clamp(ve, c.vmin, c.vmax)};
  for (int pass = 0;; ++pass) {
    const float du = (b[0] - a[0]) / float(count), dv = (b[1] - a[1]) / float(count);
    float best = 0;
    int at = 0;
    for (int j = 0; j <= count; ++j) {
      float d;
      if (j == 0) {
        d = dist3(start, target);
      } else if (j == count) {
        d = dist3(end, target);
      } else {
        float p[3];
        const int one = 1, colour = -1;
        SURFPTSUV(s, one, a[0] + float(j) * du, a[1] + float(j) * dv, colour, p);
        d = dist3(p, target);
      }
      if (j == 0 || d < best) best = d, at = j;
    }
    u = at == count ? b[0] : a[0] + float(at) * du;
    v = at == count ? b[1] : a[1] + float(at) * dv;
    if (best <= 0.1f || pass >= 3) return;
    const int lo = std::max(at - 1, 0), hi = std::min(at + 1, count);
    const float na[2] = {a[0] + float(lo) * du, a[1] + float(lo) * dv};
    const float nb[2] = {hi == count ? b[0] : a[0] + float(hi) * du, hi == count ? b[1] : a[1] + float(hi) * dv};
    a[0] = na[0], a[1] = na[1], b[0] = nb[0], b[1] = nb[1];
    count = 10;
  }
}
