// Dialogs of the utilities built from a described layout, with a loop over
// the widgets whose callbacks fire.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"

// A dialog built from a described layout as a window at the placement
// origin, shown non-modal and pushed on the placement stack (by its height
// and 20 pixels); hidden and popped when it goes.
struct LayoutDialog {
  DialogLayout layout;
  Fl_Window* win = nullptr;
  explicit LayoutDialog(const char* name) : layout(name) {
    int x = 0, y = 0;
    get_dialog_origin(&x, &y);
    if (build_dlg_layout(&layout, x, y, 1) != 1) return;
    Fl_Group* g = layout.window();
    win = g ? g->as_window() : nullptr;
    if (!win) return;
    win->end();
    win->set_non_modal();
    win->show();
    push_dialog_origin(0, win->h() + 20, win);
  }
  ~LayoutDialog() {
    if (win) {
      win->hide();
      pop_dialog_origin(win);
    }
    free_dlg_layout(&layout);
  }
  Fl_Widget* get(const char* id) const { return find_layout_control(&layout, id); }
  template <class T>
  T* as(const char* id) const {
    return dynamic_cast<T*>(get(id));
  }
  // The next widget whose callback fired; null when the window was closed.
  Fl_Widget* next() {
    for (;;) {
      if (!win || !win->shown()) return nullptr;
      if (Fl_Widget* w = Fl::readqueue()) return w;
      Fl::wait(0.1);
    }
  }
};

