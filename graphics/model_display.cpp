// Stand-in for the model display until that subsystem is built.
#include "graphics/model_display.h"

#include "graphics/graphics.h"

int DRAWDEFER = -1;

void init_module_list() {}
void free_module_list() {}

// Nothing of the model is drawn yet; the view is only repainted.
void REDRAWMODEL() {
  if (DRAWDEFER == -1) redraw_graphics();
}

void CALLREDRAW() { REDRAWMODEL(); }
