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

// ---- Part drawing ---------------------------------------------------------

#include "graphics/graphics.h"
#include "model/store.h"

namespace {
int g_saved_colours[5];
bool g_colours_saved = false;
const int kPrimitiveSlots[5] = {1521, 1522, 1524, 1525, 1526};
}  // namespace

void REDRAWPART(const int&, const int&) { REDRAWMODEL(); }

void SETPARTCOLOR(const int& part) {
  if (!g_colours_saved) {
    for (int i = 0; i < 5; ++i) g_saved_colours[i] = GATTR[kPrimitiveSlots[i]];
    g_colours_saved = true;
  }
  int colour = part >= 1 && part <= GATTR_SLOTS ? GATTR[part] : 0;
  for (int slot : kPrimitiveSlots) GATTR[slot] = colour;
}

void RESTORECOLOR() {
  if (!g_colours_saved) return;
  for (int i = 0; i < 5; ++i) GATTR[kPrimitiveSlots[i]] = g_saved_colours[i];
  g_colours_saved = false;
}

void DRAWPOLYLINE(const float (*points)[3], const int& first, const int& last) {
  if (!points || last < first) return;
  int n = last - first + 1;
  if (n > 500) n = 499;
  int colour = GATTR[1522];
  set_colour(colour);
  polyline(n, points[first - 1]);
}
