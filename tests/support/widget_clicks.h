// A left click in the middle of a widget, delivered to its window as the
// toolkit delivers a quick click (for the GUI tests of dialogs).
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

namespace kvtest {

inline void click_widget(Fl_Widget* w) {
  if (!w) return;
  Fl_Window* win = w->window();
  Fl::e_x = w->x() + w->w() / 2;
  Fl::e_y = w->y() + w->h() / 2;
  Fl::e_x_root = win->x_root() + Fl::e_x;
  Fl::e_y_root = win->y_root() + Fl::e_y;
  Fl::e_keysym = FL_Button + 1;
  Fl::e_state = FL_BUTTON1;
  Fl::e_is_click = 1;
  Fl::e_clicks = 0;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
}

}  // namespace kvtest
