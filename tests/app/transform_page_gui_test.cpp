// The transformation page under Xvfb, on the page built from its real
// description: a node page only moves (copy and in-original-part inactive
// on every tab), a system defined on the Rotate tab is chosen there and
// listed on Translate the next time it is shown, and the distance and angle
// entered last come back when the page opens again; with scripted
// selections, an LCS2LCS copy of two shells sharing an edge (their copies
// share it too, and a second Apply copies the copies), a uniform Scale of
// nodes in global coordinates, and Undo of each, a new selection emptying
// the undo list.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>

#include "app/messages.h"
#include "app/preprocess/transform_page.h"
#include "base/picks.h"
#include "base/questions.h"
#include "edit/local_frames.h"
#include "model/db_format_fixture.h"
#include "model/nodes_elements.h"
#include "model/selection.h"
#include "model/store.h"
#include "model/set_records.h"
#include "support/kvtest.h"
#include "support/lcs_answers.h"

namespace {

Fl_Window* page() { return kvtest::shown_window("TRANSFORMATION"); }

// The widget of the page whose tooltip or label is `text`.
Fl_Widget* find(Fl_Group* g, const std::string& text) {
  if (!g) return nullptr;
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if ((w->tooltip() && text == w->tooltip()) || (w->label() && text == w->label())) return w;
    if (Fl_Group* sub = w->as_group())
      if (Fl_Widget* found = find(sub, text)) return found;
  }
  return nullptr;
}
Fl_Widget* find(const std::string& text) { return find(page(), text); }

void show_tab(const char* label) {
  auto* tabs = dynamic_cast<Fl_Tabs*>(find("Translate")->parent());
  ASSERT_NE(tabs, nullptr);
  tabs->value(dynamic_cast<Fl_Group*>(find(label)));
  tabs->do_callback();
}

void exit_page() { find("Close the transformation page")->do_callback(); }

// System 1 answered to the definition: the global axes at (0, 0, 5).
void lifted_lcs(float* origin, float* axes, int& state) {
  const float a[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  origin[0] = origin[1] = 0;
  origin[2] = 5;
  std::memcpy(axes, a, sizeof a);
  state = 1;
}

// The scripted selections: elements 1 and 2 (two shells sharing an edge),
// nodes 2 and 3.
void pick_two_shells(int& count, int* list) {
  count = 2;
  list[0] = 1;
  list[1] = 2;
}
int pick_two_nodes(int kind, int& count, int* list) {
  if (kind != 1) return 0;
  count = 2;
  list[0] = 2;
  list[1] = 3;
  return 1;
}

void press(const std::string& tip) {
  Fl_Widget* w = find(tip);
  ASSERT_NE(w, nullptr) << tip;
  ASSERT_TRUE(w->active()) << tip;
  if (auto* b = dynamic_cast<Fl_Button*>(w); b && b->type() == FL_TOGGLE_BUTTON) b->value(!b->value());
  w->do_callback();
}

class TransformPageGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    dbtest::fresh_model();
    dbtest::build_model();
    NLCS = 0;
    ACTLCS = 0;
  }
  void TearDown() override {
    reset_question_service();
    reset_pick_service();
    SELDRIVER = nullptr;
  }
};

TEST_F(TransformPageGui, NodePageOnlyMoves) {
  bool checked = false;
  kvtest::script({{[] { return page() != nullptr; },
                   [&] {
                     EXPECT_FALSE(find("Select Lines")->visible());
                     EXPECT_TRUE(find("Select Nodes")->visible());
                     EXPECT_FALSE(find("Apply the transformation")->active()) << "nothing selected";
                     EXPECT_FALSE(find("Undo the last apply")->active());
                     for (const char* tab : {"Translate", "Rotate", "Mirror", "Scale", "LCS2LCS"}) {
                       show_tab(tab);
                       const std::string t = tab;
                       auto* move = dynamic_cast<Fl_Button*>(find(t + ": move the selection"));
                       auto* copy = dynamic_cast<Fl_Button*>(find(t + ": copy the selection"));
                       ASSERT_TRUE(move && copy) << tab;
                       EXPECT_EQ(move->value(), 1) << tab;
                       EXPECT_EQ(copy->value(), 0) << tab;
                       EXPECT_FALSE(copy->active()) << tab;
                       EXPECT_FALSE(find(t + ": copies go into the parts of what they copy")->active()) << tab;
                     }
                     // Pressing copy leaves move set.
                     find("Rotate: copy the selection")->do_callback();
                     EXPECT_EQ(dynamic_cast<Fl_Button*>(find("Rotate: move the selection"))->value(), 1);
                     checked = true;
                     exit_page();
                   }}});
  open_transform_page(4);
  EXPECT_TRUE(checked);
  EXPECT_EQ(page(), nullptr);
}

TEST_F(TransformPageGui, SystemsAndRememberedValues) {
  QUESTIONSVC.define_lcs = kvtest::accept_global_lcs;
  kvtest::script({{[] { return page() != nullptr; },
                   [] {
                     show_tab("Rotate");
                     find("Rotate: define a coordinate system")->do_callback();
                   }},
                  {[] { return page() != nullptr && page()->shown(); },
                   [] {
                     auto* rot = dynamic_cast<Fl_Choice*>(find("Rotate: coordinate system"));
                     ASSERT_NE(rot, nullptr);
                     ASSERT_EQ(rot->size(), 3);  // GLOBAL, C-1 (and the menu's end)
                     EXPECT_STREQ(rot->text(1), "C-1");
                     EXPECT_EQ(rot->value(), 1) << "the new system is chosen";
                     show_tab("Translate");
                     auto* trl = dynamic_cast<Fl_Choice*>(find("Translate: coordinate system"));
                     EXPECT_STREQ(trl->text(1), "C-1");
                     EXPECT_EQ(trl->value(), 0) << "Translate keeps GLOBAL";
                     dynamic_cast<Fl_Input*>(find("Distance"))->value("2.5");
                     dynamic_cast<Fl_Input*>(find("Angle in degrees"))->value("40");
                     exit_page();
                   }}});
  open_transform_page(1);
  EXPECT_EQ(NLCS, 1);
  kvtest::script({{[] { return page() != nullptr; },
                   [] {
                     EXPECT_STREQ(dynamic_cast<Fl_Input*>(find("Distance"))->value(), "2.5000");
                     EXPECT_STREQ(dynamic_cast<Fl_Input*>(find("Angle in degrees"))->value(), "40.0000");
                     exit_page();
                   }}});
  open_transform_page(1);
}

TEST_F(TransformPageGui, SystemCopyOfShellsSharesTheirEdgeAndUndoes) {
  QUESTIONSVC.define_lcs = lifted_lcs;
  PICKSVC.select_elems_dlg = pick_two_shells;
  int after_one = 0, after_two = 0;
  kvtest::script({{[] { return page() != nullptr; },
                   [&] {
                     press("Select the elements to transform");
                     show_tab("LCS2LCS");
                     press("Define a target coordinate system");
                     auto* target = dynamic_cast<Fl_Choice*>(find("Target coordinate system"));
                     EXPECT_EQ(target->value(), 1);
                     EXPECT_EQ(dynamic_cast<Fl_Choice*>(find("Source coordinate system"))->value(), 0);
                     press("LCS2LCS: copy the selection");
                     press("Apply the transformation");
                     after_one = NNODE;
                     press("Apply the transformation");  // the copies are the selection now
                     after_two = NNODE;
                     EXPECT_EQ(NELEM, 9);
                     press("Undo the last apply");
                     EXPECT_EQ(NELEM, 7);
                     EXPECT_EQ(NNODE, after_one);
                     EXPECT_TRUE(find("Undo the last apply")->active());
                     exit_page();
                   }}});
  open_transform_page(2);
  EXPECT_EQ(after_one, 9 + 6);
  EXPECT_EQ(after_two, 9 + 12);
  ASSERT_EQ(NELEM, 7);
  int count = 0, a[8], b[8];
  get_elem_nodes(6, count, a);
  get_elem_nodes(7, count, b);
  EXPECT_EQ(a[1], b[0]) << "the copies share their edge";
  EXPECT_EQ(a[2], b[3]);
  EXPECT_GT(a[0], 9);
  EXPECT_FLOAT_EQ(NODXYZ[a[0]][2], NODXYZ[1][2] + 5);
  EXPECT_EQ(get_elem_part(6), get_elem_part(1));
}

TEST_F(TransformPageGui, ScaleOfNodesAndUndoAndANewSelection) {
  SELDRIVER = pick_two_nodes;
  const float x2 = NODXYZ[2][0], x3 = NODXYZ[3][0];
  kvtest::script({{[] { return page() != nullptr; },
                   [&] {
                     press("Select the nodes to transform");
                     EXPECT_TRUE(find("Apply the transformation")->active());
                     show_tab("Scale");
                     auto* fx = dynamic_cast<Fl_Input*>(find("Scale factor X"));
                     fx->value("3");
                     fx->do_callback();
                     EXPECT_STREQ(dynamic_cast<Fl_Input*>(find("Scale factor Z"))->value(), "3") << "uniform";
                     dynamic_cast<Fl_Input*>(find("Scaling origin X"))->value("10");
                     press("Apply the transformation");
                     EXPECT_FLOAT_EQ(NODXYZ[2][0], 10 + 3 * (x2 - 10));
                     EXPECT_FLOAT_EQ(NODXYZ[3][0], 10 + 3 * (x3 - 10));
                     EXPECT_FLOAT_EQ(NODXYZ[1][0], 0) << "not selected";
                     press("Undo the last apply");
                     EXPECT_NEAR(NODXYZ[2][0], x2, 1e-5);
                     EXPECT_NEAR(NODXYZ[3][0], x3, 1e-5);
                     EXPECT_FALSE(find("Undo the last apply")->active());
                     press("Apply the transformation");
                     EXPECT_TRUE(find("Undo the last apply")->active());
                     press("Select the nodes to transform");
                     EXPECT_FALSE(find("Undo the last apply")->active()) << "a new selection empties the list";
                     exit_page();
                   }}});
  open_transform_page(4);
}

}  // namespace
