#include "app/dialog_placement.h"

#include <FL/Fl.H>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/startup.h"

DialogPlacement DLGPLACE = [] {
  DialogPlacement p{};
  for (int i = 0; i < DLGPLACE_CAP; ++i) p.y[i] = 108;
  return p;
}();

void init_dialog_placement() {
  for (int i = 0; i < DLGPLACE_CAP; ++i) {
    DLGPLACE.x[i] = 0;
    DLGPLACE.y[i] = 108;
    DLGPLACE.owner[i] = nullptr;
  }
  DLGPLACE.depth = 0;
  DLGPLACE.side = 0;
  DLGPLACE.overflow = 0;
}

void get_dialog_origin(int* x, int* y) {
  if (!x || !y) return;
  int d = DLGPLACE.depth;
  if (d < 1 || d >= DLGPLACE_CAP) d = 0;
  *x = DLGPLACE.x[d];
  *y = DLGPLACE.y[d];
}

int push_dialog_origin(int dx, int dy, void* owner) {
  if (DLGPLACE.depth >= DLGPLACE_CAP - 1) {
    // No entry left: the dialog opens where the last one did, and the
    // matching pop only undoes this count, so the stack stays balanced.
    ++DLGPLACE.overflow;
    return DLGPLACE.depth;
  }
  if (DLGPLACE.depth < 0) DLGPLACE.depth = 0;
  const int d = ++DLGPLACE.depth;
  DLGPLACE.x[d] = DLGPLACE.x[d - 1] + dx;
  DLGPLACE.y[d] = DLGPLACE.y[d - 1] + dy;
  DLGPLACE.owner[d] = owner;
  return d;
}

void pop_dialog_origin(void*) {
  if (DLGPLACE.overflow > 0) {
    --DLGPLACE.overflow;
    return;
  }
  if (DLGPLACE.depth > 0) {
    DLGPLACE.owner[DLGPLACE.depth] = nullptr;
    --DLGPLACE.depth;
  }
  if (DLGPLACE.depth <= 0) {
    DLGPLACE.depth = 0;
    DLGPLACE.x[1] = DLGPLACE.x[0];
    DLGPLACE.y[1] = DLGPLACE.y[0];
  }
}

void reset_dialog_origin(int, int) {
  if (DLGPLACE.side == 1)
    DLGPLACE.x[0] = MAINWIN ? MAINWIN->x() + MAINWIN->w() - 198 : Fl::w() - 198;
  else
    DLGPLACE.x[0] = MAINWIN ? MAINWIN->x() - VIEWPLACE / 2 : 0;

  if (graphics_view) {
    int ox = 0, oy = 0;
    Fl_Window* top = graphics_view->top_window_offset(ox, oy);
    DLGPLACE.y[0] = (top ? top->y() : 0) + oy + 26;
  } else {
    DLGPLACE.y[0] = 108;
  }
}
