// The property dialog in this process: what each mode lists and hands
// back, the read-only draw-bead mode, the formulation proposed without
// records, and a record's formulation code shown as its item.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/deck_writer.h"
#include "app/button_list.h"
#include "app/toolsetup/property_dialog.h"
#include "base/questions.h"
#include "model/db_tables.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

bool dialog_open() { return property_dlg() && property_dlg()->shown(); }

void add(int k, const char* name, int type, float code) {
  std::memset(PROPNAME[k], ' ', 8);
  std::memcpy(PROPNAME[k], name, std::strlen(name));
  PROPTYPE[k] = type;
  PROPREC[k][0] = code;
  PROPPID[k] = k;
  PROPCOLOR[k] = 2;
}

struct Seen {
  std::vector<std::string> lines;
  int item = -1;
  bool new_active = false, modify_active = false;
  std::string title;
};

// Opens the dialog in `mode` with `pre` preselected and presses OK.
Seen run(int mode, int pre, int& result) {
  Seen seen;
  result = pre;
  kvtest::script({{dialog_open, [&] {
                     PropertyDlg* d = property_dlg();
                     for (int i = 0; i < button_list_count(d->list); ++i)
                       seen.lines.push_back(button_list_item_at(d->list, i)->label);
                     seen.item = d->choice->value();
                     seen.new_active = d->new_button->active();
                     seen.modify_active = d->modify_button->active();
                     seen.title = d->label() ? d->label() : "";
                     kvtest::click_widget(d->ok);
                   }}});
  PropertyDlg dlg("tools_property.dlg", 0, 115, &result, &mode);
  EXPECT_EQ(dlg.build_result, 1);
  dlg.run_property_dlg();
  return seen;
}

struct PropertyDialog : ::testing::Test {
  void SetUp() override {
    std::memset(&PROPTAB, 0, sizeof PROPTAB);
    std::memset(PROPTAB.name, ' ', sizeof PROPTAB.name);
    NPROP = 0;
    DRAWTYPE = 1;
  }
  void TearDown() override { NPROP = 0; }
};

TEST_F(PropertyDialog, ModesListTheirRecordsAndHandBackOnlyTheirKind) {
  add(1, "SHELL", 3, 25);
  add(2, "BEAD", 33, 0);
  NPROP = 2;
  int result = 0;
  Seen s = run(1, 0, result);
  EXPECT_EQ(s.lines, std::vector<std::string>{"SHELL   "});  // no draw-bead record
  EXPECT_EQ(s.title, "Property");
  EXPECT_EQ(s.item, 16);  // code 25: "B-T SHELL WITH T-S"
  EXPECT_EQ(result, 1);
  run(1, 0, result);
  CURPROP = 2;  // an ordinary dialog hands back 0 for a draw-bead record
  kvtest::script({{dialog_open, [] {
                     property_dlg()->property_line("BEAD");
                     kvtest::click_widget(property_dlg()->ok);
                   }}});
  int mode = 1;
  result = 0;
  {
    PropertyDlg dlg("tools_property.dlg", 0, 115, &result, &mode);
    dlg.run_property_dlg();
  }
  EXPECT_EQ(result, 0);
  s = run(2, 0, result);
  EXPECT_EQ(s.lines, std::vector<std::string>{"BEAD    "});
  EXPECT_EQ(s.title, "Drawbead Property");
  EXPECT_EQ(result, 2);
  s = run(3, 0, result);
  EXPECT_FALSE(s.new_active);
  EXPECT_FALSE(s.modify_active);
}

TEST_F(PropertyDialog, DrawBeadModeWithoutDrawBeadRecordsHandsBackZero) {
  add(1, "SHELL", 3, 2);
  NPROP = 1;
  int result = 0;
  Seen s = run(2, 0, result);
  EXPECT_TRUE(s.lines.empty());
  EXPECT_EQ(result, 0);
}

TEST_F(PropertyDialog, GravityOnlyWithoutRecordsProposesFullIntegrated) {
  DRAWTYPE = 3;
  int result = 0;
  Seen s = run(1, 0, result);
  EXPECT_EQ(s.item, 15);
  EXPECT_FALSE(s.modify_active);
  EXPECT_EQ(result, 0);
}

}  // namespace
