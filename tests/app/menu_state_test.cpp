// Menu locks on the menu parsed from the shipped menu file, with stand-in
// widgets for the icon bars and the side panel (no display needed).
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Item.H>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/menu.h"
#include "app/menu_state.h"
#include "support/kvtest.h"

namespace {

// Every path whose flags differ between two snapshots.
std::set<std::string> changed(const std::vector<int>& a, const std::vector<int>& b) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) out.insert(static_cast<const char*>(MENUITEMS[i].user_data_));
  return out;
}

class MenuLocks : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(read_menu_file((kvtest::source_dir() + "/resources/English/kestrova.mnu").c_str()), 1);
    MODSTATE = 0;
    CMDMODE = 0;
    // Stand-ins for the bars and the panel: a group, a frame and 8 buttons
    // per bar, and the panel widgets.
    LOCKFURNITURE = {};
    for (int b = 0; b < LOCK_BARS; ++b) {
      auto* g = new Fl_Group(0, 0, 100, 32);
      for (int i = 0; i < LOCK_BAR_BUTTONS; ++i)
        LOCKFURNITURE.bar_button[b][i] = new Fl_Button(i * 10, 0, 10, 10);
      g->end();
      LOCKFURNITURE.bar_group[b] = g;
      LOCKFURNITURE.bar_frame[b] = new Fl_Button(0, 0, 100, 32);
      owned_.emplace_back(g);
      owned_.emplace_back(LOCKFURNITURE.bar_frame[b]);
    }
    for (int i = 0; i < PANEL_WIDGETS; ++i) {
      LOCKFURNITURE.panel[i] = new Fl_Button(0, 0, 10, 10);
      owned_.emplace_back(LOCKFURNITURE.panel[i]);
    }
  }
  void TearDown() override {
    while (menu_lock_level() > 0) lock_menus(1);
    if (dialog_lock_state() == 0) lock_menus_for_dialog(1);
    LOCKFURNITURE = {};
    owned_.clear();
    free_menu();
  }

  static std::vector<int> flags() {
    std::vector<int> f;
    for (int i = 0; i < NMENUITEMS; ++i) f.push_back(MENUITEMS[i].flags);
    return f;
  }
  static int active(Fl_Widget* w) { return w->active() ? 1 : 0; }
  static Fl_Widget* button(int bar, int i) { return LOCKFURNITURE.bar_button[bar][i]; }
  static Fl_Widget* panel(PanelWidget w) { return LOCKFURNITURE.panel[w]; }

  std::vector<std::unique_ptr<Fl_Widget>> owned_;
};

const std::set<std::string> kCommandTops = {
    "file", "parts", "preprocess", "dfe", "bse", "postprocess", "scp",
    "dsa", "quicksetup", "analysis", "tools", "option", "view", "utilities"};

TEST_F(MenuLocks, NestedLocksRestoreTheMenusExactly) {
  // A top menu and an item that were inactive before stay so.
  set_menu_item_active("Tools", 0);
  set_menu_item_active("Utilities#Find Node", 0);
  const std::vector<int> before = flags();

  lock_menus(0);
  std::set<std::string> greyed = changed(before, flags());
  std::set<std::string> expected = kCommandTops;
  expected.erase("tools");  // inactive already
  EXPECT_EQ(greyed, expected);
  EXPECT_EQ(is_menu_item_inactive("help"), 0);  // Help is never locked

  lock_menus(0);
  lock_menus(1);
  EXPECT_EQ(menu_lock_level(), 1);
  EXPECT_EQ(changed(before, flags()), expected);  // the outer lock still holds
  lock_menus_f(1);
  EXPECT_EQ(menu_lock_level(), 0);
  EXPECT_EQ(flags(), before);
  EXPECT_EQ(is_menu_item_inactive("tools"), 1);
}

TEST_F(MenuLocks, LevelCountsBeyondFiveAndNeverBelowZero) {
  const std::vector<int> before = flags();
  // Unlocks without a lock do nothing; the next lock still saves level 0.
  lock_menus(1);
  lock_menus(1);
  EXPECT_EQ(menu_lock_level(), 0);
  EXPECT_EQ(flags(), before);

  for (int i = 0; i < 7; ++i) lock_menus(i % 2 ? -1 : 0);
  EXPECT_EQ(menu_lock_level(), 7);
  for (int i = 0; i < 6; ++i) lock_menus(1);
  EXPECT_NE(flags(), before);
  lock_menus(1);
  EXPECT_EQ(menu_lock_level(), 0);
  EXPECT_EQ(flags(), before);
}

TEST_F(MenuLocks, ModeOneLeavesTheModeMenusAlone) {
  CMDMODE = 1;
  set_menu_item_active("Analysis", 0);
  const std::vector<int> before = flags();
  lock_menus(0);
  std::set<std::string> expected = kCommandTops;
  for (const char* m : {"quicksetup", "analysis", "tools"}) expected.erase(m);
  EXPECT_EQ(changed(before, flags()), expected);
  set_menu_item_active("Analysis", 1);  // changed while locked: left as it is
  lock_menus(1);
  EXPECT_EQ(is_menu_item_inactive("analysis"), 0);
  EXPECT_EQ(changed(before, flags()), std::set<std::string>{"analysis"});
}

TEST_F(MenuLocks, IconButtonsTakeFixedStates) {
  struct Case {
    int mode;
    int parts_on_off;
  };
  for (const Case c : {Case{0, 1}, Case{-1, 0}}) {
    SCOPED_TRACE(c.mode);
    lock_menus(c.mode);
    EXPECT_EQ(active(button(1, 0)), c.parts_on_off);
    EXPECT_EQ(active(button(1, 1)), 0);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(active(button(0, b)), 0);  // new, open, import
    for (int b = 3; b < 5; ++b) EXPECT_EQ(active(button(0, b)), 1);  // save, print
    for (int bar : {5, 7}) {
      EXPECT_EQ(active(LOCKFURNITURE.bar_group[bar]), 0);
      EXPECT_EQ(active(LOCKFURNITURE.bar_frame[bar]), 0);
    }
    EXPECT_EQ(active(LOCKFURNITURE.bar_group[6]), 1);
    // The side panel: the view tools are greyed, the display toggles not.
    EXPECT_EQ(active(button(3, 5)), 0);
    for (PanelWidget w : {PANEL_PART_BUTTON, PANEL_SHADE, PANEL_FILL, PANEL_HIDDEN, PANEL_RESET,
                          PANEL_NORMAL, PANEL_SHRINK})
      EXPECT_EQ(active(panel(w)), 0) << w;
    for (PanelWidget w : {PANEL_SURFACE, PANEL_LINE, PANEL_ELEMENT, PANEL_NODE})
      EXPECT_EQ(active(panel(w)), 1) << w;

    lock_menus(1);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(active(button(0, b)), 1);
    for (int b = 0; b < 2; ++b) EXPECT_EQ(active(button(1, b)), 1);
    for (int bar : {5, 7}) EXPECT_EQ(active(LOCKFURNITURE.bar_group[bar]), 1);
    EXPECT_EQ(active(button(3, 5)), 1);
    for (int w = 0; w < PANEL_WIDGETS; ++w) EXPECT_EQ(active(panel(PanelWidget(w))), 1) << w;
  }
}

TEST_F(MenuLocks, SidePanelKeepsWhatWasGreyBefore) {
  panel(PANEL_FILL)->deactivate();
  button(3, 5)->deactivate();
  lock_menus(0);
  lock_menus(0);
  lock_menus(1);
  lock_menus(1);
  EXPECT_EQ(active(panel(PANEL_FILL)), 0);
  EXPECT_EQ(active(button(3, 5)), 0);
  EXPECT_EQ(active(panel(PANEL_SHADE)), 1);
}

TEST_F(MenuLocks, ModuleStateGreysOnlyItsEntries) {
  const std::set<std::string> page_entries = {
      "tools", "postprocess", "dsa", "scp", "dfe", "bse", "analysis", "quicksetup",
      "parts#create", "parts#edit", "parts#delete", "parts#add...topart",
      "parts#separtator", "parts#transparent", "parts#summary"};
  const std::set<std::string> preprocess_pages = {
      "preprocess#line/points", "preprocess#surface", "preprocess#boundarycondition",
      "preprocess#nodes/elementsset", "preprocess#element", "preprocess#node"};
  struct Case {
    int modstate;
    std::set<std::string> extra;
    int file_buttons;
  };
  // The Preprocess pages (1-4, 6, 7) leave their six entries usable.
  const Case cases[] = {
      {3, {}, 1},
      {7, {}, 1},
      {13, preprocess_pages, 1},
      {19, preprocess_pages, 0},
      {8, preprocess_pages, 0},
  };
  const std::vector<int> before = flags();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modstate);
    MODSTATE = c.modstate;
    update_menus_for_mode(0);
    std::set<std::string> expected = page_entries;
    expected.insert(c.extra.begin(), c.extra.end());
    if (c.file_buttons == 0) expected.insert({"preprocess", "file"});
    EXPECT_EQ(changed(before, flags()), expected);
    EXPECT_EQ(active(LOCKFURNITURE.bar_group[0]), c.file_buttons);
    update_menus_for_mode(1);
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(active(LOCKFURNITURE.bar_group[0]), 1);
  }
  // No module state, or the mode handling switched off: nothing changes.
  MODSTATE = 0;
  update_menus_for_mode(0);
  EXPECT_EQ(flags(), before);
  MODSTATE = 19;
  CMDMODE = 1;
  update_menus_for_mode(0);
  EXPECT_EQ(flags(), before);
  // The separator's other spelling names no entry.
  EXPECT_EQ(is_menu_item_inactive("Parts#Separatr"), -1);
  EXPECT_EQ(is_menu_item_inactive(PARTS_SEPARATOR_PATH), 0);
}

TEST_F(MenuLocks, DialogLockRestoresMenusBarsAndPanel) {
  set_menu_item_active("DSA", 0);
  LOCKFURNITURE.bar_group[6]->deactivate();  // undo and redo bar greyed before
  panel(PANEL_NORMAL)->deactivate();
  const std::vector<int> before = flags();

  EXPECT_EQ(lock_menus_for_dialog(0), 0);
  EXPECT_EQ(dialog_lock_state(), 0);
  std::set<std::string> expected = kCommandTops;
  expected.erase("dsa");
  EXPECT_EQ(changed(before, flags()), expected);
  for (int bar : {0, 1, 5, 6, 7}) EXPECT_EQ(active(LOCKFURNITURE.bar_group[bar]), 0) << bar;
  EXPECT_EQ(active(LOCKFURNITURE.bar_group[3]), 1);
  for (PanelWidget w : {PANEL_PART_BUTTON, PANEL_SHADE, PANEL_FILL, PANEL_HIDDEN, PANEL_NORMAL,
                        PANEL_SHRINK})
    EXPECT_EQ(active(panel(w)), 0);
  EXPECT_EQ(active(panel(PANEL_RESET)), 1);
  // A second lock while one is held is refused and changes nothing.
  EXPECT_EQ(lock_menus_for_dialog(0), -1);

  EXPECT_EQ(lock_menus_for_dialog(1), 0);
  EXPECT_EQ(flags(), before);
  for (int bar : {0, 1, 5, 7}) EXPECT_EQ(active(LOCKFURNITURE.bar_group[bar]), 1) << bar;
  EXPECT_EQ(active(LOCKFURNITURE.bar_group[6]), 0);
  EXPECT_EQ(active(panel(PANEL_NORMAL)), 0);
  EXPECT_EQ(active(panel(PANEL_SHADE)), 1);
  // Released: a further unlock is refused.
  EXPECT_EQ(lock_menus_for_dialog(1), -1);
  EXPECT_EQ(dialog_lock_state(), -1);
}

TEST_F(MenuLocks, PartsDialogLock) {
  set_menu_item_active("Option", 0);
  button(3, 5)->deactivate();
  const std::vector<int> before = flags();
  lock_menus_for_parts(0);
  EXPECT_EQ(changed(before, flags()), (std::set<std::string>{"parts", "utilities", "view"}));
  EXPECT_EQ(active(panel(PANEL_PART_BUTTON)), 0);
  unlock_menus_for_parts();
  EXPECT_EQ(flags(), before);
  EXPECT_EQ(active(panel(PANEL_PART_BUTTON)), 1);
  EXPECT_EQ(active(button(3, 5)), 0);
}

TEST_F(MenuLocks, SetTopMenusActive) {
  const std::vector<int> before = flags();
  EXPECT_EQ(set_top_menus_active(0), 1);
  EXPECT_EQ(changed(before, flags()),
            (std::set<std::string>{"file", "parts", "tools", "preprocess", "postprocess", "option",
                                   "utilities", "view", "dfe", "bse", "analysis", "quicksetup"}));
  set_top_menus_active(1);
  EXPECT_EQ(flags(), before);
}

TEST(MenuLocksWithoutMenu, LocksWorkWithoutAMenuOrBars) {
  free_menu();
  LOCKFURNITURE = {};
  lock_menus(0);
  EXPECT_EQ(lock_menus_for_dialog(0), 0);
  MODSTATE = 19;
  update_menus_for_mode(0);
  update_menus_for_mode(1);
  lock_menus_for_parts(0);
  unlock_menus_for_parts();
  EXPECT_EQ(lock_menus_for_dialog(1), 0);
  lock_menus(1);
  EXPECT_EQ(menu_lock_level(), 0);
}

}  // namespace
