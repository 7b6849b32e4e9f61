// The four- and two-line surface commands under Xvfb, reached from the
// SURFACE page's handlers with the shipped screen menus: the lines are
// picked by clicks in the view while the line-choice menu waits, the
// surface is stored in the current part and drawn, and the menu's cancel
// ends the command.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/button_list.h"
#include "app/dialog_window.h"
#include "app/graphics_view.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/preprocess/surface_page.h"
#include "app/screen_menus.h"
#include "app/utilities/dialog_placement.h"
#include "tests/model/db_format_fixture.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

using Act = std::function<void(const ScreenMenuView&)>;

class LineSurfacesGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
    kvtest::show_main_window();
    ASSERT_NE(find_screen_menu(40009), nullptr);
    dbtest::fresh_model();
    part_ = add_part("DIE");
    PARTON[part_] = 1;
    CURPART = part_;
    SHOWLN = 1;
    IDRAW = -1;
    IPICKST[0] = IPICKST[1] = IPICKST[2] = 1;
    PICKXY[0] = PICKXY[1] = 0;
    kvtest::set_view_window_0_100();
    // A square of four overrunning lines, corners at view pixels
    // (100, 100) .. (300, 250).
    add({100, 100, -20, 0}, {300, 100, 20, 0});
    add({300, 100, 0, -20}, {300, 250, 0, 20});
    add({300, 250, 20, 0}, {100, 250, -20, 0});
    add({100, 250, 0, 20}, {100, 100, 0, -20});
    clear_kernel_msg_log();
  }
  // A line from pixel a to pixel b, each end pushed out by (dx, dy) pixels.
  void add(std::array<int, 4> a, std::array<int, 4> b) {
    float pts[6];
    const int ends[2][2] = {{a[0] + a[2], a[1] + a[3]}, {b[0] + b[2], b[1] + b[3]}};
    for (int k = 0; k < 2; ++k) {
      const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
      pts[3 * k] = 100.0f * float(ends[k][0]) / w;
      pts[3 * k + 1] = VIEWWIN[3] * (h - float(ends[k][1])) / h;
      pts[3 * k + 2] = 0;
    }
    ASSERT_GE(add_line(part_, 2, pts, 1), 1);
    mid_.push_back({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2});
  }

  // Runs the command with acts applied to the line-choice menus shown, one
  // per menu (a menu counts again after the choice prompt comes again).
  void run(void (*command)(), std::vector<Act> acts) {
    auto steps = std::make_shared<std::vector<Act>>(std::move(acts));
    auto done = std::make_shared<size_t>(0);
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [steps, done, weak = std::weak_ptr<std::function<void()>>(tick)] {
      auto again = weak.lock();
      if (!again) return;
      const ScreenMenuView* v = current_screen_menu();
      size_t prompts = 0;
      for (const auto& m : kernel_msg_log()) prompts += m.number == 100554;
      if (v && v->number == 40009 && *done < steps->size() && prompts > *done) {
        ++*done;
        (*steps)[*done - 1](*v);
      }
      kvtest::later(0.005, *again);
    };
    kvtest::later(0.005, *tick);
    command();
    tick.reset();
  }
  Act pick(int k) {
    const auto m = mid_[size_t(k - 1)];
    return [m](const ScreenMenuView&) { kvtest::click_view(FL_LEFT_MOUSE, m[0], m[1]); };
  }
  static Act cancel() {
    return [](const ScreenMenuView& v) { v.buttons[0]->do_callback(); };
  }
  int part_ = 0;
  std::vector<std::array<int, 2>> mid_;
};

TEST_F(LineSurfacesGui, FourLinesPickedInTheViewMakeASurface) {
  const int nline = NLINE, maxsid = MAXSID;
  run(surface_create_4l, {pick(1), pick(2), pick(3), pick(4), cancel()});
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][0], maxsid + 1);
  EXPECT_EQ(SURFREC[1][1], part_);
  EXPECT_EQ(NLINE, nline);
  EXPECT_TRUE(kernel_msg_shown(102597));
  // The corners are where the lines cross: the first control point is the
  // corner of lines 4 and 1, at pixel (100, 250).
  const float* p = SCPXYZ.v[SURFREC[1][5]];
  const float h = float(WINPIXW[1]);
  EXPECT_NEAR(p[0], 100.0f * 100.0f / float(WINPIXW[0]), 1e-3);
  EXPECT_NEAR(p[1], VIEWWIN[3] * (h - 100.0f) / h, 1e-3);
  EXPECT_EQ(current_screen_menu(), nullptr);
}

TEST_F(LineSurfacesGui, TwoLinesAndACancelledChoice) {
  run(surface_create_2l, {pick(1), pick(3), cancel()});
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][1], part_);
  clear_kernel_msg_log();
  run(surface_create_2l, {cancel()});
  EXPECT_EQ(NSURF, 1);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

// The REVOLUTION command through its dialogs: the line selection (one
// line: a click picks it and closes), the profile menu, the line selection
// again and the angle dialog with its defaults 0 and 360: two surfaces.
TEST_F(LineSurfacesGui, RevolutionThroughItsDialogs) {
  auto click = [this](int k) {
    const auto m = mid_[size_t(k - 1)];
    return [m] { kvtest::click_view(FL_LEFT_MOUSE, m[0], m[1]); };
  };
  auto lines_dialog = [] { return kvtest::shown_window("Select Lines") != nullptr; };
  kvtest::script({
      {lines_dialog, click(1)},
      {[] { return current_screen_menu() && current_screen_menu()->number == 40010; },
       [] { button_list_item_at(current_screen_menu()->list, 0)->button->do_callback(); }},
      {lines_dialog, click(3)},
      {[] { return kvtest::shown_window("ANGLE") != nullptr; },
       [] {
         Fl_Window* w = kvtest::shown_window("ANGLE");
         for (int i = 0; i < w->children(); ++i)
           if (w->child(i)->label() && std::string(w->child(i)->label()) == "OK") w->child(i)->do_callback();
       }},
  });
  surface_revolution();
  ASSERT_EQ(NSURF, 2);
  EXPECT_EQ(SURFREC[1][1], part_);
  EXPECT_EQ(SURFREC[2][0], SURFREC[1][0] + 1);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  EXPECT_EQ(kvtest::shown_window("ANGLE"), nullptr);
}

// The SWEEP command through its menus and the line selection: kind, one
// line as the section, one line as the path, then the first button.
TEST_F(LineSurfacesGui, SweepThroughItsDialogs) {
  auto click = [this](int k) {
    const auto m = mid_[size_t(k - 1)];
    return [m] { kvtest::click_view(FL_LEFT_MOUSE, m[0], m[1]); };
  };
  auto menu = [](int number) {
    return [number] { return current_screen_menu() && current_screen_menu()->number == number; };
  };
  auto item = [](int k) {
    return [k] { button_list_item_at(current_screen_menu()->list, k - 1)->button->do_callback(); };
  };
  auto lines_dialog = [] { return kvtest::shown_window("Select Lines") != nullptr; };
  kvtest::script({
      {menu(40011), item(2)},
      {menu(40012), item(1)},
      {lines_dialog, click(1)},
      {menu(40012), item(1)},
      {lines_dialog, click(2)},
      {menu(40012), [] { current_screen_menu()->buttons[0]->do_callback(); }},
  });
  surface_sweep();
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][1], part_);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  EXPECT_EQ(current_screen_menu(), nullptr);
}

}  // namespace
