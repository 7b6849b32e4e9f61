#include "model/result_element.h"

#include "graphics/element_draw.h"
#include "graphics/model_display.h"

void draw_result_element(const int& e, const int (*elements)[ELEMREC_WORDS],
                         const float (*positions)[3], float*) {
  if (e < 1 || e > ELEM_SLOTS) return;
  const int p = ELPART(ELCODE[e]);
  if (p >= 1 && p <= PART_SLOTS) SETPARTCOLOR(p);
  DRAWELEM(positions, elements, ELCODE, e);
}
