#include "geometry/delete_lines_surfs.h"

#include <algorithm>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_surface.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/part_line_selection.h"

namespace {
constexpr int MSG_READY = 100226;
}

void DELETESURFS(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                 int (*elemrec)[ELEMREC_WORDS]) {
  begin_highlight();
  IHILITE = 1;
  IDRAW = 1;
  int count = 0;
  const int multiple = 1;
  SELECTSURFS(linepk, linexyz, nodeid, nodxyz, elemrec, count, IWORK + 1, multiple);
  IDRAW = -1;
  set_busy_lamp();
  redraw_graphics();
  end_highlight();
  IHILITE = 0;
  if (count >= 1) {
    std::vector<int> parts;
    std::vector<unsigned char> chosen(std::size_t(std::clamp(NSURF, 0, SURF_SLOTS)) + 1, 0);
    for (int k = 1; k <= count; ++k) {
      const int s = IWORK[k];
      if (s < 1 || s > NSURF || s > SURF_SLOTS) continue;
      const int part = SURFREC[s][1];
      if (part > 0 && std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
      SURFREC[s][1] = 0;
      chosen[s] = 1;
    }
    const int nelem = std::clamp(NELEM, 0, ELEM_SLOTS);
    for (int e = 1; e <= nelem; ++e) {
      if (elemrec[e][0] < 1 || !elem_type_has_surf(ELTYPE(ELCODE[e]))) continue;
      const int s = elemrec[e][1];
      if (s >= 1 && s < int(chosen.size()) && chosen[s]) elemrec[e][1] = 0;
    }
    COMPACTSURFS(elemrec);
    IHILPRT = 1;
    const int mode = 2;
    for (int part : parts) DRAWPART(part, mode);
    IHILPRT = -1;
    redraw_graphics();
  }
  print_msg(MSG_READY, "");
  set_ready_lamp();
}

void DELETELINES(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                 int (*elemrec)[ELEMREC_WORDS], int* lineid) {
  begin_highlight();
  IHILITE = 1;
  int count = 0;
  SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, count, IWORK + 1);
  redraw_graphics();
  end_highlight();
  IHILITE = 0;
  if (count < 1) return;
  redraw_graphics();
  for (int k = 1; k <= count; ++k) {
    const int l = IWORK[k];
    if (l >= 1 && l <= NLINE && l <= LINE_SLOTS) linepk[l] = IDIV1000(linepk[l]) * 1000;
  }
  set_busy_lamp();
  COMPACTLINES(linepk, linexyz, lineid);
  CALLREDRAW();
  set_ready_lamp();
}
