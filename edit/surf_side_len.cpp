#include "edit/surf_side_len.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"

namespace {

void polyline(const std::vector<float>& p, int n, float& len, float& chord) {
  len = 0;
  for (int k = 1; k < n; ++k) {
    const float* a = &p[3 * (k - 1)];
    const float* b = &p[3 * k];
    len += float(std::sqrt(double(b[0] - a[0]) * (b[0] - a[0]) + double(b[1] - a[1]) * (b[1] - a[1]) +
                           double(b[2] - a[2]) * (b[2] - a[2])));
  }
  const float* a = &p[0];
  const float* b = &p[3 * (n - 1)];
  chord = float(std::sqrt(double(b[0] - a[0]) * (b[0] - a[0]) + double(b[1] - a[1]) * (b[1] - a[1]) +
                          double(b[2] - a[2]) * (b[2] - a[2])));
}

}  // namespace

void SURFSIDELEN(const int& s, float& len1, float& len2, float& len3, float& len4, float& chord1, float& chord2,
                 float& chord3, float& chord4) {
  if (s < 1 || CURSURF.surf != s) return;
  const int nu = std::clamp(4 * (CURSURF.n + 1), 8, 400), nv = std::clamp(4 * (CURSURF.m + 1), 8, 400);
  std::vector<float> p(3 * std::max(nu, nv));
  const int none = -1;
  SURFPTSUV(s, nu, 0.0f, CURSURF.vmin, none, p.data());
  polyline(p, nu, len1, chord1);
  SURFPTSUV(s, -nv, CURSURF.umin, 0.0f, none, p.data());
  polyline(p, nv, len2, chord2);
  SURFPTSUV(s, nu, 0.0f, CURSURF.vmax, none, p.data());
  polyline(p, nu, len3, chord3);
  SURFPTSUV(s, -nv, CURSURF.umax, 0.0f, none, p.data());
  polyline(p, nv, len4, chord4);
}
