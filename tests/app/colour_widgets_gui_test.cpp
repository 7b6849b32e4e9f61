// The colour chooser, the integer spinner and the value popup under Xvfb.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <string>

#include "app/utilities/palette.h"
#include "app/utilities/dialog_placement.h"
#include "app/colour_widgets.h"
#include "app/resources.h"
#include "support/kvtest.h"

namespace {

ColorButtonDlg* open_chooser() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (auto* d = dynamic_cast<ColorButtonDlg*>(w)) return d;
  return nullptr;
}

}  // namespace

TEST(ColourWidgets, ChooserGivesThePaletteColourOfTheButtonOrNothing) {
  ColorButtonDlg* d = init_color_dlg("setcolor.dlg", 10, 20);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->build_result, 1);
  for (int k = 0; k < 15; ++k) {
    ASSERT_NE(d->buttons[k], nullptr) << k;
    EXPECT_EQ(d->buttons[k]->color(), get_palette_color(k)) << k;
  }
  ASSERT_NE(d->buttons[15], nullptr) << "the cancel button";
  delete_color_dlg(d);

  struct Case {
    int button;  // 0-based; 15 cancels
    unsigned expected;
  } cases[] = {{0, get_palette_color(0)}, {14, get_palette_color(14)}, {15, 0u}};
  for (const Case& c : cases) {
    bool was_modal = false;
    kvtest::when([] { return open_chooser() != nullptr; }, [&] {
      ColorButtonDlg* open = open_chooser();
      ASSERT_NE(open, nullptr);
      was_modal = open->modal();
      open->buttons[c.button]->do_callback();
    });
    EXPECT_EQ(choose_palette_color(0, 300), c.expected) << c.button;
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(open_chooser(), nullptr);
  }
}

TEST(ColourWidgets, SpinnerKeepsItsRange) {
  auto* up = new Fl_Button(0, 0, 20, 20);
  auto* down = new Fl_Button(0, 20, 20, 20);
  auto* text = new Fl_Input(20, 0, 60, 20);
  IntSpinner* s = init_int_spinner(up, down, text);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(int_spinner_value(s), 0);
  EXPECT_STREQ(text->value(), "0");
  EXPECT_EQ(s->maximum, 100);

  set_int_spinner_range(s, 1, 100);
  set_int_spinner_value(s, 100);
  up->do_callback();
  EXPECT_EQ(int_spinner_value(s), 100) << "up stops at the maximum";
  testing::internal::CaptureStdout();
  set_int_spinner_value(s, 150);
  EXPECT_EQ(int_spinner_value(s), 1);
  set_int_spinner_value(s, 0);
  EXPECT_EQ(int_spinner_value(s), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("The value excceeded range."), std::string::npos);
  EXPECT_STREQ(text->value(), "1");

  set_int_spinner_range(s, 0, 100);
  s->step = 5;
  set_int_spinner_value(s, 3);
  down->do_callback();
  EXPECT_EQ(int_spinner_value(s), 3) << "3 - 5 is below the minimum";
  up->do_callback();
  EXPECT_EQ(int_spinner_value(s), 8);
  EXPECT_STREQ(text->value(), "8");
  deactivate_int_spinner(s);
  EXPECT_FALSE(up->active() || down->active() || text->active());
  activate_int_spinner(s);
  EXPECT_TRUE(up->active() && down->active() && text->active());
  delete_int_spinner(s);
}

TEST(ColourWidgets, ValuePopupSizesItselfToItsLabels) {
  const char* three[3] = {"0123456789", "abcd", "abcdefg"};
  ValuePopup* p = init_value_popup(3, three, "cursor_pos_dlg.dlg", 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->w(), 138);
  EXPECT_EQ(p->h(), 66);
  EXPECT_STREQ(p->labels[1]->label(), "abcd");
  EXPECT_STREQ(p->inputs[2]->value(), "0.000");
  EXPECT_FALSE(p->inputs[0]->active());
  const int point[2] = {50, 60};
  const double values[3] = {1.5, -2.25, 1234.5678};
  show_value_popup(p, point, values);
  EXPECT_STREQ(p->inputs[0]->value(), "1.500");
  EXPECT_STREQ(p->inputs[1]->value(), "-2.250");
  EXPECT_STREQ(p->inputs[2]->value(), "1234.568");
  EXPECT_EQ(p->x(), 50);
  delete_value_popup(p);

  const char* one[1] = {"Length"};
  p = init_value_popup(1, one, "cursor_pos_dlg.dlg", 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->w(), 130);
  EXPECT_EQ(p->h(), 26);
  EXPECT_EQ(p->labels[0]->w(), 40);
  EXPECT_EQ(p->inputs[0]->x(), 50);
  EXPECT_FALSE(p->labels[1]->visible());
  EXPECT_FALSE(p->inputs[2]->visible());
  delete_value_popup(p);

  // A label of more than 132 characters is cut.
  const std::string wide(200, 'w');
  const char* long_label[1] = {wide.c_str()};
  p = init_value_popup(1, long_label, "cursor_pos_dlg.dlg", 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->longest, 132);
  delete_value_popup(p);
}
