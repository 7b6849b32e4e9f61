// Icon bars on a real window: clicks go through the toolkit's event
// dispatch, so the toggle buttons flip as they do under the mouse.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Image.H>

#include <cstdint>
#include <string>
#include <vector>

#include "app/icon_bar.h"
#include "app/icons/toolbar_icons.h"
#include "support/kvtest.h"

namespace {

std::vector<int> g_calls;

void record(Fl_Widget*, void* data) { g_calls.push_back(static_cast<int>(reinterpret_cast<intptr_t>(data))); }

// A 32 x 32 picture for the single-picture rows.
std::vector<std::string> g_rows32;
std::vector<const char*> g_xpm32;
const char* const* picture32() {
  if (g_xpm32.empty()) {
    g_rows32.push_back("32 32 2 1");
    g_rows32.push_back("  c None");
    g_rows32.push_back("x c #FF0000");
    for (int y = 0; y < 32; ++y) g_rows32.push_back(std::string(32, y % 4 ? ' ' : 'x'));
    for (const std::string& r : g_rows32) g_xpm32.push_back(r.c_str());
  }
  return g_xpm32.data();
}

void click(Fl_Widget* w) {
  Fl_Window* win = w->window();
  Fl::e_x = w->x() + w->w() / 2;
  Fl::e_y = w->y() + w->h() / 2;
  Fl::e_x_root = win->x_root() + Fl::e_x;
  Fl::e_y_root = win->y_root() + Fl::e_y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::e_is_click = 1;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
}

// A window with a bar of four places: picture, gap, single picture, picture.
struct BarFixture : ::testing::Test {
  Fl_Double_Window* win = nullptr;
  Fl_Group* group = nullptr;
  Fl_Box* frame = nullptr;
  Fl_Widget* buttons[4] = {};
  IconBarItem rows[5] = {};
  IconBar bar;

  void SetUp() override {
    g_calls.clear();
    rows[0] = {ICON_XPM, nullptr, icon_undo_xpm, icon_undo_inactive_xpm, "Undo", record, (void*)0, nullptr, 0};
    rows[1] = {ICON_GAP, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
    rows[2] = {ICON_PICTURE, picture32(), nullptr, nullptr, "Square", record, (void*)2, nullptr, 0};
    rows[3] = {ICON_XPM, nullptr, icon_redraw_xpm, nullptr, "Redraw", record, (void*)3, nullptr, 0};
    rows[4] = {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};

    win = new Fl_Double_Window(0, 0, 300, 100, "bar");
    group = new Fl_Group(10, 10, 140, 40);
    frame = new Fl_Box(FL_THIN_UP_BOX, 10, 10, 140, 40, nullptr);
    for (int i = 0; i < 4; ++i) {
      if (i == 1) continue;  // the gap has no button
      auto* b = new Fl_Button(12 + 34 * i, 12, 32, 34);
      b->type(FL_TOGGLE_BUTTON);
      buttons[i] = b;
    }
    group->end();
    win->end();
    init_icon_bar(&bar, buttons, rows, group, frame);
    win->show();
    kvtest::settle();
  }
  void TearDown() override {
    free_icon_bar(&bar);
    delete win;
  }
  Fl_Button* button(int i) { return static_cast<Fl_Button*>(buttons[i]); }
};

TEST_F(BarFixture, BindsTheRowsAndGivesThemTheirPictures) {
  EXPECT_EQ(bar.rows, 4);
  EXPECT_EQ(bar.sticky, 1);
  EXPECT_EQ(rows[0].button, buttons[0]);
  EXPECT_EQ(rows[1].button, nullptr);
  EXPECT_EQ(rows[2].button, buttons[2]);

  ASSERT_NE(button(0)->image(), nullptr);
  EXPECT_EQ(button(0)->image()->w(), 28);
  EXPECT_EQ(button(0)->image()->h(), 28);
  ASSERT_NE(button(0)->deimage(), nullptr) << "undo has its greyed picture";
  EXPECT_EQ(button(3)->deimage(), nullptr) << "no inactive picture given";
  ASSERT_NE(button(2)->image(), nullptr);
  EXPECT_EQ(button(2)->image()->w(), 32);
  EXPECT_EQ(button(0)->selection_color(), fl_rgb_color(204, 153, 0));
  EXPECT_EQ(button(0)->visible_focus(), 0u);

  free_icon_bar_images(&bar);
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(button(i)->image(), nullptr) << i;
    EXPECT_EQ(button(i)->deimage(), nullptr) << i;
  }
  EXPECT_EQ(bar.normal_images, nullptr);
  free_icon_bar_images(&bar);  // twice is harmless
}

struct ClickCase {
  const char* name;
  int sticky;
  int preset;                 // row pressed beforehand with press_icon, -1 none
  std::vector<int> clicks;    // rows clicked in turn
  std::vector<int> calls;     // commands run, by row
  int pressed_after;          // pressed_icon at the end
};

TEST_F(BarFixture, ClicksOnStickyAndPlainBars) {
  const ClickCase cases[] = {
      {"plain bar runs the command and lets the button up", 0, -1, {0}, {0}, -1},
      {"plain bar, two buttons in turn", 0, -1, {3, 0}, {3, 0}, -1},
      {"sticky bar keeps the clicked button down", 1, -1, {0}, {0}, 0},
      {"sticky bar pops up the one down before", 1, -1, {0, 3}, {0, 3}, 3},
      {"the down button clicked again runs again and stays down", 1, -1, {2, 2}, {2, 2}, 2},
      {"a button pressed by the program pops up on a click", 1, 3, {2}, {2}, 2},
      {"plain bar with a button pressed by the program", 0, 0, {3}, {3}, -1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4; ++i) release_icon(&bar, i);
    set_icon_bar_sticky(&bar, c.sticky);
    if (c.preset >= 0) press_icon(&bar, c.preset);
    g_calls.clear();
    for (int r : c.clicks) click(buttons[r]);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(pressed_icon(&bar), c.pressed_after);
    for (int i : {0, 2, 3}) {
      const int down = i == c.pressed_after ? 1 : 0;
      EXPECT_EQ(button(i)->value(), down) << "button " << i;
      EXPECT_EQ(rows[i].pressed, down) << "row " << i;
    }
  }
}

TEST_F(BarFixture, StatesAndOutOfRangeRows) {
  EXPECT_EQ(pressed_icon(&bar), -1);
  EXPECT_EQ(is_icon_active(&bar, 99), 0);
  EXPECT_EQ(is_icon_active(&bar, -1), 0);
  EXPECT_EQ(is_icon_active(&bar, 1), 0) << "a gap has no button";
  EXPECT_EQ(is_icon_active(&bar, 0), 1);

  set_icon_active(&bar, 0, 0);
  EXPECT_EQ(is_icon_active(&bar, 0), 0);
  g_calls.clear();
  click(buttons[0]);
  EXPECT_TRUE(g_calls.empty()) << "an inactive button does not run";
  set_icon_active(&bar, 0, 5);
  EXPECT_EQ(is_icon_active(&bar, 0), 1);
  set_icon_active(&bar, 99, 0);  // ignored

  press_icon(&bar, 1);  // the gap: ignored
  press_icon(&bar, 4);  // past the rows: ignored
  EXPECT_EQ(pressed_icon(&bar), -1);
  press_icon(&bar, 3);
  EXPECT_EQ(pressed_icon(&bar), 3);
  EXPECT_EQ(rows[3].pressed, 1);
  release_icon(&bar, 3);
  EXPECT_EQ(pressed_icon(&bar), -1);

  set_icon_bar_active(&bar, 0);
  EXPECT_FALSE(group->active());
  EXPECT_FALSE(frame->active());
  set_icon_bar_active(&bar, 2);  // neither 0 nor 1: nothing
  EXPECT_FALSE(group->active());
  set_icon_bar_active(&bar, 1);
  EXPECT_TRUE(group->active());
  EXPECT_TRUE(frame->active());

  resize_icon_bar(&bar, 200, 45);
  EXPECT_EQ(group->x(), 10);
  EXPECT_EQ(group->w(), 200);
  EXPECT_EQ(frame->h(), 45);

  // Null bars are ignored everywhere.
  set_icon_bar_active(nullptr, 0);
  press_icon(nullptr, 0);
  EXPECT_EQ(pressed_icon(nullptr), -1);
  EXPECT_EQ(is_icon_active(nullptr, 0), 0);
  icon_bar_clicked(buttons[0], nullptr);
}

TEST_F(BarFixture, ACommandMayDeleteItsOwnButton) {
  rows[3].callback = [](Fl_Widget* w, void*) { delete w; };
  Fl_Widget* gone = buttons[3];
  buttons[3] = nullptr;
  set_icon_bar_sticky(&bar, 0);
  click(gone);
  EXPECT_EQ(rows[3].button, nullptr);
  EXPECT_EQ(rows[3].pressed, 0);
  EXPECT_EQ(pressed_icon(&bar), -1);
}

TEST(IconBar, OnlyButtonsAreBound) {
  Fl_Group group(0, 0, 100, 40);
  auto* box = new Fl_Box(0, 0, 30, 30);
  auto* b = new Fl_Button(32, 0, 30, 30);
  group.end();
  IconBarItem rows[] = {
      {ICON_XPM, nullptr, icon_pan_xpm, nullptr, "Box", record, nullptr, nullptr, 0},
      {ICON_XPM, nullptr, icon_pan_xpm, nullptr, "Button", record, nullptr, nullptr, 0},
      {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0}};
  Fl_Widget* widgets[] = {box, b};
  IconBar bar;
  init_icon_bar(&bar, widgets, rows, &group, nullptr);
  EXPECT_EQ(rows[0].button, nullptr);
  EXPECT_EQ(rows[1].button, b);
  EXPECT_EQ(is_icon_active(&bar, 0), 0);
  EXPECT_EQ(box->image(), nullptr);
  free_icon_bar(&bar);
  EXPECT_EQ(b->image(), nullptr);
  EXPECT_EQ(bar.rows, 0);
}

}  // namespace
