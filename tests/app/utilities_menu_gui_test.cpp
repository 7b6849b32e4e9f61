// The Utilities menu in the frame: every item runs its command under its
// own help code and gives back the one it found, with the menus, icon bars
// and undo levels as the item needs them; the tool animation leaves only the
// distance item usable.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "analysis/draw_beads.h"
#include "app/command_table.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/side_panel.h"
#include "app/utilities/db_statistics.h"
#include "app/utilities/utilities_menu.h"
#include "base/menus.h"
#include "base/messages.h"
#include "model/store.h"
#include "model/undo.h"
#include "support/call_logs.h"
#include "support/kvtest.h"

namespace {

// Each message printed, with the help code in force when it came.
struct Printed {
  int number;
  int help;
};
std::vector<Printed> g_printed;
void (*g_frame_print)(int, const char*) = nullptr;
void (*g_frame_print_f)(const int&, char*, const int&) = nullptr;

void recording_print(int number, const char* args) {
  g_printed.push_back({number, HELPCTX});
  if (g_frame_print) g_frame_print(number, args);
}
void recording_print_f(const int& number, char* text, const int& length) {
  g_printed.push_back({number, HELPCTX});
  if (g_frame_print_f) g_frame_print_f(number, text, length);
}

// Every screen menu is left at once; the load-curve menu first asks to
// delete curves of the empty store, which says there are none.
int leave_menu(int number, int& answer) {
  static int load_curve_turns = 0;
  answer = number == 1000193 && load_curve_turns++ % 2 == 0 ? 2 : -1;
  return 1;
}

class UtilitiesMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    ASSERT_EQ(init_undo(), 0);
    g_frame_print = MSGSVC.print_msg;
    MSGSVC.print_msg = recording_print;
    g_frame_print_f = MSGSVC.print_msg_f;
    MSGSVC.print_msg_f = recording_print_f;
    SCRMENUHOOK = leave_menu;
  }
  void TearDown() override {
    MSGSVC.print_msg = g_frame_print;
    MSGSVC.print_msg_f = g_frame_print_f;
    SCRMENUHOOK = nullptr;
  }
};

// The dialogs of the titles and statistics (the arrows' screen menu is
// left at once by the hook).
bool open_dialog_or_menu() {
  return kvtest::shown_window("Define Title") != nullptr || (DBSTATDLG && DBSTATDLG->shown()) ||
         kvtest::shown_window("Input Point") != nullptr ||
         kvtest::shown_window("Coordinate System") != nullptr;
}
int g_help_seen = -1;
void cancel_title() {
  g_help_seen = HELPCTX;
  Fl_Window* w = kvtest::shown_window("Define Title");
  for (int i = 0; w && i < w->children(); ++i) {
    auto* b = dynamic_cast<Fl_Button*>(w->child(i));
    if (b && b->label() && std::string(b->label()) == "Cancel") return b->do_callback();
  }
}
// Presses the button labelled `label` of the window titled `title`.
void press_in(const char* title, const char* label) {
  Fl_Window* w = kvtest::shown_window(title);
  if (!w) return;
  std::vector<Fl_Group*> groups = {w};
  while (!groups.empty()) {
    Fl_Group* g = groups.back();
    groups.pop_back();
    for (int i = 0; i < g->children(); ++i) {
      Fl_Widget* c = g->child(i);
      if (c->label() && std::string(c->label()) == label) return c->do_callback();
      if (Fl_Group* sub = c->as_group()) groups.push_back(sub);
    }
  }
}
void cancel_point() {
  g_help_seen = HELPCTX;
  press_in("Input Point", "Cancel");
}
void close_systems() {
  g_help_seen = HELPCTX;
  press_in("Coordinate System", "Close");
}
void close_statistics() {
  g_help_seen = HELPCTX;
  DBSTATDLG->ok->do_callback();
}

}  // namespace

TEST_F(UtilitiesMenu, EveryItemRunsUnderItsHelpCodeAndRestoresTheOneItFound) {
  struct Row {
    const char* keyword;
    int help;
    const char* standin;  // the stand-in its command reaches, "" none
    int undo;             // an undo level is taken
    void (*close)() = nullptr;  // ends the dialog or prompt the command opens
  };
  // An empty model: the kernels of the measuring commands say what they
  // lack or that they are not built yet.
  const Row rows[] = {
      {"KVMENUUTIANGLEBWLN", 655616, "ANGLE2LINES", 0},
      {"KVMENUUTIDISBWPT", 655872, "", 0},
      {"KVMENUUTIRADTHTHREEPT", 656128, "", 0, cancel_point},
      {"KVMENUUTIELEAREA", 656384, "", 0},
      {"KVMENUUTILENGTLINE", 656640, "", 0},
      {"KVMENUUTIDRAWARROW", 657152, "", 0, nullptr},
      {"KVMENUUTIDEFTITLE", 657408, "", 0, cancel_title},
      {"KVMENUUTIIDENPT", 657664, "IDENTPOINTS", 0},
      {"KVMENUUTIIDENELE", 657920, "", 0},
      {"KVMENUUTIFINDELE", 658176, "", 0},
      {"KVMENUUTIFINDND", 658432, "", 0},
      {"KVMENUUTILOADCURVE", 658688, "", 1},
      {"KVMENUUTISHOWLN", 658944, "", 0},
      {"KVMENUUTICOSYS", 659200, "", 1, close_systems},
      {"KVMENUUTIDBSTA", 659456, "", 0, close_statistics},
  };
  constexpr int found = 0x30201;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.keyword);
    CommandHandler handler = find_command(r.keyword);
    ASSERT_NE(handler, nullptr);
    g_printed.clear();
    clear_standin_command_log();
    const int depth = get_undo_depth();
    HELPCTX = found;
    if (r.close) kvtest::when(open_dialog_or_menu, r.close);
    g_help_seen = -1;
    handler();
    EXPECT_EQ(HELPCTX, found);
    if (r.close) {
      EXPECT_EQ(g_help_seen, r.help) << "the help code while the dialog is open";
    } else {
      ASSERT_FALSE(g_printed.empty());
      EXPECT_EQ(g_printed.front().help, r.help);
    }
    if (r.standin[0]) {
      ASSERT_FALSE(standin_command_log().empty());
      EXPECT_EQ(standin_command_log().front(), r.standin);
    }
    EXPECT_EQ(get_undo_depth(), depth + r.undo);
    EXPECT_EQ(check_idle(), 1) << "no command left running";
    EXPECT_EQ(menu_lock_level(), 0);
    EXPECT_EQ(is_menu_item_inactive("Utilities"), 0);
    EXPECT_EQ(is_toolbar_active(2), 1);
    EXPECT_EQ(is_toolbar_active(3), 1);
  }
  EXPECT_STREQ(get_undo_text(get_undo_depth() - 1), "COORDINATION SYSTEM");
  EXPECT_STREQ(get_undo_text(get_undo_depth() - 2), "LOAD CURVE");
}

TEST_F(UtilitiesMenu, ArrowsAndTitlesCloseWithTheReadyMessageUnderTheRestoredCode) {
  for (const char* keyword : {"KVMENUUTIDRAWARROW", "KVMENUUTIDEFTITLE"}) {
    g_printed.clear();
    HELPCTX = 77;
    if (std::string(keyword) == "KVMENUUTIDEFTITLE") kvtest::when(open_dialog_or_menu, cancel_title);
    find_command(keyword)();
    ASSERT_FALSE(g_printed.empty());
    EXPECT_EQ(g_printed.back().number, 100226) << keyword;
    EXPECT_EQ(g_printed.back().help, 77) << keyword;
  }
}

TEST_F(UtilitiesMenu, LoadCurveAndCoordinateSystemDoNothingWhileACommandRuns) {
  begin_command();
  const int depth = get_undo_depth();
  for (const char* keyword : {"KVMENUUTILOADCURVE", "KVMENUUTICOSYS"}) {
    g_printed.clear();
    clear_standin_command_log();
    find_command(keyword)();
    EXPECT_TRUE(g_printed.empty()) << keyword;
    EXPECT_TRUE(standin_command_log().empty()) << keyword;
  }
  EXPECT_EQ(get_undo_depth(), depth);
  end_command();
}

TEST_F(UtilitiesMenu, WorkPlaneDoesNothing) {
  HELPCTX = 5;
  const int depth = get_undo_depth();
  find_command("KVMENUUTIWORKPLANE")();
  EXPECT_TRUE(g_printed.empty());
  EXPECT_EQ(HELPCTX, 5);
  EXPECT_EQ(get_undo_depth(), depth);
  EXPECT_EQ(menu_lock_level(), 0);
}

TEST_F(UtilitiesMenu, DuringTheAnimationOnlyTheDistanceItemIsUsable) {
  set_animation_menus(0);
  for (const char* item : UTILITY_ITEMS)
    EXPECT_EQ(is_menu_item_inactive(item), std::string(item) == UTILITY_DISTANCE_ITEM ? 0 : 1) << item;
  for (const char* menu : {"Parts", "Option", "Utilities", "View"})
    EXPECT_EQ(is_menu_item_inactive(menu), 1) << menu;
  EXPECT_EQ(MODSTATE, 8);
  EXPECT_EQ(is_menu_item_inactive("Tools"), 1) << "the animation's menu mode";

  set_animation_menus(1);
  for (const char* item : UTILITY_ITEMS) EXPECT_EQ(is_menu_item_inactive(item), 0) << item;
  for (const char* menu : {"Parts", "Option", "Utilities", "View", "Tools"})
    EXPECT_EQ(is_menu_item_inactive(menu), 0) << menu;
  EXPECT_EQ(MODSTATE, 0);
}

TEST_F(UtilitiesMenu, OnlyBeadsWhosePartIsGoneAreDrawnOverTheAnimation) {
  NPART = 2;
  DrawBeadProjection on_part{1}, gone{2}, negative{-1};
  DrawBead beads[] = {{1, &on_part}, {2, &gone}, {3, nullptr}, {4, &negative}};
  DRAWBEADS = {4, beads};
  clear_standin_command_log();
  draw_unattached_beads();
  int drawn = 0;
  for (const std::string& name : standin_command_log()) drawn += name == "draw_bead";
  EXPECT_EQ(drawn, 2);
  DRAWBEADS = {0, nullptr};
}
