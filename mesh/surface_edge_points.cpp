#include "mesh/surface_edge_points.h"

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"

void SURFEDGEPTS(const int& n, const int& nu, const int& nv, float (*points)[3], int* ends, int& sides,
                 int& flag) {
  sides = 0;
  flag = 1;
  if (n < 1 || CURSURF.surf != n || nu < 2 || nv < 2) return;
  const CurSurf& c = CURSURF;
  const int none = -1, along_u = nu, along_v = -nv;
  int at = 0;
  SURFPTSUV(n, along_u, c.umin, c.vmin, none, points[at]);
  ends[0] = at += nu;
  SURFPTSUV(n, along_u, c.umin, c.vmax, none, points[at]);
  ends[1] = at += nu;
  SURFPTSUV(n, along_v, c.umax, c.vmin, none, points[at]);
  ends[2] = at += nv;
  SURFPTSUV(n, along_v, c.umin, c.vmin, none, points[at]);
  ends[3] = at += nv;
  sides = 4;
  flag = 0;
}
