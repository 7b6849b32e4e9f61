#include "geometry/surf_small_services.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"

#include <algorithm>

#include "edit/kernel_neighbours.h"
#include "geometry/line_surface.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "model/store.h"

void COMPACTSRFEL() { COMPACTSURFS(ELEMREC); }

int ELCORNERS(const int& e, int* corners) {
  const int n = ELNNODE(ELCODE[e]);
  corners[0] = ELEMREC[e][2], corners[1] = ELEMREC[e][3], corners[2] = ELEMREC[e][4];
  corners[3] = n == 3 ? -1 : ELEMREC[e][5];
  return n;
}

void REFRESHMODEL(const int& part, int& mode) {
  if (mode == 10) mode = 1;
  const bool into_highlight = mode == 0 && HLOPEN == 1;
  if (into_highlight) {
    IHILPRT = 1;
    begin_highlight();
  }
  DRAWPART(part, mode);
  if (into_highlight) {
    IHILPRT = -1;
    close_highlight();
  }
}

void DRAWPOLYCLIP(const float* pts, const int& first, const int& last) {
  DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(pts), first, last);
}

void SURFELEMS(int& count, const int& s, int* list) {
  count = 0;
  if (s < 1 || s > NSURF) return;
  IDRAW = 1;
  for (int e = 1; e <= NELEM; ++e) {
    if (ELEMREC[e][0] < 1 || ELEMREC[e][1] != s) continue;
    if (ELTYPE(ELCODE[e]) != 4) continue;
    list[count++] = e;
  }
}

void MESHSETCALL(const int* list, const int& n) {
  const int count = std::clamp(n, 0, SELSURF_CAP);
  for (int i = 0; i < count; ++i) SELSURF[i] = list[i];
  NSELSURF = count;
  int action = 3;
  FREEFORMMESHDRV(count, 30.0f, 0.5f, 0.15f, 20.0f, 2.5f, 2, action);
}
