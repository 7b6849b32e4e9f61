#include "analysis/view_toolbar.h"

#include "base/messages.h"
#include "base/busy.h"
#include "base/view.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/kernel_text.h"
#include "model/store.h"

namespace {

void view_command(int k) {
  const int command = VIEWCMDFIRST + k;
  VIEWCMD(command, LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
}

void message(int number) {
  char empty[1] = {0};
  print_msg_f(number, empty, 0);
}

// Top, left and right: the message before the lamp goes off.
void standard_view(int k, int number) {
  set_busy_lamp();
  view_command(k);
  message(number);
  set_ready_lamp();
}

}  // namespace

void view_redraw() { view_command(3); }

void view_top() { standard_view(12, 101094); }
void view_left() { standard_view(13, 101095); }
void view_right() { standard_view(14, 101096); }

void view_fill_screen() {
  set_busy_lamp();
  view_command(18);
  set_ready_lamp();
  message(101842);
}

void view_isometric() {
  set_busy_lamp();
  for (int k = 0; k < 3; ++k) {
    VIEWAXES[0][k] = VIEWTABX[4][k];
    VIEWAXES[1][k] = VIEWTABY[4][k];
    VIEWAXES[2][k] = VIEWTABZ[4][k];
  }
  FITMODELVIEW();
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  redraw_graphics();
  set_ready_lamp();
  message(101098);
}

void set_standard_view(const int& code) { STDVIEW(code); }

void icon_top_view() { view_top(); }
void icon_left_view() { view_left(); }
void icon_right_view() { view_right(); }
void icon_isometric_view() { view_isometric(); }

void icon_fill_screen() {
  set_main_cursor(0);
  set_busy_lamp();
  view_fill_screen();
  set_ready_lamp();
  set_main_cursor(1);
}

void icon_redraw() {
  set_busy_lamp();
  set_main_cursor(0);
  view_redraw();
  set_ready_lamp();
  set_main_cursor(1);
  message(101092);
}
