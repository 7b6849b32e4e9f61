// Clicks, keys and fixture folders for the GUI tests of the message box and
// the file choosers.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "support/kvtest.h"

namespace chooser_test {


// A quick click (push and release in one turn) at the middle of `w`;
// clicks 1 makes it the second click of a double click.
inline void click(Fl_Widget* w, int clicks = 0) {
  ASSERT_NE(w, nullptr);
  Fl_Window* win = w->window();
  ASSERT_NE(win, nullptr);
  Fl::e_x = w->x() + w->w() / 2;
  Fl::e_y = w->y() + w->h() / 2;
  Fl::e_x_root = win->x_root() + Fl::e_x;
  Fl::e_y_root = win->y_root() + Fl::e_y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::e_clicks = clicks;
  Fl::e_is_click = 1;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
  Fl::e_clicks = 0;
}

inline void press_key(Fl_Window* win, int key) {
  Fl::e_keysym = key;
  Fl::e_text = const_cast<char*>("\r");
  Fl::e_length = 1;
  Fl::handle(FL_KEYBOARD, win);
  Fl::e_length = 0;
}

inline std::string make_folder(const std::string& path) {
  mkdir(path.c_str(), 0755);
  return path + "/";
}

// door.k, door.igs, notes.txt, File2.k and file10.k in a folder with the
// sub-folder "deck".
inline std::string fixture() {
  const std::string folder = make_folder(kvtest::work_dir() + "/models");
  for (const char* f : {"door.k", "door.igs", "notes.txt", "File2.k", "file10.k", "run.dyn"})
    kvtest::write_file(folder + f, "x");
  make_folder(folder + "deck");
  kvtest::write_file(folder + "deck/inner.k", "x");
  return folder;
}

}  // namespace chooser_test
