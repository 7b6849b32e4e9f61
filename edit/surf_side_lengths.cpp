#include "edit/surf_side_lengths.h"

#include <cmath>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "model/store.h"

namespace {

constexpr int SIDE_SAMPLES = 21;

float dist(const float* a, const float* b) {
  float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A row along u at v (mode > 0) or along v at u (mode < 0).
void side(int s, int mode, float at, float& length, float& chord) {
  float pts[SIDE_SAMPLES][3];
  SURFPTSUV(s, mode, at, at, -1, &pts[0][0]);
  length = 0;
  for (int i = 1; i < SIDE_SAMPLES; ++i) length += dist(pts[i - 1], pts[i]);
  chord = dist(pts[0], pts[SIDE_SAMPLES - 1]);
}

}  // namespace

void get_surf_side_lengths(const int& s, float& l1, float& l2, float& l3, float& l4, float& c1, float& c2, float& c3,
                           float& c4) {
  if (s < 1 || s > NSURF) return;
  if (CURSURF.surf != s) LOADCURSURF(s);
  if (CURSURF.surf != s) return;
  const CurSurf c = CURSURF;
  side(s, SIDE_SAMPLES, c.vmin, l1, c1);
  side(s, -SIDE_SAMPLES, c.umin, l2, c2);
  side(s, SIDE_SAMPLES, c.vmax, l3, c3);
  side(s, -SIDE_SAMPLES, c.umax, l4, c4);
}
