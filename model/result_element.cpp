#include "model/result_element.h"

#include "graphics/element_draw.h"
#include "graphics/model_display.h"

void draw_result_element(const int& e, const int (*elements)[ELEMREC_WORDS],
                         const float (*positions)[3], float*) {
  if (e < 1 || e > ELEM_SLOTS) return;
  const int p = ELPART(ELCODE[e]);
  if (p >= 1 && p <= PART_SLOTS) SETPARTCOLOR(p);
  // Shells and solids are drawn whatever the element type filter says.
  const int type = ELTYPE(ELCODE[e]);
  const int n = ELNNODE(ELCODE[e]) < 8 ? ELNNODE(ELCODE[e]) : 8;
  const int* nodes = &elements[e][2];
  const int no_label = 0;
  if (type == 4 || type == 14)
    DRAWSHELL(nodes, positions, n, no_label);
  else if (type == 5 || type == 31)
    DRAWSOLID(nodes, positions, n, no_label);
  else
    DRAWELEM(positions, elements, ELCODE, e);
}
