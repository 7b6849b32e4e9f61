// The Add to Part and Define Flange Part dialogs under Xvfb, built from the
// real descriptions: what is active when, choosing lines and the target
// part, Apply into a new part named in lower case with a blank, and undo of
// the whole command.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/messages.h"
#include "app/resources.h"
#include "model/db_format_fixture.h"
#include "geometry/geometry_base.h"
#include "graphics/graphics.h"
#include "app/part_add.h"
#include "model/parts.h"
#include "model/scratch_files.h"
#include "model/selection.h"
#include "model/store.h"
#include "model/undo.h"
#include "support/kvtest.h"
#include "support/message_window.h"

namespace {

int g_line_answer = 0;
int g_part_answer = 0;

int scripted_lines(int kind, int& count, int* list) {
  if (kind != 3) return 0;
  count = 0;
  if (g_line_answer > 0) list[count++] = g_line_answer;
  return 1;
}

class AddToPartGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    kvtest::open_message_window(win_, browser_);
    init_dialog_placement();
    dbtest::fresh_model();
    dbtest::build_model();  // BLANK: four shells, line 1; DIE: a beam, line 2
    CURPART = 1;
    SELDRIVER = scripted_lines;
    reset_selection_ui();
    SELUI.part_dlg = [](int& part) { part = g_part_answer; };
  }
  void TearDown() override {
    MSGBROWS = nullptr;
    SELDRIVER = nullptr;
    reset_selection_ui();
  }

  std::unique_ptr<Fl_Double_Window> win_;
  Fl_Browser* browser_ = nullptr;
};

TEST_F(AddToPartGui, WhatIsActiveAtTheStart) {
  auto* d = new AddToPartDlg("part_add_to_part.dlg", 0, 115);
  ASSERT_EQ(d->build_result, 1);
  ASSERT_NE(d->name_input, nullptr);
  EXPECT_STREQ(d->name_input->value(), "BLANK") << "the current part's name";
  EXPECT_FALSE(d->apply_button->active());
  EXPECT_TRUE(d->lines_button->active());
  EXPECT_TRUE(d->elems_button->active());
  EXPECT_FALSE(d->surfs_button->active()) << "the model has no surfaces";
  EXPECT_STREQ(d->nlines_label->label(), "0");
  EXPECT_STREQ(d->part_button->label(), "...");
  EXPECT_EQ(ADDTARGET, -1);
  delete_add_to_part_dlg(d);

  // The flange twin may apply at once while there is a current part.
  auto* f = new FlangePartDlg("add_to_flang.dlg", 0, 115);
  ASSERT_EQ(f->build_result, 1);
  EXPECT_TRUE(f->apply_button->active());
  delete_add_to_part_dlg(f);
  CURPART = 0;
  f = new FlangePartDlg("add_to_flang.dlg", 0, 115);
  EXPECT_FALSE(f->apply_button->active());
  EXPECT_STREQ(f->name_input->value(), "");
  delete_add_to_part_dlg(f);
}

TEST_F(AddToPartGui, ApplyMovesALineIntoANewPartAndUndoTakesItBack) {
  init_temp_files();
  ASSERT_EQ(init_undo(), 0);
  const auto before = dbtest::model_digest();
  ASSERT_EQ(check_idle(), 1);
  push_undo(0xffff, "PARTS:ADD ... TO PART");

  auto* d = new AddToPartDlg("part_add_to_part.dlg", 0, 115);
  ASSERT_EQ(d->build_result, 1);
  g_line_answer = 2;
  // Each step presses one control; the dialog's loop handles it before the
  // next step looks.
  std::vector<kvtest::Step> steps = {
      [d] { d->lines_button->do_callback(); },
      [d] {
        EXPECT_STREQ(d->nlines_label->label(), "1");
        EXPECT_EQ(ADDCOUNTS[0], 1);
        EXPECT_EQ(ADDCOUNTS[1], 1);
        EXPECT_TRUE(d->apply_button->active());
        d->name_input->value("");  // clearing the name makes Apply inactive
        d->name_input->do_callback();
      },
      [d] {
        EXPECT_FALSE(d->apply_button->active());
        d->name_input->value("new part");
        d->name_input->do_callback();
      },
      [d] {
        EXPECT_TRUE(d->apply_button->active());
        d->apply_button->do_callback();
      },
      [d] {
        ASSERT_EQ(NPART, 3);
        EXPECT_EQ(std::string(PARTNAME[3], PARTNAME_LEN), "NEWPART ");
        EXPECT_EQ(IMOD1000(LINEPK[2]), 3);
        EXPECT_EQ(IMOD1000(LINEPK[1]), 1);
        EXPECT_EQ(ADDTARGET, 2);
        EXPECT_EQ(ADDCOUNTS[0], 0);
        EXPECT_STREQ(d->nlines_label->label(), "0");
        EXPECT_FALSE(d->apply_button->active()) << "until something is chosen again";
        EXPECT_EQ(get_dyn_array_count(d->targets), 1);
        EXPECT_EQ(get_dyn_array_int(d->targets, 0), 3);
        g_part_answer = 2;  // the target chosen from the list: DIE
        d->part_button->do_callback();
      },
      [d] {
        EXPECT_STREQ(d->name_input->value(), "DIE");
        EXPECT_EQ(ADDTARGET, 1);
        EXPECT_FALSE(d->apply_button->active()) << "nothing chosen in Add to Part";
        d->close_button->do_callback();
      },
  };
  steps.front().ready = [d] { return d->shown() != 0; };
  kvtest::script(std::move(steps));
  run_add_to_part_dlg(d);
  EXPECT_EQ(IHILITE, 0);
  delete_add_to_part_dlg(d);
  end_command();
  ASSERT_NE(dbtest::model_digest(), before);

  undo_last();
  EXPECT_EQ(dbtest::model_digest(), before);
  EXPECT_EQ(NPART, 2);
  EXPECT_EQ(IMOD1000(LINEPK[2]), 2);
  close_undo();
  remove_temp_files();
}

}  // namespace
