// The point-on-line screen menu under Xvfb with the shipped menu file: the
// menu waits for a pick with its second and third buttons off, a click on
// a line in the view picks the line and its nearest point, the menu items
// and buttons give their statuses, and every way out turns the buttons on
// again.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/dialog_window.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_menus.h"
#include "db_format_fixture.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

using MenuAct = std::function<void(const ScreenMenuView&)>;

// What a shown menu looked like.
struct Seen {
  int number = 0;
  std::string title;
  bool active[3] = {};
};

class LinePointMenu : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
    kvtest::show_main_window();
    ASSERT_EQ(FIRSTDRAWDONE, 1);
    ASSERT_NE(find_screen_menu(40036), nullptr) << "read at the first draw";
    init_dialog_placement();
    dbtest::fresh_model();
    const int part = add_part("LINES");
    PARTON[part] = 1;
    SHOWLN = 1;
    IDRAW = -1;
    IPICKST[0] = IPICKST[1] = IPICKST[2] = 1;
    PICKXY[0] = PICKXY[1] = 0;
    // The view: x 0..100 across, the same scale upwards.
    kvtest::set_view_window_0_100();
    const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
    // A line of three points through the view point of pixel (kX, kY),
    // its middle point one unit to the right (a click must fall inside a
    // segment, not on its end).
    const float x = 100.0f * kX / w, y = VIEWWIN[3] * (h - kY) / h;
    const float pts[9] = {x - 20, y, 0, x + 1, y, 0, x + 20, y, 0};
    line_ = add_line(part, 3, pts, 0);
    ASSERT_GE(line_, 1);
  }

  // Runs the menu with `acts` applied one after the other to the menus
  // shown (the first to menu 40036, the next to the menu it leads to),
  // each as soon as its menu is up.
  int run(std::vector<MenuAct> acts) {
    seen_.clear();
    auto steps = std::make_shared<std::vector<MenuAct>>(std::move(acts));
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [this, steps, weak = std::weak_ptr<std::function<void()>>(tick)] {
      auto again = weak.lock();
      if (!again) return;  // a tick of an earlier run
      const ScreenMenuView* v = current_screen_menu();
      if (v && seen_.size() < steps->size() && (seen_.empty() || seen_.back().number != v->number)) {
        Seen s;
        s.number = v->number;
        s.title = v->window->label() ? v->window->label() : "";
        for (int k = 0; k < 3; ++k) s.active[k] = v->buttons[k]->active();
        seen_.push_back(s);
        (*steps)[seen_.size() - 1](*v);
      }
      kvtest::later(LOOK_AGAIN, *again);
    };
    kvtest::later(LOOK_AGAIN, *tick);
    line_out_ = value_ = -7;
    int status = -7;
    pick_line_point_menu(line_out_, value_, status);
    tick.reset();
    return status;
  }

  static MenuAct item(int k) {
    return [k](const ScreenMenuView& v) { button_list_item_at(v.list, k - 1)->button->do_callback(); };
  }
  static MenuAct button(int k) {
    return [k](const ScreenMenuView& v) { v.buttons[k - 1]->do_callback(); };
  }
  static MenuAct view_click(int button) {
    return [button](const ScreenMenuView&) { kvtest::click_view(button, kX, kY); };
  }

  void expect_buttons_back_on() const {
    EXPECT_EQ(IPICKST[1], 1);
    EXPECT_EQ(IPICKST[2], 1);
  }

  static constexpr int kX = 200, kY = 150;
  static constexpr double LOOK_AGAIN = 0.005;  // how often run() looks for a new menu
  int line_ = 0, line_out_ = 0, value_ = 0;
  std::vector<Seen> seen_;
};

TEST_F(LinePointMenu, TheMenuWaitsForAPickWithOnlyItsFirstButtonOn) {
  // A middle and a right click in the view would stand for the second and
  // third buttons; while the menu waits for a pick they do nothing.
  const int status = run({[](const ScreenMenuView& v) {
    kvtest::click_view(FL_MIDDLE_MOUSE, kX, kY);
    kvtest::click_view(FL_RIGHT_MOUSE, kX, kY);
    // On the menu loop's next turn, after it has seen the clicks.
    kvtest::script({[v] { button_list_item_at(v.list, 2)->button->do_callback(); }});
  }});
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].number, 40036);
  EXPECT_EQ(seen_[0].title, "POINT ON LINE");
  EXPECT_TRUE(seen_[0].active[0]);
  EXPECT_FALSE(seen_[0].active[1]);
  EXPECT_FALSE(seen_[0].active[2]);
  EXPECT_EQ(status, -1) << "Take Back, not a button";
  expect_buttons_back_on();
}

TEST_F(LinePointMenu, AClickOnALineTakesTheLineAndItsNearestPoint) {
  EXPECT_EQ(run({view_click(FL_LEFT_MOUSE)}), 1);
  EXPECT_EQ(line_out_, line_);
  EXPECT_EQ(value_, 2) << "the middle point lies nearest to the click";
  ASSERT_EQ(seen_.size(), 1u) << "a position was picked: no select menu";
  expect_buttons_back_on();
}

TEST_F(LinePointMenu, ItemsAndButtonsGiveTheirStatuses) {
  struct Case {
    const char* what;
    std::vector<MenuAct> acts;
    int status;
    std::vector<int> menus;  // the menus shown, in order
  };
  const Case cases[] = {
      // Pick Point On Line with no position yet: the select menu asks for
      // one; its first button gives up.
      {"pick, then give up", {item(1), button(1)}, 0, {40036, 39}},
      {"pick, then a click on the line", {item(1), view_click(FL_LEFT_MOUSE)}, 1, {40036, 39}},
      // Create New Line: the line creation adds nothing yet.
      {"create a line", {item(2)}, -2, {40036}},
      {"take back", {item(3)}, -1, {40036}},
      {"the first button", {button(1)}, 0, {40036}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PICKXY[0] = PICKXY[1] = 0;
    IPICKST[1] = IPICKST[2] = 1;
    EXPECT_EQ(run(c.acts), c.status);
    std::vector<int> menus;
    for (const Seen& s : seen_) menus.push_back(s.number);
    EXPECT_EQ(menus, c.menus);
    expect_buttons_back_on();
    EXPECT_EQ(current_screen_menu(), nullptr);
  }
  // A click beside and above the line's extent: the point pick finds
  // nothing.
  PICKXY[0] = PICKXY[1] = 0;
  EXPECT_EQ(run({[](const ScreenMenuView&) { kvtest::click_view(FL_LEFT_MOUSE, WINPIXW[0] - 5, 5); }}), -2);
  EXPECT_EQ(line_out_, 0);
  expect_buttons_back_on();
}

}  // namespace
