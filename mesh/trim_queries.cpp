#include "mesh/trim_queries.h"

#include <algorithm>
#include <cmath>

#include "geometry/nurbs_eval.h"
#include "geometry/trim_iso.h"

void is_in_trim_region(const float& u, const float& v, const float* tu, const float* tv,
                       const int* ends, const int& nloop, const int& first, int& inside) {
  inside = 0;
  float crossings[MAXCROSSINGS + 2];
  int n = 0, status = 0;
  const float lo = CURSURF.u0, hi = CURSURF.u1;
  const int dir = 1;
  ISOLINETRIMX(tu, tv, lo, hi, v, first, ends, nloop, crossings, n, dir, status);
  if (status != 0) return;
  const float du = std::fabs(CURSURF.umax - CURSURF.umin), dv = std::fabs(CURSURF.vmax - CURSURF.vmin);
  const float tol = std::max(std::min({du / 200, 0.005f, dv / 200}), 1e-6f);
  int below = 0;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(crossings[i] - u) < tol) return;
    if (crossings[i] <= u) ++below;
  }
  inside = below % 2;
}
