#include "mesh/surf_mesh_switches.h"

#include "geometry/line_surface.h"
#include "model/store.h"

void get_surf_closed_flags(const int& s, int& closed_u, int& closed_v) {
  closed_u = closed_v = 0;
  if (s < 1 || s > NSURF) return;
  const int f = surf_extent(s).form;
  closed_u = (f == 2 || f == 4 || f == 12 || f == 14) ? 1 : 0;
  closed_v = (f == 3 || f == 4 || f == 13 || f == 14) ? 1 : 0;
}

int SURFPLANAR[SURF_SLOTS + 1];
int SURFSIZEMODE = 0, JOINMESH = 0, HOLECIRCLES = 0, BDYCHECKMODE = 0;
