// The transformation page under Xvfb, on the page built from its real
// description: a node page only moves (copy and in-original-part inactive
// on every tab), a system defined on the Rotate tab is chosen there and
// listed on Translate the next time it is shown, and the distance and angle
// entered last come back when the page opens again.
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
#include "base/questions.h"
#include "edit/local_frames.h"
#include "model/db_format_fixture.h"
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

class TransformPageGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    dbtest::fresh_model();
    dbtest::build_model();
    NLCS = 0;
    ACTLCS = 0;
  }
  void TearDown() override { reset_question_service(); }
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

}  // namespace
