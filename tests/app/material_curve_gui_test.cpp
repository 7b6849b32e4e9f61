// The curve buttons of the material table dialog edit load curves of the
// store: a forming-limit field without a curve gets a new curve "FLC<n>"
// and shows its number; a cancelled editor changes nothing.
#include <gtest/gtest.h>

#include <FL/Fl_Input.H>

#include <cstring>
#include <string>

#include "analysis/curves/load_curve_store.h"
#include "app/dialog_builder.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/param_table.h"
#include "support/kvtest.h"

namespace {

int g_answer = 0;
int scripted_editor(double (*xy)[2], int, int, int kind) {
  EXPECT_EQ(kind, 2);  // the forming-limit curve editor
  for (int i = 0; i < g_answer; ++i) xy[i][0] = -0.2 + 0.2 * i, xy[i][1] = 0.3;
  return g_answer;
}

const char* fld_text() {
  return static_cast<Fl_Input*>(find_form_control(mat_table_form(), "ID_INPUT_FLD"))->value();
}

TEST(MaterialCurveField, FldButtonMakesAFormingLimitCurve) {
  open_msg_catalogue();
  std::memset(&TABLEBLOCK, 0, sizeof TABLEBLOCK);
  std::memset(TABLEBLOCK.title, ' ', TABLE_TITLE_LEN);
  std::memcpy(TABLEBLOCK.title, "MAT_3-PARAMETER_BARLAT", 22);
  TABLEBLOCK.kinds[0] = 1, TABLEBLOCK.values[0][0] = 7;
  TABLEBLOCK.curve_flag = 1, TABLEBLOCK.curve_value = 0;
  const float xy[1][2] = {{0.0f, 1.0f}};
  append_load_curve(4, 0, "TRAVEL  ", 1, xy);
  CURVEEDITDRIVER = scripted_editor;
  std::string after_cancel, after_edit;
  int result = -1;
  kvtest::script({[] {
                    g_answer = -1;
                    find_form_control(mat_table_form(), "ID_BUTTON_FLD")->do_callback();
                  },
                  [&] {
                    after_cancel = fld_text();
                    g_answer = 3;
                    find_form_control(mat_table_form(), "ID_BUTTON_FLD")->do_callback();
                  },
                  [&] {
                    after_edit = fld_text();
                    find_form_control(mat_table_form(), "ID_BUTTON_OK")->do_callback();
                  }});
  edit_mat_table_dlg(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(after_cancel, "0");
  EXPECT_EQ(after_edit, "5");
  EXPECT_FLOAT_EQ(TABLEBLOCK.curve_value, 5.0f);
  ASSERT_EQ(NCURVE, 2);
  EXPECT_EQ(CURVEID[2], 5);
  EXPECT_EQ(CURVEKIND[2], CURVEKIND_FLC);
  EXPECT_EQ(std::string(CURVENAME[2], 8), "FLC5    ");
  EXPECT_EQ(CURVENPT[2], 3);
  EXPECT_FLOAT_EQ(CURVEXY[2][2][0], 0.2f);
}

// Without an FLD row (type 39 edits its forming-limit curve in row 8) the
// dialog's own curve field is hidden and OK leaves the curve value alone.
TEST(MaterialCurveField, NoFldRowHidesTheCurveField) {
  open_msg_catalogue();
  std::memset(&TABLEBLOCK, 0, sizeof TABLEBLOCK);
  std::memset(TABLEBLOCK.title, ' ', TABLE_TITLE_LEN);
  TABLEBLOCK.kinds[8] = 12, TABLEBLOCK.values[8][0] = 4;
  TABLEBLOCK.curve_flag = 0, TABLEBLOCK.curve_value = 7;
  int shown = -1, result = -1;
  kvtest::script({[&] {
    shown = find_form_control(mat_table_form(), "ID_INPUT_FLD")->visible();
    find_form_control(mat_table_form(), "ID_BUTTON_OK")->do_callback();
  }});
  edit_mat_table_dlg(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(shown, 0);
  EXPECT_FLOAT_EQ(TABLEBLOCK.curve_value, 7.0f);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[8][0], 4.0f);
}

}  // namespace
