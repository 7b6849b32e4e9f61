// Builds the parts of the side panel that start-up needs: the busy lamp at
// the right end of the toolbar row and the message-history browser below the
// view. The icon bars and toggles are added by the full side panel.
#include "app/side_panel.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Dial.H>

#include "app/messages.h"
#include "app/window_state.h"

void build_main_toolbars() {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);

  auto* lamp = new Fl_Dial(sw - 31, 39, 20, 20);
  lamp->type(FL_FILL_DIAL);
  lamp->box(FL_NO_BOX);
  lamp->color(63);
  lamp->selection_color(63);
  lamp->visible_focus(0);
  BUSYLAMP = lamp;

  auto* browser = new Fl_Browser(200, sh - 123, sw - 506, 100);
  browser->type(FL_HOLD_BROWSER);
  browser->color(FL_WHITE);
  browser->selection_color(FL_BLACK);
  browser->visible_focus(0);
  browser->format_char(0);
  browser->textfont(FL_COURIER);
  browser->textsize(12);
  MSGBROWS = browser;
}

void free_side_panel_widgets() {
  BUSYLAMP = nullptr;
  MSGBROWS = nullptr;
}
