// Numbered screen menus shown under Xvfb: the answers of the list, the
// three buttons and the view clicks, and the window's layout and place.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <functional>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/dialog_window.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_interaction.h"
#include "app/screen_menus.h"
#include "app/startup.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

// Replaces the menus read from the installation with a fixture.
void use_menus(const std::string& text) {
  const std::string path = kvtest::work_dir() + "/fixture.50";
  kvtest::write_file(path, text);
  char error[160] = "";
  ScreenMenu* list = nullptr;
  ASSERT_EQ(parse_screen_menu_file(path.c_str(), &list, error, sizeof error), 0) << error;
  free_screen_menus();
  SCRMENUS = list;
}

const char* FIXTURE =
    "menu start 39\n"
    "menu end\n"
    "menu start 38\n"
    "menu end\n"
    "menu start 5\n"
    "title FIVE\n"
    "line 1 Alpha\n"
    "line 2 Beta\n"
    "line 3 Lower Menus\n"
    "line 4 Gamma\n"
    "menu end\n"
    "menu start 6\n"
    "title SAME\n"
    "line 1 Same\n"
    "line 2 Same\n"
    "line 3 Same\n"
    "menu end\n"
    "menu start 7\n"
    "title ONCE\n"
    "line -1 Only Once\n"
    "line 2 Always\n"
    "menu end\n";

class ScreenMenuGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
    IPICKST[0] = IPICKST[1] = IPICKST[2] = 1;
    IDRAW = -1;
  }

  static bool menu_up() { return current_screen_menu() != nullptr; }

  // Shows menu `number` and runs `act` on the shown menu; returns the answer.
  int run(int number, int preset, std::function<void(const ScreenMenuView&)> act,
          const int* enables = nullptr) {
    kvtest::when(menu_up, [act] {
      const ScreenMenuView* v = current_screen_menu();
      ASSERT_NE(v, nullptr) << "no menu on the screen";
      act(*v);
    });
    int answer = preset;
    if (enables)
      draw_menu_ex(number, answer, enables[0], enables[1], enables[2]);
    else
      draw_menu(number, answer);
    EXPECT_EQ(current_screen_menu(), nullptr);
    return answer;
  }
};

void press(const ScreenMenuView& v, int k) { v.buttons[k]->do_callback(); }

TEST_F(ScreenMenuGui, TheSelectMenuOffersOnlyItsFirstButton) {
  ASSERT_EQ(read_screen_menus(), 1);  // the shipped file
  std::string title;
  bool active[3] = {};
  std::string labels[3];
  int answer = run(39, 1, [&](const ScreenMenuView& v) {
    title = v.window->label();
    for (int k = 0; k < 3; ++k) {
      active[k] = v.buttons[k]->active();
      labels[k] = v.buttons[k]->label();
    }
    press(v, 1);  // inactive: a click cannot reach it, and the press is ignored
    kvtest::when(menu_up, [v] { press(v, 0); });
  });
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(title, "SELECT");
  EXPECT_TRUE(active[0]);
  EXPECT_FALSE(active[1]);
  EXPECT_FALSE(active[2]);
  char text[1024];
  for (int k = 0; k < 3; ++k) {
    get_msg_text(103810 + k, text);
    EXPECT_EQ(labels[k], text);
    EXPECT_FALSE(labels[k].empty());
  }
}

TEST_F(ScreenMenuGui, MenusWithoutTitleLine) {
  use_menus(FIXTURE);
  std::string title;
  run(39, 1, [&](const ScreenMenuView& v) {
    title = v.window->label();
    press(v, 0);
  });
  EXPECT_EQ(title, "SELECT");
  run(38, 1, [&](const ScreenMenuView& v) {
    title = v.window->label() ? v.window->label() : "";
    EXPECT_TRUE(v.buttons[1]->active()) << "only menu 39 keeps its buttons off";
    press(v, 0);
  });
  EXPECT_EQ(title, "");
}

TEST_F(ScreenMenuGui, SecondButtonWithNothingChosenAnswersMinusTwo) {
  use_menus(FIXTURE);
  EXPECT_EQ(run(5, 1, [](const ScreenMenuView& v) { press(v, 1); }), -2);
  EXPECT_EQ(run(5, 1, [](const ScreenMenuView& v) { press(v, 2); }), -3);
  EXPECT_EQ(SCRMENULAST, 0);
}

TEST_F(ScreenMenuGui, LowerMenusCutsTheListAndTheWindowFitsIt) {
  use_menus(FIXTURE);
  int count = 0, shown = 0, list_h = 0, win_h = 0, win_w = 0, win_x = -1, win_y = -1, depth = 0, button_y = 0;
  std::string labels;
  DLGPLACE.x[0] = 40;
  DLGPLACE.y[0] = 120;
  int answer = run(5, 1, [&](const ScreenMenuView& v) {
    count = button_list_count(v.list);
    shown = v.shown_items;
    for (ButtonListItem* it = v.list->first; it; it = it->next) labels += std::string("[") + it->label + "]";
    list_h = v.list->h();
    win_h = v.window->h();
    win_w = v.window->w();
    win_x = v.window->x();
    win_y = v.window->y();
    button_y = v.buttons[0]->y();
    depth = DLGPLACE.depth;
    EXPECT_EQ(v.list->first->button->align(), FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    EXPECT_EQ(v.list->first->button->labelcolor(), Fl_Color(56));
    EXPECT_EQ(v.list->first->button->color(), Fl_Color(49));
    v.list->last->button->do_callback();  // the empty entry
  });
  EXPECT_EQ(count, 3);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(labels, "[Alpha][Beta][]");
  EXPECT_EQ(list_h, 75);
  EXPECT_EQ(win_w, 198);
  EXPECT_EQ(win_h, 115);
  EXPECT_EQ(button_y, 90);
  EXPECT_EQ(win_x, 40);
  EXPECT_EQ(win_y, 120) << "at the placement origin";
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(DLGPLACE.depth, 0) << "popped when the menu closes";
  EXPECT_EQ(answer, 3);
}

TEST_F(ScreenMenuGui, IdenticalEntriesAnswerTheirOwnPosition) {
  use_menus(FIXTURE);
  for (int k : {2, 0, 1}) {
    int answer = run(6, 1, [k](const ScreenMenuView& v) { button_list_item_at(v.list, k)->button->do_callback(); });
    EXPECT_EQ(answer, k + 1);
    EXPECT_EQ(SCRMENULAST, k + 1);
  }
}

TEST_F(ScreenMenuGui, NegativeItemsAreShownOnce) {
  use_menus(FIXTURE);
  int first = 0, second = 0;
  run(7, 1, [&](const ScreenMenuView& v) {
    first = button_list_count(v.list);
    press(v, 0);
  });
  run(7, 1, [&](const ScreenMenuView& v) {
    second = button_list_count(v.list);
    press(v, 0);
  });
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(ScreenMenuGui, ExtendedFormMarksThePresetAndTakesItsEnables) {
  use_menus(FIXTURE);
  const int enables[3] = {0, 1, 1};
  Fl_Color fg = 0, bg = 0, other = 0;
  bool active[3] = {};
  int answer = run(
      5, 2,
      [&](const ScreenMenuView& v) {
        fg = button_list_item_at(v.list, 1)->button->labelcolor();
        bg = button_list_item_at(v.list, 1)->button->color();
        other = button_list_item_at(v.list, 0)->button->labelcolor();
        for (int k = 0; k < 3; ++k) active[k] = v.buttons[k]->active();
        press(v, 2);
      },
      enables);
  EXPECT_EQ(answer, -3);
  EXPECT_EQ(fg, Fl_Color(255));
  EXPECT_EQ(bg, Fl_Color(15));
  EXPECT_EQ(other, Fl_Color(56));
  EXPECT_FALSE(active[0]);
  EXPECT_TRUE(active[1]);
  EXPECT_TRUE(active[2]);
}

TEST_F(ScreenMenuGui, AKeptMenuClosedFromOutsideAnswersMinusOne) {
  use_menus(FIXTURE);
  IDRAW = -8;
  bool kept = false;
  int answer = run(5, 1, [&](const ScreenMenuView& v) {
    kept = SCRMENUWIN == v.window && SCRMENUKEEP == 1;
    close_screen_menu();
  });
  IDRAW = -1;
  EXPECT_TRUE(kept);
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(SCRMENUWIN, nullptr);
  EXPECT_EQ(SCRMENUKEEP, 0);
  EXPECT_EQ(DLGPLACE.depth, 0);
}

// ---------------------------------------------------------------------------
// Clicks in the graphics view while a menu waits.

class ScreenMenuViewGui : public ScreenMenuGui {
 protected:
  void SetUp() override {
    ScreenMenuGui::SetUp();
    kvtest::show_main_window();
    ASSERT_EQ(FIRSTDRAWDONE, 1);
    init_dialog_placement();
  }

  static void click_view(int button, int x, int y) { kvtest::click_view(button, x, y); }
};

TEST_F(ScreenMenuViewGui, ALeftClickAnswersThePresetAndFillsThePickPosition) {
  ASSERT_NE(find_screen_menu(20037), nullptr) << "read at the first draw";
  VIEWWIN[0] = 0;
  VIEWWIN[1] = 100;
  VIEWWIN[2] = -10;
  VIEWWIN[3] = 40;
  PICKXY[0] = PICKXY[1] = 0;
  const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
  int answer = run(20037, 1, [](const ScreenMenuView&) { click_view(FL_LEFT_MOUSE, 30, 40); });
  EXPECT_EQ(answer, 1);
  EXPECT_NEAR(PICKXY[0], 100.0f * 30.0f / w, 1e-4);
  EXPECT_NEAR(PICKXY[1], -10.0f + 50.0f * (h - 40.0f) / h, 1e-4);
  // The clicked pixel is the start of the pick that follows.
  EXPECT_EQ(PICKSTART.valid, 1);
  EXPECT_EQ(PICKSTART.x, 30);
  EXPECT_EQ(PICKSTART.y, 40);
  PICKSTART.valid = 0;

  // A preset beyond the entries shown (two and the empty one) answers 1.
  EXPECT_EQ(run(20037, 9, [](const ScreenMenuView&) { click_view(FL_LEFT_MOUSE, 5, 5); }), 1);
  EXPECT_EQ(run(20037, 3, [](const ScreenMenuView&) { click_view(FL_LEFT_MOUSE, 5, 5); }), 3);
}

TEST_F(ScreenMenuViewGui, MiddleAndRightClicksStandForTheirButtons) {
  EXPECT_EQ(run(20037, 1, [](const ScreenMenuView&) { click_view(FL_MIDDLE_MOUSE, 10, 10); }), -2);
  EXPECT_EQ(run(20037, 1, [](const ScreenMenuView&) { click_view(FL_RIGHT_MOUSE, 10, 10); }), -3);

  // With the second and third buttons off the clicks do nothing.
  IPICKST[1] = IPICKST[2] = 0;
  int answer = run(20037, 1, [](const ScreenMenuView& v) {
    click_view(FL_MIDDLE_MOUSE, 10, 10);
    click_view(FL_RIGHT_MOUSE, 10, 10);
    kvtest::when(menu_up, [v] { press(v, 0); });
  });
  EXPECT_EQ(answer, -1);

  // While a pick runs (IDRAW 2) a left click does not answer the menu.
  IDRAW = 2;
  answer = run(20037, 1, [](const ScreenMenuView& v) {
    click_view(FL_LEFT_MOUSE, 10, 10);
    kvtest::when(menu_up, [v] { press(v, 0); });
  });
  IDRAW = -1;
  EXPECT_EQ(answer, -1);
}

}  // namespace
