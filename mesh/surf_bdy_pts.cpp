// Boundary points of a surface: the sides of the parameter rectangle or
// the parameter-space trim loops, evaluated on the surface.
#include "mesh/surf_bdy_pts.h"

#include <algorithm>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/surf_side_count.h"
#include "model/store.h"

namespace {

void add_point(int s, float u, float v, float (*pts)[3], float* us, float* vs, int& count) {
  if (count >= SURFBDY_PT_CAP) return;
  const int mode = 1, colour = -1;
  SURFPTSUV(s, mode, u, v, colour, pts[count]);
  us[count] = u, vs[count] = v;
  ++count;
}

}  // namespace

void SURFBDYPTS(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nloops, int* starts,
                int& untrimmed) {
  nloops = 0, untrimmed = 0;
  std::fill(starts, starts + 4, 0);
  if (s < 1 || s > NSURF) return;
  LOADCURSURF(s);
  const int* rec = SURFREC[s];
  const int entries = rec[6], first_loop = rec[7], flag = rec[9];
  const bool trimmed = flag >= 1 && entries >= 2;
  int count = 0;
  if (!trimmed || entries % 2 == 1) {
    untrimmed = trimmed ? 0 : 1;
    const int a = surf_side_segments(CURSURF.n), b = surf_side_segments(CURSURF.m);
    const float u0 = CURSURF.umin, u1 = CURSURF.umax, v0 = CURSURF.vmin, v1 = CURSURF.vmax;
    const float du = (u1 - u0) / float(a), dv = (v1 - v0) / float(b);
    starts[0] = 0, starts[1] = a, starts[2] = a + b, starts[3] = 2 * a + b;
    for (int i = 0; i < a; ++i) add_point(s, u0 + du * float(i), v0, pts, u, v, count);
    for (int i = 0; i < b; ++i) add_point(s, u1, v0 + dv * float(i), pts, u, v, count);
    for (int i = 0; i < a; ++i) add_point(s, u1 - du * float(i), v1, pts, u, v, count);
    for (int i = 0; i < b; ++i) add_point(s, u0, v1 - dv * float(i), pts, u, v, count);
    add_point(s, u0, v0, pts, u, v, count);
    ends[nloops++] = count;
    if (!trimmed) return;
  }
  // The parameter-space loops: the second half of the entries.
  for (int j = entries / 2 + entries % 2; j < entries && nloops < SURFBDY_LOOP_CAP; ++j) {
    const int loop = first_loop + j;
    if (loop < 1 || loop > SLOOP_SLOTS) break;
    const int from = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, to = std::min(SLOOP.v[loop], SLPXYZ_SLOTS);
    if (to - from + 1 < 2) continue;
    for (int k = from; k <= to; ++k) add_point(s, SLPXYZ.v[k][0], SLPXYZ.v[k][1], pts, u, v, count);
    ends[nloops++] = count;
    if (count >= SURFBDY_PT_CAP) break;
  }
}
