// The create-table dialog under Xvfb: rows built from the table block,
// OK, Cancel, Reset, Default and Advanced, check-button rows, and the
// refusals of tables it cannot show.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <cstring>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "analysis/section_table_extras.h"
#include "analysis/curves/load_curve_store.h"
#include "base/param_table_block.h"
#include "base/questions.h"
#include "app/dialog_builder.h"
#include "app/dialog_window.h"
#include "app/messages.h"
#include "app/param_table.h"
#include "app/resources.h"
#include "support/kvtest.h"

namespace {

std::vector<std::string> queued() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.emplace_back(q->text);
  return out;
}

void put(char* field, int n, const char* text) {
  std::memset(field, ' ', n);
  std::memcpy(field, text, std::strlen(text));
}

void row(int r, const char* label, int kind, int columns, float value = 0, float def = 0) {
  put(TABLEBLOCK.labels[r], TABLE_LABEL_LEN, label);
  TABLEBLOCK.kinds[r] = kind;
  TABLEBLOCK.columns[r] = columns;
  for (int j = 0; j < TABLE_FIELDS; ++j) {
    TABLEBLOCK.values[r][j] = value + j;
    TABLEBLOCK.defaults[r][j] = def;
    put(TABLEBLOCK.texts[r][j], TABLE_TEXT_LEN, "TXT");
  }
}

// Every widget of the window, depth first.
void collect(Fl_Group* g, std::vector<Fl_Widget*>& out) {
  for (int i = 0; i < g->children(); ++i) {
    out.push_back(g->child(i));
    if (Fl_Group* c = g->child(i)->as_group()) collect(c, out);
  }
}
std::vector<Fl_Widget*> widgets() {
  std::vector<Fl_Widget*> out;
  if (DialogWindow* w = table_dialog_window()) collect(w, out);
  return out;
}
Fl_Widget* by_label(const char* label) {
  for (Fl_Widget* w : widgets())
    if (w->label() && std::strcmp(w->label(), label) == 0) return w;
  return nullptr;
}
// The inputs in creation order (row by row, field by field).
std::vector<Fl_Input*> inputs() {
  std::vector<Fl_Input*> out;
  for (Fl_Widget* w : widgets())
    if (auto* in = dynamic_cast<Fl_Input*>(w)) out.push_back(in);
  return out;
}
std::vector<Fl_Widget*> all_in(Fl_Group* g) {
  std::vector<Fl_Widget*> out;
  collect(g, out);
  return out;
}
Fl_Widget* by_label_in(Fl_Group* g, const char* label) {
  for (Fl_Widget* w : all_in(g))
    if (w->label() && std::strcmp(w->label(), label) == 0) return w;
  return nullptr;
}
// The value inputs of the material pages, page by page.
std::vector<Fl_Input*> inputs_in(DialogForm* f) {
  std::vector<Fl_Input*> out;
  for (Fl_Widget* w : all_in(static_cast<Fl_Group*>(find_form_control(f, "ID_TAB1"))))
    if (auto* in = dynamic_cast<Fl_Input*>(w)) out.push_back(in);
  return out;
}
void press(const char* label) {
  Fl_Widget* w = by_label(label);
  ASSERT_NE(w, nullptr) << label;
  w->do_callback();
}
using kvtest::script;

struct Table : testing::Test {
  void SetUp() override {
    open_msg_catalogue();
    std::memset(&TABLEBLOCK, 0, sizeof TABLEBLOCK);
    put(TABLEBLOCK.title, TABLE_TITLE_LEN, "CONTROL CARD");
  }
};

}  // namespace

TEST_F(Table, ShowsTheRowsAndOkReadsThemBack) {
  row(0, "NUMBER OF CYCLES", 1, 1, 10, 5);
  row(1, "END TIME", 2, 1, 0.25f, -1.5f);
  row(2, "NAME", 3, 1);
  row(3, "SCALE FACTOR", 152, 1, 2, 3);  // off, float, with a check button
  int columns = 0, result = -1;
  script({[] {
            ASSERT_NE(table_dialog_window(), nullptr);
            EXPECT_STREQ(table_dialog_window()->label(), "CONTROL CARD");
            EXPECT_EQ(table_dialog_window()->w(), 500);
            EXPECT_EQ(table_dialog_window()->h(), 4 * 30 + 50);
            auto in = inputs();
            ASSERT_EQ(in.size(), 4u);
            EXPECT_STREQ(in[0]->value(), "10");
            EXPECT_STREQ(in[1]->value(), "2.500000E-01");
            EXPECT_STREQ(in[2]->value(), "TXT");
            EXPECT_STREQ(in[3]->value(), "2.000000E+00");
            EXPECT_FALSE(in[3]->active());
            auto* check = dynamic_cast<Fl_Check_Button*>(by_label("SCALE FACTOR"));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->value(), 0);
            EXPECT_FALSE(by_label("Advanced")->active());
            // Default: the defaults of number fields, the sign decides the
            // format; text fields keep their text.
            press("Default");
          },
          [] {
            auto in = inputs();
            EXPECT_STREQ(in[0]->value(), "5");
            EXPECT_STREQ(in[1]->value(), "-1.500000E+00");
            EXPECT_STREQ(in[2]->value(), "TXT");
            EXPECT_STREQ(in[3]->value(), "3.000000E+00");
            press("Reset");
          },
          [] {
            auto in = inputs();
            EXPECT_STREQ(in[0]->value(), "10");
            // Switching the check row on activates its field; the dialog
            // stays open.
            auto* check = static_cast<Fl_Check_Button*>(by_label("SCALE FACTOR"));
            check->value(1);
            check->do_callback();
          },
          [] {
            ASSERT_NE(table_dialog_window(), nullptr);
            auto in = inputs();
            EXPECT_TRUE(in[3]->active());
            in[0]->value("12");
            in[1]->value("0.5");
            in[2]->value("PANEL");
            in[3]->value("7.5");
            // Another control after the toggle does not end the dialog.
            in[0]->do_callback();
          },
          [] {
            ASSERT_NE(table_dialog_window(), nullptr);
            press("OK");
          }});
  edit_table_dlg(columns, 4, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(columns, 1);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[0][0], 12);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[1][0], 0.5f);
  EXPECT_EQ(std::string(TABLEBLOCK.texts[2][0], TABLE_TEXT_LEN), "PANEL           ");
  EXPECT_EQ(std::string(TABLEBLOCK.texts[2][1], TABLE_TEXT_LEN), "TXT             ");  // the next slot
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[3][0], 7.5f);
  EXPECT_EQ(TABLEBLOCK.kinds[3], 52);
  EXPECT_EQ(TABLEBLOCK.kinds[0], 1);
}

TEST_F(Table, BadEntriesKeepTheDialogOpenAndCancelKeepsTheBlock) {
  row(0, "TITLE", 3, 2);
  row(1, "OFF ROW", 152, 1, 4);
  int columns = 0, result = -1;
  script({[] {
            EXPECT_EQ(table_dialog_window()->w(), 620);  // two columns: the wide layout
            auto in = inputs();
            ASSERT_EQ(in.size(), 3u);
            in[0]->value("SEVENTEEN CHARSXX");  // one more than its slot holds
            press("OK");
          },
          [] {
            EXPECT_NE(table_dialog_window(), nullptr);
            auto in = inputs();
            in[0]->value("   ");
            press("OK");
          },
          [] {
            EXPECT_NE(table_dialog_window(), nullptr);
            inputs()[0]->value("SIXTEEN CHARS XX");
            press("OK");
          }});
  edit_table_dlg(columns, 2, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(std::string(TABLEBLOCK.texts[0][0], TABLE_TEXT_LEN), "SIXTEEN CHARS XX");
  EXPECT_EQ(std::string(TABLEBLOCK.texts[0][1], TABLE_TEXT_LEN), "TXT             ");
  EXPECT_EQ(TABLEBLOCK.kinds[1], 152);  // left off
  auto q = queued();
  int too_long = 0, empty = 0;
  for (const auto& line : q) {
    too_long += line.find("AN ENTRY OF THE TABLE IS TOO LONG.") != std::string::npos;
    empty += line.find("A TEXT FIELD OF THE TABLE IS EMPTY.") != std::string::npos;
  }
  EXPECT_EQ(too_long, 1) << testing::PrintToString(q);
  EXPECT_EQ(empty, 1);

  // Cancel: nothing written.
  script({[] {
    inputs()[0]->value("CHANGED");
    press("Cancel");
  }});
  edit_table_dlg(columns, 2, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(TABLEBLOCK.texts[0][0], TABLE_TEXT_LEN), "SIXTEEN CHARS XX");
}

TEST_F(Table, AdvancedSectionAndLayoutByRowCount) {
  for (int r = 0; r < 30; ++r) row(r, "ROW", r < 27 ? 2 : 202, 1, r);
  int columns = 0, result = -1;
  script({[] {
            // 30 rows: pitch 20, fields 18 high; 27 regular rows shown.
            EXPECT_EQ(table_dialog_window()->h(), 27 * 20 + 50);
            auto in = inputs();
            ASSERT_EQ(in.size(), 30u);
            EXPECT_EQ(in[0]->h(), 18);
            EXPECT_EQ(in[1]->y() - in[0]->y(), 20);
            EXPECT_FALSE(in[27]->visible_r());
            EXPECT_TRUE(by_label("Advanced")->active());
            press("Advanced");
          },
          [] {
            EXPECT_EQ(table_dialog_window()->h(), 30 * 20 + 50);
            EXPECT_TRUE(inputs()[27]->visible_r());
            EXPECT_NE(by_label("Regular"), nullptr);
            press("Regular");
          },
          [] {
            EXPECT_EQ(table_dialog_window()->h(), 27 * 20 + 50);
            press("OK");
          }});
  edit_table_dlg(columns, 30, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(TABLEBLOCK.kinds[28], 202);
  EXPECT_EQ(TABLEBLOCK.kinds[3], 2);
}

TEST_F(Table, TablesThatCannotBeShownAreRefused) {
  int columns = 0, result = -1;
  for (int rows : {61, 90, 91}) {
    for (int r = 0; r < rows; ++r) row(r, "ROW", 1, 1);
    size_t before = queued().size();
    result = -1;
    edit_table_dlg(columns, rows, result);
    EXPECT_EQ(result, 0) << rows;
    auto q = queued();
    ASSERT_EQ(q.size(), before + 1) << rows;
    EXPECT_EQ(q.back(), "THE TABLE HAS TOO MANY ROWS.");
  }
  row(0, "ROW", 1, 1);
  row(1, "WIDE", 2, 7);
  testing::internal::CaptureStdout();
  edit_table_dlg(columns, 2, result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Too many items in create table\n");
  EXPECT_EQ(result, 0);
}

TEST_F(Table, OldDisableFlagIsReadAsItsAbsoluteValue) {
  row(0, "OLD", -152, 1, 1);
  int columns = 0, result = -1;
  script({[] {
    EXPECT_FALSE(inputs()[0]->active());
    press("OK");
  }});
  testing::internal::CaptureStdout();
  edit_table_dlg(columns, 1, result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "KESTROVA warning: Table CONTROL CARD has old disable flag at item 0\n");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(TABLEBLOCK.kinds[0], 152);
}

TEST_F(Table, MaterialTablePagesValuesAndTitle) {
  put(TABLEBLOCK.title, TABLE_TITLE_LEN, "MAT_PIECEWISE_LINEAR");
  put(TABLEBLOCK.texts[0][0], TABLE_TEXT_LEN, "DC04 STEEL");
  TABLEBLOCK.kinds[0] = 1, TABLEBLOCK.values[0][0] = 7;
  TABLEBLOCK.kinds[1] = 2, TABLEBLOCK.values[1][0] = 210000, TABLEBLOCK.defaults[1][0] = -1;
  TABLEBLOCK.kinds[2] = 11, TABLEBLOCK.values[2][0] = 3;
  TABLEBLOCK.kinds[17] = 2, TABLEBLOCK.values[17][0] = 0.3f;  // third page
  put(TABLEBLOCK.labels[1], TABLE_LABEL_LEN, "YOUNG'S MODULUS");
  int result = -1;
  script({[] {
            DialogForm* f = mat_table_form();
            ASSERT_NE(f, nullptr);
            auto* tabs = dynamic_cast<Fl_Group*>(find_form_control(f, "ID_TAB1"));
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->children(), 2);  // the pages without a field are gone
            EXPECT_STREQ(find_form_control(f, "ID_LABEL_TYPE")->label(), "MAT_PIECEWISE_LINEAR");
            auto* title = static_cast<Fl_Input*>(find_form_control(f, "ID_INPUT_TITLE"));
            EXPECT_STREQ(title->value(), "DC04 STEEL");
            EXPECT_FALSE(find_form_control(f, "ID_INPUT_FLD")->visible());
            EXPECT_NE(by_label_in(f, "YOUNG'S MODULUS"), nullptr);
            auto in = inputs_in(f);
            ASSERT_EQ(in.size(), 4u);
            EXPECT_STREQ(in[0]->value(), "7");
            EXPECT_STREQ(in[1]->value(), "2.100000E+05");
            EXPECT_STREQ(in[2]->value(), "3");
            EXPECT_EQ(in[2]->w(), 90);  // a curve item leaves room for "..."
            find_form_control(f, "ID_BUTTON_DEFAULT")->do_callback();
          },
          [] {
            DialogForm* f = mat_table_form();
            auto in = inputs_in(f);
            EXPECT_STREQ(in[1]->value(), "-1.000000E+00");
            find_form_control(f, "ID_BUTTON_RESET")->do_callback();
          },
          [] {
            DialogForm* f = mat_table_form();
            auto in = inputs_in(f);
            in[0]->value("9");
            in[3]->value("0.28");
            static_cast<Fl_Input*>(find_form_control(f, "ID_INPUT_TITLE"))->value("A VERY LONG MATERIAL NAME");
            find_form_control(f, "ID_BUTTON_OK")->do_callback();
          }});
  edit_mat_table_dlg(result);
  EXPECT_EQ(result, 1);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[0][0], 9);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[1][0], 210000);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[17][0], 0.28f);
  EXPECT_EQ(std::string(TABLEBLOCK.texts[0][0], TABLE_TEXT_LEN), "A VERY LONG MAT ");

  script({[] { mat_table_form()->do_callback(); }});  // the close box
  edit_mat_table_dlg(result);
  EXPECT_EQ(result, 0);
}

TEST_F(Table, DrawBeadModeFullLockRowsAndForce) {
  for (int r = 0; r < 14; ++r) row(r, "ROW", 2, 1, r);
  row(8, "BEAD", 1, 1, 4);
  row(11, "LOCK RATIO", 2, 1, 0.5f);
  row(12, "", 2, 1, 0);  // the full-lock flag: off
  row(13, "", 2, 1, 0);  // no stored force: the current one is shown
  BEADTABLEMODE = 1;
  FULLLOCK = 0;
  FULLLOCKFORCE = 125.5f;
  LOCKFORCEDEFAULT = 77.0f;
  int columns = 0, result = -1;
  script({[] {
            // Rows 12 and 13 are not shown; a full-lock line follows row 8.
            EXPECT_EQ(table_dialog_window()->h(), (12 + 1) * 30 + 50);
            auto* lock = dynamic_cast<Fl_Check_Button*>(by_label("Full Lock Force"));
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(lock->value(), 0);
            auto in = inputs();
            ASSERT_EQ(in.size(), 13u);  // 12 rows and the force
            Fl_Input* force = in[9];
            EXPECT_STREQ(force->value(), "1.255000E+02");
            EXPECT_FALSE(force->active());
            EXPECT_TRUE(in[8]->active());
            EXPECT_TRUE(in[12]->active());  // row 11
            lock->value(1);
            lock->do_callback();
          },
          [] {
            EXPECT_EQ(FULLLOCK, 1);  // at once, before OK
            auto in = inputs();
            EXPECT_TRUE(in[9]->active());
            EXPECT_FALSE(in[8]->active());
            EXPECT_FALSE(in[12]->active());
            EXPECT_FALSE(by_label("LOCK RATIO")->active());
            // Two Default buttons: the dialog's and the narrow one of the
            // force, which shows a new estimate with two decimals.
            std::vector<Fl_Widget*> defaults;
            for (Fl_Widget* w : widgets())
              if (w->label() && std::string(w->label()) == "Default") defaults.push_back(w);
            ASSERT_EQ(defaults.size(), 2u);
            for (Fl_Widget* w : defaults)
              if (w->w() == 50) w->do_callback();
          },
          [] {
            auto in = inputs();
            EXPECT_STREQ(in[9]->value(), "77.00");
            in[9]->value("300");
            press("OK");
          }});
  edit_table_dlg(columns, 14, result);
  BEADTABLEMODE = 0;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(FULLLOCK, 1);
  EXPECT_FLOAT_EQ(FULLLOCKFORCE, 300);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[12][0], 1.0f);  // toggled: the flag row follows
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[13][0], 300);
}

TEST_F(Table, DrawBeadModeStoredFlagAndForceShownUntouchedWithoutToggle) {
  for (int r = 0; r < 14; ++r) row(r, "ROW", 2, 1, r);
  row(12, "", 2, 1, 0);
  TABLEBLOCK.values[12][0] = 1.0f;
  row(13, "", 2, 1, 0);
  TABLEBLOCK.values[13][0] = 42.0f;
  BEADTABLEMODE = 1;
  FULLLOCK = 0;  // the beads run without full lock: the force is not kept
  FULLLOCKFORCE = 9;
  int columns = 0, result = -1;
  script({[] {
    auto* lock = dynamic_cast<Fl_Check_Button*>(by_label("Full Lock Force"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->value(), 1);
    EXPECT_STREQ(inputs()[9]->value(), "4.200000E+01");
    inputs()[9]->value("55");
    press("OK");
  }});
  edit_table_dlg(columns, 14, result);
  BEADTABLEMODE = 0;
  EXPECT_EQ(result, 1);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[12][0], 1.0f);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[13][0], 42.0f);
  EXPECT_FLOAT_EQ(FULLLOCKFORCE, 9);
}

namespace {

// The "..." chooser writes the chosen curve's number, not its place in the
// store.
TEST_F(Table, DrawBeadModeChooserWritesTheCurveNumber) {
  for (int r = 0; r < 17; ++r) row(r, "ROW", 2, 1, 0);
  row(8, "BENDING LOAD CURVE ID", 1, 1, 0);
  std::memset(&LCURVES, 0, sizeof LCURVES);
  const float xy[2][2] = {{0, 0}, {1, 1}};
  append_load_curve(4, 0, "A       ", 2, xy);
  append_load_curve(9, 0, "B       ", 2, xy);
  QUESTIONSVC.choose_bead_load_curves = [](int& count, int* flags) {
    for (int i = 0; i < CURVE_MAX; ++i) flags[i] = 0;
    flags[1] = 1;  // the second curve of the store
    count = 1;
  };
  BEADTABLEMODE = 1;
  FULLLOCK = 0;
  int columns = 0, result = -1;
  script({[] { by_label("...")->do_callback(); }, [] { press("OK"); }});
  edit_table_dlg(columns, 17, result);
  BEADTABLEMODE = 0;
  reset_question_service();
  EXPECT_EQ(result, 1);
  EXPECT_FLOAT_EQ(TABLEBLOCK.values[8][0], 9);
}

}  // namespace
