// The line commands of the LINE/POINT page under Xvfb, reached from the
// page's handlers with the shipped screen menus and the value dialog: the
// lines are picked by clicks in the view while a menu waits, values are
// typed into the dialog, and the point dialog and the line selection replay
// their answers.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/button_list.h"
#include "app/command_table.h"
#include "app/menu_state.h"
#include "edit/preprocess.h"
#include "app/messages.h"
#include "app/preprocess/line_point_page.h"
#include "app/screen_menus.h"
#include "app/utilities/dialog_placement.h"
#include "base/questions.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_tools.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/lcs_answers.h"
#include "support/kernel_scripts.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"
#include "tests/model/db_format_fixture.h"

namespace {


std::function<bool()> menu(int number) {
  return [number] { return current_screen_menu() && current_screen_menu()->number == number; };
}
std::function<void()> item(int k) {
  return [k] { button_list_item_at(current_screen_menu()->list, k - 1)->button->do_callback(); };
}
std::function<void()> finish_button() {
  return [] { current_screen_menu()->buttons[0]->do_callback(); };
}
std::function<bool()> dialog(const char* title) {
  return [title] { return kvtest::shown_window(title) != nullptr; };
}

void inputs_of(Fl_Group* g, std::vector<Fl_Input*>& out) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (auto* in = dynamic_cast<Fl_Input*>(c)) out.push_back(in);
    if (auto* sub = c->as_group()) inputs_of(sub, out);
  }
}
Fl_Widget* button_labelled(Fl_Group* g, const char* label) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label() && std::string(c->label()) == label) return c;
    if (auto* sub = c->as_group())
      if (Fl_Widget* w = button_labelled(sub, label)) return w;
  }
  return nullptr;
}
// Types the values into the value dialog and presses OK.
std::function<void()> type(const char* title, std::vector<std::string> values) {
  return [title, values] {
    Fl_Window* w = kvtest::shown_window(title);
    std::vector<Fl_Input*> in;
    inputs_of(w, in);
    for (size_t k = 0; k < values.size() && k < in.size(); ++k) in[k]->value(values[k].c_str());
    button_labelled(w, "OK")->do_callback();
  };
}

class LineCommandsGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
    kvtest::show_main_window();
    dbtest::fresh_model();
    part_ = add_part("DIE");
    PARTON[part_] = 1;
    CURPART = part_;
    SHOWLN = 1;
    IDRAW = -1;
    IPICKST[0] = IPICKST[1] = IPICKST[2] = 1;
    PICKXY[0] = PICKXY[1] = 0;
    kvtest::set_view_window_0_100();
    saved_ = QUESTIONSVC;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    QUESTIONSVC = saved_;
    clear_scripts();
  }
  // Model point of view pixel (x, y), at height z.
  std::array<float, 3> at(int x, int y, float z = 0) const {
    const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
    return {100.0f * float(x) / w, VIEWWIN[3] * (h - float(y)) / h, z};
  }
  int line(const std::vector<std::array<float, 3>>& p) { return add_line(part_, int(p.size()), p[0].data(), 1); }
  static std::function<void()> click(int x, int y) {
    return [x, y] { kvtest::click_view(FL_LEFT_MOUSE, x, y); };
  }
  std::vector<std::array<float, 3>> points_of(int l) {
    std::vector<std::array<float, 3>> out;
    for (int i = line_first(l); i <= line_last(l); ++i) out.push_back({LINEXYZ[i][0], LINEXYZ[i][1], LINEXYZ[i][2]});
    return out;
  }
  int part_ = 0;
  QuestionService saved_{};
};

TEST_F(LineCommandsGui, ReverseTwiceRestoresTheLine) {
  line({at(100, 100), at(200, 100), at(300, 150)});
  const auto before = points_of(1);
  kvtest::script({
      {menu(40005), click(150, 100)},
      {menu(40005), item(2)},
      {menu(40005), finish_button()},
  });
  line_point_reverse();
  EXPECT_EQ(points_of(1), before);
  EXPECT_FALSE(kernel_msg_shown(102079));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  // One reversal only: the first point is the old last one.
  kvtest::script({{menu(40005), click(150, 100)}, {menu(40005), finish_button()}});
  line_point_reverse();
  EXPECT_EQ(points_of(1).front(), before.back());
  EXPECT_EQ(current_screen_menu(), nullptr);
}

TEST_F(LineCommandsGui, ExtendLengthTypedInTheDialog) {
  line({at(100, 100), at(200, 100)});
  const auto before = points_of(1);
  script_selections({{1}});
  kvtest::script({
      {menu(39), click(195, 100)},
      {dialog("EXTENDED LENGTH"), type("EXTENDED LENGTH", {"-1000"})},
      {dialog("EXTENDED LENGTH"), type("EXTENDED LENGTH", {"5"})},
  });
  line_point_extend();
  EXPECT_TRUE(kernel_msg_shown(102071));
  const auto after = points_of(1);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NEAR(after[1][0], before[1][0] + 5, 1e-4);
  EXPECT_EQ(NLINE, 1);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

TEST_F(LineCommandsGui, SplitAtAPositionOfTheLine) {
  line({at(100, 100), at(200, 100), at(300, 100)});
  const auto mid = at(150, 100);
  script_selections({{1}});
  script_point_answers({{10, mid[0], mid[1], 0, 3}, {-1}});
  line_point_split();
  ASSERT_EQ(NLINE, 3);
  EXPECT_EQ(line_part_of(1), 0);
  EXPECT_EQ(points_of(2).size(), 2u);
  EXPECT_EQ(points_of(3).size(), 3u);
  EXPECT_NEAR(points_of(2).back()[0], mid[0], 1e-4);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

// Two slanted lines through the plane z = 1 of the global system: their
// crossings make a new line of two points in the current part.
TEST_F(LineCommandsGui, SectionThroughTwoPickedLines) {
  QUESTIONSVC.define_lcs = kvtest::accept_global_lcs;
  QUESTIONSVC.ask_accept_lcs = kvtest::accept_lcs;
  const auto a0 = at(100, 100, -1), a1 = at(100, 300, 3);
  const auto b0 = at(300, 100, -1), b1 = at(300, 300, 3);
  line({a0, a1});
  line({b0, b1});
  kvtest::script({
      {dialog("DISTANCE"), type("DISTANCE", {"1"})},
      {menu(40006), click(100, 200)},
      {menu(40006), click(300, 200)},
      {menu(40006), finish_button()},
  });
  line_point_section_thru_line();
  ASSERT_EQ(NLINE, 3);
  const auto s = points_of(3);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(s[0][2], 1, 1e-5);
  EXPECT_NEAR(s[0][0], a0[0], 1e-4);
  EXPECT_NEAR(s[1][0], b0[0], 1e-4);
  EXPECT_EQ(line_part_of(3), part_);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

// Lengths by line number: 501 points are measured whole, 502 points only
// up to their 500th.
TEST_F(LineCommandsGui, LineLengthOf501And502Points) {
  std::vector<std::array<float, 3>> p;
  for (int k = 0; k < 502; ++k) p.push_back({0.01f * float(k), 1, 0});
  add_line(part_, 501, p[0].data(), 0);
  add_line(part_, 502, p[0].data(), 0);
  kvtest::script({
      {menu(40002), item(2)},
      {dialog("LINE NUMBER"), type("LINE NUMBER", {"1"})},
      {menu(40002), item(2)},
      {dialog("LINE NUMBER"), type("LINE NUMBER", {"2"})},
      {menu(40002), finish_button()},
  });
  UTLNLENGTH();
  std::vector<std::string> lengths;
  for (const auto& m : kernel_msg_log())
    if (m.number == 103002) lengths.push_back(m.argument);
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_EQ(lengths[0], "    5.0000");
  EXPECT_EQ(lengths[1], "    4.9900");
  EXPECT_TRUE(kernel_msg_shown(102092));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

// The arc menu: a fillet of two crossing lines with the radius typed in its
// dialog, then an arc through three replayed points, then the menu's end.
TEST_F(LineCommandsGui, FilletAndThreePointArcFromTheArcMenu) {
  line({at(100, 200), at(300, 200)});
  line({at(200, 100), at(200, 300)});
  script_selections({{1, 2}});
  script_point_answers({{1, 0, 0, 0}, {1, 5, 5, 0}, {1, 10, 0, 0}, {-1}});
  kvtest::script({
      {menu(40008), item(2)},
      {dialog("RADIUS OF ARC"), type("RADIUS OF ARC", {"3"})},
      {menu(40008), item(3)},
      {menu(40008), finish_button()},
  });
  line_point_arc();
  // Four pieces, the fillet and the three-point arc.
  ASSERT_EQ(NLINE, 6);
  const auto fillet = points_of(5);
  const auto arc = points_of(6);
  EXPECT_NEAR(arc.front()[0], 0, 1e-4);
  EXPECT_NEAR(arc.back()[0], 10, 1e-4);
  EXPECT_GE(fillet.size(), 17u);
  for (int l = 1; l <= 6; ++l) EXPECT_EQ(line_part_of(l), part_);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  EXPECT_EQ(current_screen_menu(), nullptr);
}

TEST_F(LineCommandsGui, ThePageOpensWithItsButtonsAndCloses) {
  open_line_point_page();
  Fl_Window* page = kvtest::shown_window("Line/Point");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(MODSTATE, 1);
  EXPECT_EQ(HELPCTX, LINE_POINT_PAGE_HELP);
  close_line_point_page();
  kvtest::settle();
  EXPECT_EQ(kvtest::shown_window("Line/Point"), nullptr);
  EXPECT_EQ(MODSTATE, 0);
}

}  // namespace
