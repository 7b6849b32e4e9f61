// The draw-bead editor driven in this process: the bead list over the
// draw-bead list, the force percentage check, Assign with a refused force,
// the refused deletion of a property in use, a name clash after Modify, and
// the question about unlocked beads on closing.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/draw_beads.h"
#include "app/button_list.h"
#include "app/toolsetup/drawbead_editor.h"
#include "base/messages.h"
#include "base/param_table_block.h"
#include "base/questions.h"
#include "model/db_tables.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

std::vector<int> g_msgs;
std::vector<int> g_questions;
int g_answer = 2;
std::function<void()> g_page_edit;

bool editor_open() { return draw_bead_dlg() && draw_bead_dlg()->shown(); }
Fl_Widget* control(const char* id) { return find_form_control(draw_bead_dlg(), id); }
void click(const char* id) {
  Fl_Widget* w = control(id);
  ASSERT_NE(w, nullptr) << id;
  kvtest::click_widget(w);
}
std::vector<std::string> lines() {
  std::vector<std::string> out;
  Fl_Browser* b = draw_bead_dlg()->beads;
  for (int i = 1; i <= b->size(); ++i) out.push_back(b->text(i));
  return out;
}

void add_property(int k, const char* name, int id) {
  std::memset(PROPNAME[k], ' ', 8);
  std::memcpy(PROPNAME[k], name, std::strlen(name));
  PROPPID[k] = id;
  PROPTYPE[k] = 33;
  PROPCOLOR[k] = k;
}

struct Editor : ::testing::Test {
  DrawBead beads[3];
  void SetUp() override {
    std::memset(&PROPTAB, 0, sizeof PROPTAB);
    std::memset(PROPTAB.name, ' ', sizeof PROPTAB.name);
    add_property(1, "P1", 11);
    add_property(2, "P2", 12);
    NPROP = 2;
    MAXSECID = 12;
    NPART = 1;
    PARTID[1] = 5;
    std::memcpy(PARTNAME[1], "DIE     ", 8);
    for (int i = 0; i < 3; ++i) beads[i] = DrawBead{i + 1, nullptr};
    beads[0].prop_id = 11, beads[0].part_id = 5;
    beads[1].part_id = 5;
    beads[2].prop_id = 99, beads[2].part_id = 5;
    DRAWBEADS = {3, beads};
    g_msgs.clear();
    g_questions.clear();
    g_answer = 2;
    MSGSVC.print_msg = [](int n, const char*) { g_msgs.push_back(n); };
    MSGSVC.ring_bell = [] {};
    QUESTIONSVC.ask_yes_no_msg_f = [](const int& n, int& answer, char*, const int&) {
      g_questions.push_back(n);
      answer = g_answer;
    };
    QUESTIONSVC.edit_param_table = [](int&, const int&, int& result) {
      if (g_page_edit) g_page_edit();
      result = 1;
    };
  }
  void TearDown() override {
    DRAWBEADS = {0, nullptr};
    NPROP = 0;
    NPART = 0;
    g_page_edit = nullptr;
    reset_question_service();
    reset_message_service();
  }
};

TEST_F(Editor, ListsBeadsAndChecksTheForcePercentage) {
  std::vector<std::string> shown;
  std::string force_text, current;
  kvtest::script({{editor_open,
                   [&] {
                     shown = lines();
                     auto* force = dynamic_cast<Fl_Input*>(control("ID_FORCE_PERCENTAGE"));
                     force->value("150");
                     force->do_callback();
                     force_text = force->value();
                     current = std::string(PROPNAME[CURPROP], 8);
                     click("ID_OK");
                   }}});
  frame::tools_draw_bead();
  EXPECT_EQ(shown, (std::vector<std::string>{"DrawBead 1 | P1      ", "DrawBead 2 | No Property",
                                             "DrawBead 3 | No Property"}));
  EXPECT_EQ(force_text, "100.00");
  EXPECT_EQ(current, "P2      ");  // the last listed property is current
}

TEST_F(Editor, AssignWithForceZeroGivesThePropertyOnly) {
  beads[1].selected = 1;
  kvtest::script({{editor_open,
                   [&] {
                     // Select bead 2's line, then Assign with a force of 0.
                     draw_bead_dlg()->beads->select(2);
                     draw_bead_dlg()->beads->do_callback();
                   }},
                  [&] {
                    dynamic_cast<Fl_Input*>(control("ID_FORCE_PERCENTAGE"))->value("0");
                    click("ID_DRAWBEAD_ASSIGN_PROP");
                  },
                  [&] { click("ID_OK"); }});
  frame::tools_draw_bead();
  EXPECT_EQ(beads[1].prop_id, 12);
  EXPECT_FLOAT_EQ(beads[1].force_fraction, 1.0f);
  EXPECT_FLOAT_EQ(beads[1].box_size, 0.0f);
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), 101143), 1);
}

TEST_F(Editor, PropertyInUseIsNotDeletedAndAFreeOneIs) {
  int items_after = -1;
  kvtest::script({{editor_open,
                   [&] {
                     draw_bead_dlg()->make_current_for_test(0);  // P1, used by bead 1
                     click("ID_DBP_DELETE");
                   }},
                  [&] {
                    EXPECT_EQ(NPROP, 2);
                    draw_bead_dlg()->make_current_for_test(1);
                    click("ID_DBP_DELETE");
                  },
                  [&] {
                    items_after = button_list_count(draw_bead_dlg()->props);
                    click("ID_OK");
                  }});
  frame::tools_draw_bead();
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), 104289), 1);
  EXPECT_EQ(NPROP, 1);
  EXPECT_EQ(std::string(PROPNAME[1], 8), "P1      ");
  EXPECT_EQ(items_after, 1);
  EXPECT_EQ(CURPROP, 1);
}

TEST_F(Editor, ModifyToAnotherPropertysNameKeepsTheOldName) {
  g_page_edit = [] {
    std::memcpy(TABLEBLOCK.texts[0][0], "P1      ", 8);
    TABLEBLOCK.values[8][0] = 3;  // a bending curve: the page is accepted
  };
  kvtest::script({{editor_open, [&] { click("ID_DBP_MODIFY"); }}, [&] { click("ID_OK"); }});
  frame::tools_draw_bead();
  EXPECT_EQ(std::string(PROPNAME[2], 8), "P2      ");
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), 101044), 1);
}

TEST_F(Editor, ClosingWithAnUnlockedBeadAsksAndNoLeavesIt) {
  beads[1].part_id = 0;
  kvtest::script({{editor_open, [&] { click("ID_OK"); }}});
  frame::tools_draw_bead();
  EXPECT_EQ(g_questions, std::vector<int>{104374});
  EXPECT_EQ(beads[1].part_id, 0);
  EXPECT_EQ(beads[1].selected, 0);
}

}  // namespace

namespace {

// Clicking bead 1's line makes its property current and shows its force.
TEST_F(Editor, ChoosingABeadLineMakesItsPropertyCurrent) {
  beads[0].force_fraction = 0.4f;
  std::string force_text;
  kvtest::script({{editor_open,
                   [&] {
                     draw_bead_dlg()->beads->select(1);
                     draw_bead_dlg()->beads->value(1);
                     draw_bead_dlg()->beads->do_callback();
                   }},
                  [&] {
                    force_text = dynamic_cast<Fl_Input*>(control("ID_FORCE_PERCENTAGE"))->value();
                    click("ID_OK");
                  }});
  frame::tools_draw_bead();
  EXPECT_EQ(CURPROP, 1);
  EXPECT_EQ(force_text, "40");
  EXPECT_EQ(beads[0].selected, 0);  // cleared on closing
}

}  // namespace
