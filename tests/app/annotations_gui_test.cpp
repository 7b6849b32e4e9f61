// Screen titles and arrows as the user draws them on the view, and the
// database statistics dialog on a small model.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/tool_setup.h"
#include "app/button_list.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/messages.h"
#include "app/screen_menus.h"
#include "app/startup.h"
#include "app/utilities/annotations.h"
#include "app/utilities/db_statistics.h"
#include "app/utilities/dialog_placement.h"
#include "app/window_state.h"
#include "base/view.h"
#include "geometry/db_statistics.h"
#include "graphics/text_fonts.h"
#include "model/store.h"
#include "model/undo.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

// White pixels of the view in the box x0..x1, y0..y1 (view pixels, y from
// the top). Inside a script step the view is drawn without letting the
// event loop run (that would run the next steps too).
int white_pixels(int x0, int y0, int x1, int y1, bool in_step = false) {
  redraw_view_and_flush();
  if (!in_step) kvtest::settle();
  int w = 0, h = 0;
  int* px = read_view_pixels_rgb(&w, &h);
  if (!px) return -1;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      if (px[(h - 1 - y) * w + x] == 0xFFFFFF) ++n;
    }
  std::free(px);
  return n;
}

bool last_msg_is(int number) {
  char text[1040] = "";
  get_msg_text(number, text);
  return MSGBROWS && MSGBROWS->size() > 0 && std::strcmp(MSGBROWS->text(MSGBROWS->size()), text) == 0;
}

bool has_msg(int number) {
  char text[1040] = "";
  get_msg_text(number, text);
  for (int i = 1; MSGBROWS && i <= MSGBROWS->size(); ++i)
    if (std::strcmp(MSGBROWS->text(i), text) == 0) return true;
  return false;
}

Fl_Window* title_dialog() { return kvtest::shown_window("Define Title"); }

template <class T>
T* child(Fl_Window* w, const char* label) {
  for (int i = 0; w && i < w->children(); ++i) {
    auto* c = dynamic_cast<T*>(w->child(i));
    if (c && c->label() && std::strcmp(c->label(), label) == 0) return c;
  }
  return nullptr;
}

void press(const char* label) { child<Fl_Button>(title_dialog(), label)->do_callback(); }
void type(const char* label, const std::string& text) {
  child<Fl_Input>(title_dialog(), label)->value(text.c_str());
}
std::string shown(const char* label) { return child<Fl_Input>(title_dialog(), label)->value(); }

class AnnotationsGui : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    ASSERT_EQ(FIRSTDRAWDONE, 1);
    init_dialog_placement();
  }
};

TEST_F(AnnotationsGui, TitlesAreDrawnTakenBackAndPlacedByAPick) {
  const int H = VIEWPIX[1];
  const int pick_x = 200, pick_y = 150;
  const int before = white_pixels(pick_x, pick_y - 60, pick_x + 200, pick_y);
  const int first_before = white_pixels(100, H - 330, 350, H - 300);
  ASSERT_EQ(TITLESIZE, 20);
  std::string first_text, second_text, first_x, picked_x, picked_y;
  double first_size = 0;
  bool refused_80 = false;
  float scale_800 = 0;
  int first_white = 0;
  const std::string t79(79, 'W'), t80(80, 'W');
  kvtest::script({
      {[] { return title_dialog() != nullptr; }, [&] {
         first_text = shown("Text");
         first_size = child<Fl_Counter>(title_dialog(), "Size")->value();
         type("X", "100"), type("Y", "300"), type("Text", "TITLE ONE");
         press("OK");
       }},
      {[] { return title_dialog() != nullptr; }, [&] {
         second_text = shown("Text");
         first_x = shown("X");
         // Drawn on a view taken as 800 pixels high: text height 1.6.
         VIEWPIX[1] = 800;
         type("Text", t80);
         press("OK");
       }},
      {[] { return last_msg_is(101235) && has_msg(103959); }, [&] {
         refused_80 = title_dialog() != nullptr;
         type("Text", t79);
         press("OK");
       }},
      {[] { return title_dialog() != nullptr && shown("Text").size() == 79; }, [&] {
         scale_800 = text_scale();
         VIEWPIX[1] = H;
         first_white = white_pixels(100, H - 330, 350, H - 300, true);
         press("Undo");
       }},
      {[] { return title_dialog() != nullptr; }, [] { press("Undo"); }},
      {[] { return title_dialog() != nullptr; }, [] { press("Undo"); }},
      {[] { return last_msg_is(101847) && title_dialog() != nullptr; }, [&] {
         type("Text", "PICKED");
         press("Pick");
       }},
      {[] { return !title_dialog()->active(); }, [&] {
         kvtest::click_view(FL_LEFT_MOUSE, pick_x, pick_y);
       }},
      {[] { return title_dialog()->active(); }, [&] {
         picked_x = shown("X");
         picked_y = shown("Y");
         press("OK");
       }},
      {[] { return title_dialog() != nullptr && shown("Text") == "PICKED"; }, [] { press("Cancel"); }},
  });
  define_titles();

  EXPECT_EQ(first_text, "") << "the first run shows an empty text";
  EXPECT_EQ(first_size, 20);
  EXPECT_EQ(second_text, "TITLE ONE");
  EXPECT_EQ(first_x, "100.000");
  EXPECT_TRUE(refused_80) << "80 characters keep the dialog open";
  EXPECT_NEAR(scale_800 * 9.0f, 1.6f, 1e-5);
  EXPECT_GT(first_white, first_before) << "the first title is drawn";
  EXPECT_EQ(picked_x, "200.000000");
  EXPECT_EQ(picked_y, std::to_string(H - pick_y) + ".000000");
  // Both earlier titles were taken back; the picked one stands at the
  // clicked pixel, its text growing right and up from there.
  EXPECT_EQ(white_pixels(100, H - 330, 350, H - 300), first_before);
  EXPECT_GT(white_pixels(pick_x, pick_y - 60, pick_x + 200, pick_y), before + 20);
  EXPECT_EQ(white_pixels(pick_x - 60, pick_y + 5, pick_x - 5, pick_y + 60), 0);
  EXPECT_EQ(DLGPLACE.depth, 0);
  EXPECT_EQ(TITLESIZE, 20);
}

// Chooses entry k (1-based) of the shown screen menu.
void choose(int k) {
  const ScreenMenuView* v = current_screen_menu();
  ButtonListItem* it = v->list->first;
  for (int i = 1; i < k && it; ++i) it = it->next;
  it->button->do_callback();
}

bool menu_up() { return current_screen_menu() != nullptr && current_screen_menu()->number == 90010; }

TEST_F(AnnotationsGui, ArrowsRunBetweenTwoClicksAndUndoTakesTheLastBack) {
  const int y = 80;
  const int row_before = white_pixels(60, y - 1, 240, y + 1);
  int row_drawn = 0, row_second = 0;
  // Each prompt prints its message anew: a step waits for the next one.
  int seen = MSGBROWS->size();
  auto prompt = [&seen](int number) {
    return [&seen, number] {
      if (!menu_up() || MSGBROWS->size() <= seen || !last_msg_is(number)) return false;
      seen = MSGBROWS->size();
      return true;
    };
  };
  kvtest::script({
      {prompt(102735), [] { kvtest::click_view(FL_LEFT_MOUSE, 50, 80); }},
      {prompt(102737), [] { kvtest::click_view(FL_LEFT_MOUSE, 250, 80); }},
      {prompt(102735), [&] {
         row_drawn = white_pixels(60, y - 1, 240, y + 1, true);
         kvtest::click_view(FL_LEFT_MOUSE, 50, 200);
       }},
      {prompt(102737), [] { kvtest::click_view(FL_LEFT_MOUSE, 250, 200); }},
      {prompt(102735), [&] {
         row_second = white_pixels(60, 199, 240, 201, true);
         choose(2);  // Undo: the second arrow
       }},
      {prompt(102735), [] { choose(2); }},  // the first
      {prompt(102735), [] { choose(2); }},  // nothing left: the same prompt again
      {[&] { return menu_up() && has_msg(101847) && MSGBROWS->size() > seen + 1; },
       [] { current_screen_menu()->buttons[0]->do_callback(); }},
  });
  draw_arrows();
  EXPECT_GT(row_drawn, row_before + 150) << "a shaft from x 50 to 250";
  EXPECT_GT(row_second, 150);
  EXPECT_EQ(white_pixels(60, y - 1, 240, y + 1), row_before);
  EXPECT_EQ(white_pixels(60, 199, 240, 201), 0);
  EXPECT_EQ(DLGPLACE.depth, 0);
}

// A blank and a die part, three tools and a few elements of each kind.
void small_model() {
  NPART = 2;
  PARTROLE[1] = 1;
  PARTROLE[2] = 3;
  NTOOL = 3;
  NELEM = 0;
  auto element = [](int type, int nodes, int n4) {
    const int e = ++NELEM;
    ELEMREC[e][0] = e;
    for (int k = 0; k < 8; ++k) ELEMREC[e][2 + k] = k + 1;
    ELEMREC[e][5] = n4;
    SETELCODE(ELCODE[e], type, 1, nodes, 0, 0, 0);
  };
  element(4, 4, 4), element(4, 4, 4), element(4, 4, 3), element(4, 3, 4);
  element(5, 8, 4), element(5, 6, 4), element(5, 4, 4);
  element(1, 2, 4), element(7, 2, 4), element(13, 2, 4), element(99, 1, 4);
  ELEMREC[NELEM + 1][0] = 0;  // a deleted one is not counted
  ++NELEM;
  SETELCODE(ELCODE[NELEM], 4, 1, 4, 0, 0, 0);
}

std::string text_of(Fl_Widget* w) { return w && w->label() ? w->label() : "?"; }

TEST_F(AnnotationsGui, StatisticsShowTheRolesToolsAndCounts) {
  small_model();
  std::string roles[4], tools, shell_class, shells[2], solids[3], masses, elements, nodes;
  int w = 0, h = 0;
  kvtest::when([] { return DBSTATDLG && DBSTATDLG->shown(); }, [&] {
    DbStatisticsDialog* d = DBSTATDLG;
    for (int r = 0; r < 4; ++r) roles[r] = text_of(d->labels[5][r]);
    tools = text_of(d->labels[5][4]);
    shell_class = text_of(d->labels[2][0]);
    for (int k = 0; k < 2; ++k) shells[k] = text_of(d->labels[3][k]);
    for (int k = 0; k < 3; ++k) solids[k] = text_of(d->labels[4][k]);
    masses = text_of(d->labels[2][6]);
    elements = text_of(d->labels[1][2]);
    nodes = text_of(d->labels[1][0]);
    w = d->w(), h = d->h();
    d->ok->do_callback();
  });
  DBSTATCMD();
  EXPECT_EQ(roles[0], "Defined");
  EXPECT_EQ(roles[1], "Not Defined");
  EXPECT_EQ(roles[2], "Defined");
  EXPECT_EQ(roles[3], "Not Defined");
  EXPECT_EQ(tools, "0") << "three tools: none beyond four";
  EXPECT_EQ(shell_class, "4");
  EXPECT_EQ(shells[0], "3") << "four nodes make a quadrilateral";
  EXPECT_EQ(shells[1], "1");
  EXPECT_EQ(solids[0], "1");
  EXPECT_EQ(solids[1], "1");
  EXPECT_EQ(solids[2], "1");
  EXPECT_EQ(masses, "0");
  EXPECT_EQ(elements, "11") << "the deleted one is not counted";
  EXPECT_EQ(nodes, std::to_string(NNODE));
  EXPECT_EQ(w, 470);
  EXPECT_EQ(h, 635);
  EXPECT_EQ(DBSTATDLG, nullptr);

  // While a command runs the dialog does not open.
  begin_command();
  DBSTATCMD();
  EXPECT_EQ(DBSTATDLG, nullptr);
  end_command();
}

}  // namespace
