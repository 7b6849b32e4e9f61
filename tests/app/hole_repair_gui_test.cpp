// The hole repair dialog's actions under Xvfb, on the dialog built from its
// real description: the parts picked into its list, the messages of a
// repair without a current part, with the current part hidden (the
// question answered No and Yes), without parts and with a failed fill, and
// Exit only while its button is active.
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <string>
#include <vector>

#include "app/hole_repair.h"
#include "app/messages.h"
#include "app/questions.h"
#include "app/resources.h"
#include "base/messages.h"
#include "geometry/geometry_base.h"
#include "model/db_format_fixture.h"
#include "model/selection.h"
#include "model/store.h"
#include "support/call_logs.h"
#include "support/kvtest.h"
#include "support/question_answers.h"

namespace {

std::vector<int> g_msgs;
void keep_msg(int n, const char*) { g_msgs.push_back(n); }

std::vector<std::pair<int, int>> g_runs;
void scripted_parts_dlg(int& state, int& row, int& reject, float& x, float& y) {
  state = -1, row = 0, reject = 0, x = y = 0;
  if (g_runs.empty()) return;
  state = g_runs.front().first;
  row = g_runs.front().second;
  g_runs.erase(g_runs.begin());
}

class HoleRepairGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    dbtest::fresh_model();
    dbtest::build_model();  // BLANK: four shells; DIE: a beam
    SELUI.parts_dlg = scripted_parts_dlg;
    MSGSVC.print_msg = keep_msg;
    clear_standin_command_log();
    dlg = new HoleRepairDlg("dfe_hole_repair.dlg", 0, 115);
    dlg->exit_button = find_form_control(dlg, "ID_EXITBtn");
    select = find_form_control(dlg, "ID_SelElmBtn");
    repair = find_form_control(dlg, "ID_HoleRepBtn");
    dlg->show();
  }
  void TearDown() override {
    delete dlg;
    reset_selection_ui();
  }
  HoleRepairDlg* dlg = nullptr;
  Fl_Widget* select = nullptr;
  Fl_Widget* repair = nullptr;
};

TEST_F(HoleRepairGui, PickedPartsFillTheListInPartOrder) {
  ASSERT_EQ(dlg->build_result, 1);
  ASSERT_NE(dlg->exit_button, nullptr);
  ASSERT_NE(select, nullptr);
  ASSERT_NE(repair, nullptr);
  dlg->part_count = 5;
  on_select_hole_parts(nullptr, dlg);
  on_select_hole_parts(select, nullptr);
  EXPECT_EQ(dlg->part_count, 5) << "a null widget or dialog does nothing";

  g_runs = {{8, 2}, {8, 1}, {2, 0}};
  on_select_hole_parts(select, dlg);
  EXPECT_TRUE(dlg->active()) << "active again after the picking";
  ASSERT_EQ(dlg->part_count, 2);
  EXPECT_EQ(dlg->parts[0], 1);
  EXPECT_EQ(dlg->parts[1], 2);

  g_runs = {{2, 0}};
  on_select_hole_parts(select, dlg);
  EXPECT_EQ(dlg->part_count, 0) << "a new pick replaces the list";
}

TEST_F(HoleRepairGui, RepairMessagesAndAFailedFill) {
  const int nodes = NNODE, elems = NELEM;
  CURPART = 0;
  on_repair_hole(repair, dlg);
  EXPECT_EQ(g_msgs, std::vector<int>{100413});

  // The current part hidden: No keeps it hidden.
  CURPART = 1;
  PARTON[1] = 0;
  g_msgs.clear();
  kvtest::answer_question("ID_NO");
  on_repair_hole(repair, dlg);
  EXPECT_EQ(g_msgs, std::vector<int>{100288});
  EXPECT_EQ(PARTON[1], 0);

  // Yes shows it; without parts the repair stops there.
  g_msgs.clear();
  kvtest::answer_question("ID_YES");
  on_repair_hole(repair, dlg);
  EXPECT_EQ(PARTON[1], 1);
  EXPECT_EQ(g_msgs.back(), 104246);

  // The fill fails: the list stays for another attempt, the model as it was.
  dlg->parts[0] = 2;
  dlg->part_count = 1;
  g_msgs.clear();
  on_repair_hole(repair, dlg);
  EXPECT_TRUE(standin_command_log().empty()) << "a part without shells has no hole";
  EXPECT_EQ(g_msgs.back(), 104243);
  EXPECT_EQ(dlg->part_count, 1);
  EXPECT_EQ(dlg->parts[0], 2);
  EXPECT_TRUE(dlg->active());
  EXPECT_EQ(NNODE, nodes);
  EXPECT_EQ(NELEM, elems);
}

TEST_F(HoleRepairGui, ExitHidesOnlyWhileItsButtonIsActive) {
  ASSERT_TRUE(dlg->shown());
  dlg->exit_button->deactivate();
  on_exit_hole_repair(dlg->exit_button, dlg);
  EXPECT_TRUE(dlg->shown());
  on_exit_hole_repair(dlg->exit_button, nullptr);
  dlg->exit_button->activate();
  on_exit_hole_repair(dlg->exit_button, dlg);
  EXPECT_FALSE(dlg->shown());
}

}  // namespace
