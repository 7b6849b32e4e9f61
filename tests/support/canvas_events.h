// Pointer events for a curve canvas on the toolkit, at the pixel of a data
// point, routed through the window as the toolkit routes real ones (for
// the curve editor's tests and benchmark).
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "autosetup/curves/curve_canvas.h"

namespace kvtest {

inline void canvas_event(CgCrvDrw& canvas, int event, double x, double y, int state) {
  const CePoint2d p = view_pixel(canvas.view, {x, y});
  Fl_Window* win = static_cast<Fl_Widget*>(canvas.widget)->window();
  Fl::e_x = int(p.x);
  Fl::e_y = int(p.y);
  Fl::e_x_root = win->x_root() + int(p.x);
  Fl::e_y_root = win->y_root() + int(p.y);
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = state;
  Fl::e_clicks = 0;
  Fl::handle(event, win);
}

}  // namespace kvtest
