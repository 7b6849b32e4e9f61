// The notice box on the screen: its size follows the text and OK closes it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>

#include "app/boxes.h"
#include "support/kvtest.h"

namespace {

Fl_Window* find_window(const char* title) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && std::strcmp(w->label(), title) == 0) return w;
  return nullptr;
}

struct Seen {
  bool found = false;
  int x = 0, y = 0, w = 0, h = 0;
  bool modal = false;
  int ok_y = 0, ok_w = 0;
};

// Runs msg_box(text), looks at the box once it is up and presses OK.
Seen show_and_press_ok(const char* text) {
  Seen seen;
  kvtest::when([] { return find_window("KESTROVA Message") != nullptr; }, [&seen] {
    Fl_Window* win = find_window("KESTROVA Message");
    seen.found = true;
    seen.x = win->x();
    seen.y = win->y();
    seen.w = win->w();
    seen.h = win->h();
    seen.modal = win->modal();
    for (int i = 0; i < win->children(); ++i) {
      auto* button = dynamic_cast<Fl_Button*>(win->child(i));
      if (button && button->label() && std::strcmp(button->label(), "OK") == 0) {
        seen.ok_y = button->y();
        seen.ok_w = button->w();
        button->do_callback();
      }
    }
  });
  // A box that is not up within the limit of when() fails the test; every
  // window but the main window is then hidden, which ends the box.
  msg_box(text);
  return seen;
}

}  // namespace

TEST(MessageBox, SizeFollowsTheTextAndOkCloses) {
  MSGBOX_INTERACTIVE = 1;
  Seen one = show_and_press_ok("Saved.");
  ASSERT_TRUE(one.found);
  EXPECT_EQ(one.w, 300);
  EXPECT_EQ(one.h, 24 + 47);
  EXPECT_TRUE(one.modal);
  EXPECT_EQ(one.ok_y, 24 + 17);
  EXPECT_EQ(one.ok_w, 290);
  EXPECT_EQ(find_window("KESTROVA Message"), nullptr);

  Seen three = show_and_press_ok("Error:\n Can't create the tmp files.\nThird line");
  ASSERT_TRUE(three.found);
  EXPECT_EQ(three.h, 24 * 3 + 47);
  EXPECT_EQ(three.ok_y, 24 * 3 + 17);

  // A line wider than the minimum widens the box to its width + 20.
  std::string wide(120, 'W');
  int w = 0, lines = 0;
  msg_box_size(wide.c_str(), w, lines);
  EXPECT_GT(w, 300);
  Seen broad = show_and_press_ok(wide.c_str());
  ASSERT_TRUE(broad.found);
  EXPECT_EQ(broad.w, w);
  EXPECT_EQ(broad.ok_w, w - 10);
}
