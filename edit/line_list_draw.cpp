#include "edit/line_list_draw.h"

#include "geometry/surf_project.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"

void DRAWLINELIST(const int* linepk, const float (*linexyz)[3], const int* list, const int& count) {
  for (int k = 1; k <= count; ++k) {
    const int line = list[k];
    if (line <= 0) continue;
    const int black = 0;
    set_text_colour(black);
    LABELLINE(linepk, linexyz, line, k);
    const int first = line == 1 ? 1 : linepk[line - 1] / 1000 + 1;
    const int last = linepk[line] / 1000;
    const int part = linepk[line] % 1000;
    SETPARTCOLOR(part);
    DRAWPOLYLINE(linexyz + 1, first, last);
  }
}
