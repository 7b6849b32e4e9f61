#include "app/utilities/dialog_placement.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/menu.h"
#include "app/side_panel.h"
#include "app/startup.h"

DialogPlacement DLGPLACE = [] {
  DialogPlacement p{};
  for (int i = 0; i < DLGPLACE_CAP; ++i) p.y[i] = 108;
  return p;
}();

int PANELSIDE = 0;

namespace {

constexpr int TOP = DLGPLACE_CAP - 1;  // the last level, 98

int base_x(int right) {
  if (right == 1) return MAINWIN ? MAINWIN->x() + MAINWIN->w() - 198 : Fl::w() - 198;
  return MAINWIN ? MAINWIN->x() - VIEWPLACE / 2 : 0;
}

int base_y() {
  if (!graphics_view) return 108;
  int ox = 0, oy = 0;
  Fl_Window* top = graphics_view->top_window_offset(ox, oy);
  return (top ? top->y() : 0) + oy + 26;
}

}  // namespace

void init_dialog_placement() {
  for (int i = 0; i < DLGPLACE_CAP; ++i) {
    DLGPLACE.x[i] = 0;
    DLGPLACE.y[i] = 108;
    DLGPLACE.owner[i] = nullptr;
  }
  DLGPLACE.depth = 0;
  DLGPLACE.side = 0;
}

void get_dialog_origin(int* x, int* y) {
  if (!x || !y) return;
  int d = DLGPLACE.depth;
  if (d < 1 || d > TOP) d = 0;
  *x = DLGPLACE.x[d];
  *y = DLGPLACE.y[d];
}

int push_dialog_origin(int dx, int dy, Fl_Window* owner) {
  if (DLGPLACE.depth < 0) DLGPLACE.depth = 0;
  const int d = ++DLGPLACE.depth;
  if (d <= TOP) {
    DLGPLACE.x[d] = DLGPLACE.x[d - 1] + dx;
    DLGPLACE.y[d] = DLGPLACE.y[d - 1] + dy;
    DLGPLACE.owner[d] = owner;
  }
  return d;
}

void pop_dialog_origin(const void*) {
  if (DLGPLACE.depth <= 0) {
    DLGPLACE.depth = 0;
    return;
  }
  if (DLGPLACE.depth <= TOP) DLGPLACE.owner[DLGPLACE.depth] = nullptr;
  --DLGPLACE.depth;
}

void rebase_dialog_origin() {
  DLGPLACE.x[0] = base_x(DLGPLACE.side == 1 ? 1 : 0);
  DLGPLACE.y[0] = base_y();
}

void set_panel_side(int right) {
  if (right == PANELSIDE) return;
  const int x = base_x(right);
  if (graphics_view) graphics_view->position(right == 1 ? 0 : 200, 62);
  place_side_panel(right);
  // The flag follows where the column stands, not the side asked for.
  DLGPLACE.side = x > 400 ? 1 : 0;
  for (int i = 0; i < DLGPLACE_CAP; ++i) DLGPLACE.x[i] = x;
  const int open = DLGPLACE.depth < TOP ? DLGPLACE.depth : TOP;
  for (int i = 1; i <= open; ++i) {
    if (Fl_Window* w = DLGPLACE.owner[i]) w->position(DLGPLACE.x[i - 1], DLGPLACE.y[i - 1]);
  }
  if (MAINWIN) MAINWIN->redraw();
  PANELSIDE = right;
}

void option_left_menu() { set_panel_side(get_menu_item_value("Option#Left Menu") == 1 ? 0 : 1); }
