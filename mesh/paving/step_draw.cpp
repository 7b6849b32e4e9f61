// The drawing of one paving step.
#include "mesh/paving/step_draw.h"

#include "geometry/element_queries.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"

void DRAWPAVESTEP(int*, float (*)[3], int*, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS], const int& first,
                  const int& mid, const int& last) {
  if (first < 1 || first > NELEM) return;
  if (first < mid) {
    IDRAW = 1;
    const int colour0 = 0;
    SETPARTCOLOR(colour0);
    const int part = ELPART(ELCODE[first]);
    for (int e = first; e <= mid && e <= NELEM; ++e) DRAWELEM(nodxyz, elemrec, ELCODE, e);
    IDRAW = -1;
    end_highlight();
    redraw_graphics();
    SETPARTCOLOR(part);
    open_highlight();
  }
  if (first <= last) {
    IDRAW = 1;
    for (int e = first; e <= last && e <= NELEM; ++e) DRAWELEM(nodxyz, elemrec, ELCODE, e);
    IDRAW = -1;
    redraw_graphics();
  }
}
