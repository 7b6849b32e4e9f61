// The die preparation dialog under Xvfb, built from its real description:
// the Define page's title is red while the DIE set is empty, and the plane
// read from the symmetry controls (the second point of an XZ or YZ line
// 200 away in the sense of the typed one; the side from the left button).
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <cstdio>

#include "app/dieface/die_prep_dialog.h"
#include "app/messages.h"
#include "dieface/dfe_part_sets.h"
#include "model/db_format_fixture.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

class DiePrepGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    dbtest::fresh_model();
    clear_dfe_part_sets();
    add_part("DIE");
    dlg = new DiePrepDialog("dfe_preparation.dlg", 0, 115);
    ASSERT_EQ(dlg->build_result, 1);
  }
  void TearDown() override {
    delete dlg;
    clear_dfe_part_sets();
  }
  void type(int k, const char* text) { dlg->pos_input[k]->value(text); }
  DiePrepDialog* dlg = nullptr;
};

TEST_F(DiePrepGui, TheDefineTitleIsRedWithoutADiePart) {
  ASSERT_NE(dlg->page[PAGE_DEFINE], nullptr);
  EXPECT_EQ(int(dlg->page[PAGE_DEFINE]->labelcolor()), 88);
  set_dfe_die_part(1);
  update_define_title(dlg);
  EXPECT_EQ(int(dlg->page[PAGE_DEFINE]->labelcolor()), 56);
}

TEST_F(DiePrepGui, TheControlsGiveTheLineOfThePlane) {
  ASSERT_NE(dlg->sym, nullptr);
  struct Case {
    int choice;
    const char* x1;
    const char* y1;
    const char* x2;
    const char* y2;
    int kind;
    float want[4];
  } cases[] = {
      {0, "10", "50", "20", "0", 1, {10, 50, 210, 50}},    // along +x, as the old second point
      {0, "10", "50", "-5", "0", 1, {10, 50, -190, 50}},   // along -x
      {1, "7", "5", "0", "9", 2, {7, 5, 7, 205}},
      {1, "7", "5", "0", "-9", 2, {7, 5, 7, -195}},
      {2, "1", "2", "3", "4", 3, {1, 2, 3, 4}},            // through the two points as typed
  };
  for (const Case& c : cases) {
    dlg->plane_choice = c.choice;
    type(0, c.x1), type(1, c.y1), type(2, c.x2), type(3, c.y2);
    read_symmetry_controls(dlg);
    const SymmetryDef& s = *dlg->sym;
    EXPECT_EQ(s.plane_kind, c.kind);
    const float got[4] = {s.x1, s.y1, s.x2, s.y2};
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], c.want[k]) << "case " << c.x2 << "/" << c.y2 << " " << k;
  }
  dlg->left_btn->value(0);
  dlg->right_btn->value(1);
  read_symmetry_controls(dlg);
  EXPECT_EQ(dlg->sym->side, 0u);
}

}  // namespace
