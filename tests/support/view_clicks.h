// Mouse clicks in the program's graphics view, delivered to the main
// window as the toolkit delivers a quick click: the push and the release
// in one turn (for the GUI tests, which run under Xvfb).
#pragma once

#include <FL/Fl.H>

#include <cstring>

#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "graphics/view_state.h"

namespace kvtest {

// A top view whose window runs from x 0 to 100 across the view, y from 0
// upwards at the same scale.
inline void set_view_window_0_100() {
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
  VIEWWIN[0] = 0;
  VIEWWIN[1] = 100;
  VIEWWIN[2] = 0;
  VIEWWIN[3] = 100.0f * h / w;
}

// A push of `button` (FL_LEFT_MOUSE, FL_MIDDLE_MOUSE, FL_RIGHT_MOUSE) at
// view pixel (x, y) and its release; with drag_dx not 0 the pointer moves
// that many pixels to the right (one drag event) before the release.
inline void click_view(int button, int x, int y, int drag_dx = 0) {
  Fl::e_x_root = graphics_view->x_root() + x;
  Fl::e_y_root = graphics_view->y_root() + y;
  Fl::e_x = graphics_view->x() + x;
  Fl::e_y = graphics_view->y() + y;
  Fl::e_keysym = FL_Button + button;
  Fl::e_state = button == FL_LEFT_MOUSE     ? FL_BUTTON1
                : button == FL_MIDDLE_MOUSE ? FL_BUTTON2
                                            : FL_BUTTON3;
  Fl::handle(FL_PUSH, MAINWIN);
  if (drag_dx != 0) {
    Fl::e_x_root += drag_dx;
    Fl::e_x += drag_dx;
    Fl::handle(FL_DRAG, MAINWIN);
  }
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, MAINWIN);
}

}  // namespace kvtest
