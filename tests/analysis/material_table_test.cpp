// The material table and the material card pages, with the parameter
// dialog scripted through its slot: new-record defaults per type and unit
// system, the write-back rules, names and titles, registration, removal
// with part references and colours.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/deck_writer.h"
#include "analysis/materials/material_pages.h"
#include "analysis/materials/material_table.h"
#include "base/param_table_block.h"
#include "base/questions.h"
#include "curve_messages.h"
#include "graphics/primitives.h"
#include "model/db_tables.h"
#include "model/store.h"

namespace {

// What the scripted dialog does: OK or Cancel, after an edit of the table.
struct Dialog {
  int answer = 1;
  std::function<void()> edit;
  int calls = 0;
  ParamTableBlock seen{};  // the table as the dialog got it
};
Dialog g_dlg;

void scripted(int& ok) {
  ++g_dlg.calls;
  g_dlg.seen = TABLEBLOCK;
  if (g_dlg.edit) g_dlg.edit();
  ok = g_dlg.answer;
}

void set_name_field(const char* text) {
  std::memset(TABLEBLOCK.texts[0][0], 0, TABLE_TEXT_LEN);
  std::memcpy(TABLEBLOCK.texts[0][0], text, std::strlen(text));
}

class MaterialTable : public ::testing::Test {
 protected:
  void SetUp() override {
    curvetest::listen();
    MSGSVC.print_msg_f = [](const int& n, char*, const int&) { curvetest::printed().push_back({n, ""}); };
    QUESTIONSVC.edit_mat_table_f = scripted;
    g_dlg = Dialog{};
    std::memset(&MATTAB, 0, sizeof MATTAB);
    std::memset(MATTAB.name, ' ', sizeof MATTAB.name);
    std::memset(MATTAB.title, ' ', sizeof MATTAB.title);
    NMAT = 0, CURMAT = 0, MATMAX = 100, NPART = 0;
    UNITDENS = 1.0f, UNITSTRESS = 1.0f;
    IDRAW = 1;
  }
  void TearDown() override {
    reset_question_service();
    UNITDENS = 1.0f, UNITSTRESS = 1.0f;
  }
  // A new material (the dialog answers as g_dlg says); the status.
  int create(const char* name, int type) {
    char n[16];
    std::snprintf(n, sizeof n, "%-8s", name);
    int status = 0;
    create_material(n, type, status);
    return status;
  }
  static std::string name(int m) { return std::string(MATTAB.name[m], 8); }
};

// New records of each type: the words a new record receives, under two
// unit systems.
TEST_F(MaterialTable, NewRecordDefaultsPerTypeAndUnits) {
  struct Case {
    int type;
    float dens, stress;
    std::vector<std::pair<int, float>> words;  // (word, value)
  };
  const std::vector<Case> cases = {
      {18, 1, 1, {{1, 7.83e-9f}, {2, 207000}, {3, 0.28f}, {4, 648}, {5, 0.22f}, {6, 0}, {10, 0}, {99, 0}}},
      {18, 1e6f, 1000, {{1, 7.83e-3f}, {2, 2.07e8f}, {4, 648000}}},
      {1, 1, 1, {{1, 7.83e-9f}, {2, 207000}, {3, 0.28f}, {4, 0}, {99, 0}}},
      {12, 1, 1, {{3, 210}, {4, 540}, {5, 0}}},
      {24, 1, 1, {{4, 210}, {13, 0.0309f}, {19, 0.901f}, {20, 210}, {27, 527}, {28, 0}}},
      {64, 1, 1, {{9, 1}, {7, 0.0002f}}},
      {64, 1e6f, 1000, {{9, 0.001f}}},
      {113, 1, 1, {{4, 648}, {23, 0}}},
      {123, 1, 1, {{6, 1e20f}, {33, 0}}},
      {36, 1, 1, {{8, 1.87f}, {10, 2.17f}, {14, 2}, {15, 1}, {19, 1}, {21, 0}}},
      {39, 1, 1, {{4, 180}, {5, 540}, {6, 1.5f}, {8, 0}}},
      {122, 1, 1, {{4, 1}, {8, 1}, {9, 1}, {10, 1}, {32, 1}, {36, 1}, {99, 0}}},
      {125, 1, 1, {{1, 7.84e-9f}, {3, 0.33f}, {8, 103}, {14, 0.475f}}},
      {133, 1, 1, {{4, 0}, {53, 0}}},
  };
  for (const Case& c : cases) {
    SetUp();
    UNITDENS = c.dens, UNITSTRESS = c.stress;
    ASSERT_EQ(create("STEEL", c.type), 1) << c.type;
    EXPECT_EQ(MATTYPE[1], c.type);
    for (auto [w, v] : c.words) EXPECT_FLOAT_EQ(MATREC[1][w - 1], v) << "type " << c.type << " W" << w;
  }
}

// The rows the dialog gets: labels, value types, defaults of the Default
// button, the FLD row and the title; rows of an earlier table are cleared.
TEST_F(MaterialTable, PageFillsTheTable) {
  TABLEBLOCK.kinds[50] = 2, TABLEBLOCK.values[50][0] = 9;  // left over
  ASSERT_EQ(create("STEEL", 12), 1);
  const ParamTableBlock& t = g_dlg.seen;
  EXPECT_EQ(std::string(t.title, 3), "12 ");
  EXPECT_EQ(std::string(t.labels[4], 17), "HARDENING MODULUS");
  EXPECT_EQ(t.kinds[4], 2);
  EXPECT_FLOAT_EQ(t.values[4][0], 540);
  EXPECT_FLOAT_EQ(t.defaults[4][0], 2);  // the Default button's value differs
  EXPECT_EQ(t.kinds[50], 0);
  EXPECT_FLOAT_EQ(t.values[50][0], 0);
  EXPECT_EQ(t.kinds[98], 1);
  EXPECT_EQ(std::string(t.labels[98], 16), "FLD CURVE NUMBER");
  EXPECT_EQ(std::string(t.texts[0][0], 16), "STEEL           ");
  EXPECT_EQ(curvetest::numbers(), std::vector<int>{101679});

  SetUp();
  UNITDENS = 1e6f, UNITSTRESS = 1000;
  ASSERT_EQ(create("STEEL", 18), 1);
  EXPECT_FLOAT_EQ(g_dlg.seen.defaults[1][0], 7.83e-3f);
  EXPECT_FLOAT_EQ(g_dlg.seen.defaults[2][0], 2.07e8f);
  SetUp();
  ASSERT_EQ(create("STEEL", 24), 1);
  EXPECT_EQ(g_dlg.seen.kinds[10], 11);  // a stress-strain curve row
  EXPECT_EQ(g_dlg.seen.kinds[16], 2);
  EXPECT_EQ(g_dlg.seen.kinds[12], 0);
  // Type 122: the Default button differs from the new record in rows 4
  // and 8-10; type 39 edits its FLD curve in row 8, without the FLD row.
  SetUp();
  ASSERT_EQ(create("STEEL", 122), 1);
  EXPECT_FLOAT_EQ(g_dlg.seen.defaults[4][0], 648);
  EXPECT_FLOAT_EQ(g_dlg.seen.defaults[8][0], 0);
  EXPECT_FLOAT_EQ(g_dlg.seen.defaults[32][0], 1);
  SetUp();
  ASSERT_EQ(create("STEEL", 39), 1);
  EXPECT_EQ(g_dlg.seen.kinds[8], 12);
  EXPECT_EQ(g_dlg.seen.kinds[98], 0);
}

// OK writes back: one sweep for most types (W11-W96 lost), listed words
// for type 24; the FLD row goes to the type's FLD word.
TEST_F(MaterialTable, WriteBackOnOk) {
  struct Case {
    int type;
    int word;          // a word the page does not show
    bool kept;
    int fld_word;
  };
  for (const Case& c : std::vector<Case>{{18, 50, false, 10}, {24, 50, true, 28}, {1, 40, false, 99},
                                         {123, 60, false, 99}, {36, 50, true, 21}, {36, 25, false, 21},
                                         {37, 50, true, 8}, {125, 5, true, 99}, {125, 15, true, 99}}) {
    SetUp();
    ASSERT_EQ(create("STEEL", c.type), 1);
    MATREC[1][c.word - 1] = 3.5f;
    MATREC[1][31] = 7;  // W32, a curve row of type 123
    g_dlg.edit = [] { TABLEBLOCK.values[98][0] = 5; };
    edit_material_page(1);
    EXPECT_EQ(IDRAW, -1);
    EXPECT_FLOAT_EQ(MATREC[1][c.word - 1], c.kept ? 3.5f : 0.0f) << c.type;
    EXPECT_FLOAT_EQ(MATREC[1][c.fld_word - 1], 5) << c.type;
    if (c.type == 123) {
      EXPECT_FLOAT_EQ(MATREC[1][31], 7);
    }
  }
}

// The stored values reach the dialog when editing (IDRAW 2); any other
// refresh mode treats the record as new, and the defaults stay even on
// Cancel.
TEST_F(MaterialTable, EditShowsStoredValuesNewModeResetsThem) {
  ASSERT_EQ(create("STEEL", 18), 1);
  MATREC[1][1] = 1000;
  g_dlg.answer = 0;
  edit_material_page(1);
  EXPECT_FLOAT_EQ(g_dlg.seen.values[2][0], 1000);
  EXPECT_FLOAT_EQ(MATREC[1][1], 1000);

  IDRAW = 1;
  int type = 18, ok = -1;
  MATPAGE(1, MATTAB.name[1], type, MATTITLE[1], MATREC[1], ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(type, 18);
  EXPECT_FLOAT_EQ(MATREC[1][1], 207000);

  // A type without a page: no dialog, OK, nothing changed.
  const int calls = g_dlg.calls;
  type = 3, ok = -1;
  MATPAGE(1, MATTAB.name[1], type, MATTITLE[1], MATREC[1], ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(g_dlg.calls, calls);
}

// Names typed on the page: blank keeps the old name; a long name is cut to
// 8 in the name and kept longer (14 or 16 characters) in the title.
TEST_F(MaterialTable, NamesAndTitles) {
  struct Case {
    int type;
    const char* typed;
    const char* name;
    const char* title16;
  };
  for (const Case& c : std::vector<Case>{{18, "", "STEEL   ", "                "},
                                         {18, "   ", "STEEL   ", "                "},
                                         {18, "DC04STEELGRADE7", "DC04STEE", "DC04STEELGRADE  "},
                                         {64, "DC04STEELGRADE7", "DC04STEE", "DC04STEELGRADE7 "},
                                         {18, "DC04XL", "DC04XL  ", "DC04XL          "}}) {
    SetUp();
    g_dlg.edit = [&] { set_name_field(c.typed); };
    ASSERT_EQ(create("STEEL", c.type), 1);
    EXPECT_EQ(name(1), c.name) << c.typed;
    EXPECT_EQ(std::string(MATTITLE[1], 16), c.title16) << c.typed;
  }
}

// Creation's refusals and the undo of a cancelled page.
TEST_F(MaterialTable, CreateRefusalsAndCancel) {
  ASSERT_EQ(create("STEEL", 18), 1);
  EXPECT_EQ(create("", 3), -3);  // the type is checked first
  EXPECT_EQ(create("", 18), -1);
  EXPECT_EQ(create("STEEL", 18), -4);
  EXPECT_EQ(NMAT, 1);
  g_dlg.answer = 0;
  EXPECT_EQ(create("ALU", 18), -5);
  EXPECT_EQ(NMAT, 1);
  EXPECT_EQ(CURMAT, 1);
  EXPECT_EQ(MATMID[0], 1);
  g_dlg.answer = 1;
  ASSERT_EQ(create("ALU", 18), 1);
  EXPECT_EQ(MATMID[2], 2);
  EXPECT_EQ(MATDEF[2], 1);
}

// The table holds MATMAX materials; the next is refused with 102955 and the
// others stay.
TEST_F(MaterialTable, FullTable) {
  for (int i = 1; i <= 100; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "M%d", i);
    ASSERT_EQ(create(n, 1), 1);
  }
  curvetest::printed().clear();
  EXPECT_EQ(create("M101", 1), -24);
  EXPECT_EQ(NMAT, 100);
  EXPECT_EQ(name(100), "M100    ");
  ASSERT_EQ(curvetest::printed().size(), 1u);
  EXPECT_EQ(curvetest::printed()[0].number, 102955);
  EXPECT_EQ(curvetest::printed()[0].text, " 100");
  int index = 0, flag = 0;
  add_material_name("M101    ", index, flag);
  EXPECT_EQ(flag, -24);
  add_material_name("M7      ", index, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(index, 7);
}

// Colours cycle through 1..15; removal keeps part references and colours
// with their materials and lowers the highest ID to the largest left.
TEST_F(MaterialTable, RemovalAndColours) {
  for (const char* n : {"A", "B", "C"}) ASSERT_EQ(create(n, 1), 1);
  EXPECT_EQ(MATCOLOR[1], 1);
  EXPECT_EQ(MATCOLOR[3], 3);
  NPART = 3;
  PARTMAT[1] = 1, PARTMAT[2] = 2, PARTMAT[3] = 3;
  MATCOLOR[4] = 9;
  CURMAT = 3;
  int result = 0;
  remove_material(2, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(NMAT, 2);
  EXPECT_EQ(name(2), "C       ");
  EXPECT_EQ(PARTMAT[1], 1);
  EXPECT_EQ(PARTMAT[2], 0);
  EXPECT_EQ(PARTMAT[3], 2);
  EXPECT_EQ(CURMAT, 2);
  EXPECT_EQ(MATCOLOR[2], 3);
  EXPECT_EQ(MATCOLOR[3], 9);
  EXPECT_EQ(MATMID[2], 3);
  EXPECT_EQ(MATMID[0], 3);

  MATREC[1][9] = 1, MATREC[2][9] = 2;
  remove_material(CURMAT, result);  // the current one, passed as CURMAT itself
  EXPECT_EQ(CURMAT, 0);
  EXPECT_FLOAT_EQ(MATREC[1][9], 1);  // the record of material 1 stays its own
  EXPECT_EQ(MATCOLOR[2], 3);  // the last: colours untouched
  EXPECT_EQ(MATCOLOR[2], 3);
  EXPECT_EQ(MATMID[0], 1);
  remove_material(5, result);
  EXPECT_EQ(result, 0);
  remove_material(1, result);
  EXPECT_EQ(NMAT, 0);
  EXPECT_EQ(MATMID[0], 0);
  ASSERT_EQ(create("D", 1), 1);
  EXPECT_EQ(MATMID[1], 1);

  SetUp();
  for (int i = 1; i <= 16; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "M%d", i);
    ASSERT_EQ(create(n, 1), 1);
  }
  EXPECT_EQ(MATCOLOR[15], 15);
  EXPECT_EQ(MATCOLOR[16], 1);
}

}  // namespace

// The forming-limit curve typed on a page is the one the deck and index
// writers read back (get_mat_fld_curve), for every type with a page.
TEST_F(MaterialTable, TheFldCurveOfThePageIsTheOneReadBack) {
  for (int type : {1, 12, 18, 24, 36, 37, 39, 64, 103, 113, 122, 123, 125, 133}) {
    g_dlg.edit = [type] { TABLEBLOCK.values[type == 39 ? 8 : 98][0] = 7.0f; };
    char name[16];
    std::snprintf(name, sizeof name, "M%d", type);
    ASSERT_EQ(create(name, type), 1) << type;
    EXPECT_EQ(get_mat_fld_curve(NMAT), 7) << "type " << type;
  }
}
