// The property table and its pages with a scripted table dialog: creation
// refusals and the undo of a cancelled page, deletion with its part,
// element and colour bookkeeping, the shell, thick-shell and solid section
// pages, the dispatcher's restore on cancel, and the draw-bead property
// page's defaults, acceptance tests and name handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/deck_writer.h"
#include "analysis/drawbeads/drawbead_page.h"
#include "analysis/materials/property_table.h"
#include "analysis/materials/section_pages.h"
#include "analysis/section_table_extras.h"
#include "base/messages.h"
#include "base/param_table_block.h"
#include "base/questions.h"
#include "model/db_tables.h"
#include "graphics/primitives.h"
#include "model/store.h"

namespace {

// Each showing of the table: the rows as shown, then the scripted answer
// (it may edit the block; it returns 1 OK or 0 cancel).
struct Shown {
  int rows;
  int mode;
  ParamTableBlock block;
};
std::vector<Shown> g_shown;
std::vector<std::function<int()>> g_answers;
std::vector<int> g_msgs;
int g_bells = 0;

void scripted_table(int& columns, const int& rows, int& result) {
  g_shown.push_back({rows, BEADTABLEMODE, TABLEBLOCK});
  columns = 1;
  const size_t i = g_shown.size() - 1;
  result = i < g_answers.size() ? g_answers[i]() : 0;
}

void text(int row, const char* t) {
  std::memset(TABLEBLOCK.texts[row][0], ' ', TABLE_TEXT_LEN);
  std::memcpy(TABLEBLOCK.texts[row][0], t, std::strlen(t));
}
std::string label(const ParamTableBlock& b, int r) {
  std::string s(b.labels[r], TABLE_LABEL_LEN);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}
float& value(int r) { return TABLEBLOCK.values[r][0]; }

void put_name(char* out, const char* name) {
  std::memset(out, ' ', 8);
  std::memcpy(out, name, std::strlen(name));
}

struct Props : ::testing::Test {
  void SetUp() override {
    std::memset(&PROPTAB, 0, sizeof PROPTAB);
    std::memset(PROPTAB.name, ' ', sizeof PROPTAB.name);
    std::memset(PROPTAB.title, ' ', sizeof PROPTAB.title);
    NPROP = CURPROP = 0;
    PROPCAP = 1000;
    g_shown.clear();
    g_answers.clear();
    g_msgs.clear();
    g_bells = 0;
    FULLLOCK = 1;
    CONTOFFSET = 0;
    QUESTIONSVC.edit_param_table = scripted_table;
    MSGSVC.print_msg = [](int n, const char*) { g_msgs.push_back(n); };
    MSGSVC.ring_bell = [] { ++g_bells; };
  }
  void TearDown() override {
    reset_question_service();
    reset_message_service();
  }
  // A property registered without a page.
  int add(const char* name, int type) {
    char n[8];
    put_name(n, name);
    int index = 0, flag = 0;
    FINDPROPNAME(n, index, flag);
    PROPTYPE[index] = type;
    return index;
  }
};

TEST_F(Props, CreateRefusalsInTheirOrder) {
  add("USED", 3);
  struct Case {
    const char* name;
    int kind;
    int cap;
    int status;
    std::vector<int> msgs;
  } cases[] = {
      {"", 99, 1000, -1, {}},           // blank before the kind
      {"NEW", 99, 1000, -3, {}},        // kind before the name
      {"USED", 3, 1000, -4, {100636}},  // name before the capacity
      {"NEW", 3, 1, -2, {102749}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.kind));
    g_msgs.clear();
    PROPCAP = c.cap;
    char name[9];
    put_name(name, c.name);
    int status = 0;
    create_property(name, c.kind, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(g_msgs, c.msgs);
    EXPECT_EQ(NPROP, 1);
    EXPECT_EQ(MAXSECID, 1);
    EXPECT_TRUE(g_shown.empty());
  }
}

TEST_F(Props, CancelledPageTakesTheNewPropertyBack) {
  add("A", 3);
  CURPROP = 1;
  char name[9];
  put_name(name, "B");
  int status = 0;
  g_answers = {[] { return 0; }, [] { return 1; }};
  create_property(name, 33, status);
  EXPECT_EQ(status, -5);
  EXPECT_EQ(NPROP, 1);
  EXPECT_EQ(MAXSECID, 1);
  EXPECT_EQ(CURPROP, 1);
  EXPECT_EQ(g_msgs.back(), 102747);
  // The next property takes the ID again.
  create_property(name, 38, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(NPROP, 2);
  EXPECT_EQ(PROPPID[2], 2);
  EXPECT_EQ(CURPROP, 2);
  EXPECT_EQ(PROPTYPE[2], 1);
  EXPECT_FLOAT_EQ(PROPREC[2][0], 2);
}

TEST_F(Props, DeleteRenumbersPartsClearsElementSectionsAndKeepsColours) {
  for (const char* n : {"P1", "P2", "P3"}) add(n, 3);
  PROPCOLOR[1] = 1, PROPCOLOR[2] = 2, PROPCOLOR[3] = 3, PROPCOLOR[4] = 4;
  PROPCOLOR[999] = 12, PROPCOLOR[1000] = 13;
  NPART = 3;
  PARTPROP[1] = 1, PARTPROP[2] = 2, PARTPROP[3] = 3;
  NELEM = 3;
  SETELCODE(ELCODE[1], 1, 1, 2, 0, 0, 0);  // a beam naming section 2
  ELEMREC[1][0] = 11, ELEMREC[1][4] = 2;
  SETELCODE(ELCODE[2], 7, 1, 2, 0, 0, 0);
  ELEMREC[2][0] = 12, ELEMREC[2][5] = 2;
  SETELCODE(ELCODE[3], 3, 1, 4, 0, 0, 0);  // a shell: word 5 is no section
  ELEMREC[3][0] = 13, ELEMREC[3][4] = 2;
  CURPROP = 3;
  int result = 0;
  delete_property(2, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(NPROP, 2);
  EXPECT_EQ(std::string(PROPNAME[2], 8), "P3      ");
  EXPECT_EQ(PROPPID[2], 3);
  EXPECT_EQ(MAXSECID, 3);
  EXPECT_EQ(PARTPROP[1], 1);
  EXPECT_EQ(PARTPROP[2], 0);
  EXPECT_EQ(PARTPROP[3], 2);
  EXPECT_EQ(ELEMREC[1][4], 0);
  EXPECT_EQ(ELEMREC[2][5], 0);
  EXPECT_EQ(ELEMREC[3][4], 2);
  EXPECT_EQ(CURPROP, 2);
  EXPECT_EQ(PROPCOLOR[2], 3);  // P3 keeps its colour
  EXPECT_EQ(PROPCOLOR[3], 4);
  EXPECT_EQ(PROPCOLOR[999], 13);
  EXPECT_EQ(PROPCOLOR[1000], 1);  // 13 + 4 passes 14
  delete_property(3, result);
  EXPECT_EQ(result, 0);
  delete_property(2, result);
  EXPECT_EQ(MAXSECID, 1);
  NPART = 0, NELEM = 0;
}

TEST_F(Props, NewShellSectionWithoutDefaultFileAndThicknesses) {
  char name[9];
  put_name(name, "SHELL1");
  g_answers = {[] {
    text(0, "SHELL1");
    value(5) = 0.8f;
    return 1;
  }};
  int status = 0;
  create_property(name, 2, status);
  ASSERT_EQ(status, 1);
  ASSERT_EQ(g_shown.size(), 1u);
  const ParamTableBlock& b = g_shown[0].block;
  EXPECT_EQ(g_shown[0].rows, 6);
  EXPECT_EQ(std::string(b.title, 15), "BELYTSCHKO-TSAY");
  EXPECT_EQ(label(b, 5), "UNIFORM THICKNESS");
  EXPECT_FLOAT_EQ(b.values[1][0], 0.833f);
  EXPECT_FLOAT_EQ(b.values[2][0], 3);
  EXPECT_FLOAT_EQ(b.values[3][0], 1);
  EXPECT_FLOAT_EQ(b.values[4][0], 0);
  EXPECT_FLOAT_EQ(b.values[5][0], 1.0f);
  EXPECT_EQ(b.kinds[1], 202);  // hidden
  EXPECT_EQ(PROPTYPE[1], 3);
  for (int w = 5; w <= 8; ++w) EXPECT_FLOAT_EQ(PROPREC[1][w], 0.8f);
  EXPECT_FLOAT_EQ(CONTOFFSET, 0.48f);
  EXPECT_EQ(std::string(PROPTITLE[1], 8), "SHELL1  ");
}

TEST_F(Props, UnevenThicknessShowsZeroAndIsKeptUnlessReplaced) {
  const int k = add("S", 3);
  CURPROP = k;
  PROPREC[k][0] = 2;
  const float t[4] = {1.0f, 1.0f, 1.2f, 1.0f};
  for (int i = 0; i < 4; ++i) PROPREC[k][5 + i] = t[i];
  g_answers = {[] { return 1; }, [] {
                 value(5) = 1.5f;
                 return 1;
               }};
  PROPPAGE(k, 2);
  EXPECT_FLOAT_EQ(g_shown[0].block.values[5][0], 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PROPREC[k][5 + i], t[i]);
  PROPPAGE(k, 2);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PROPREC[k][5 + i], 1.5f);
}

TEST_F(Props, BlankNameFieldKeepsTheShortName) {
  const int k = add("KEEP", 3);
  CURPROP = k;
  PROPREC[k][0] = 2;
  g_answers = {[] {
    text(0, "");
    return 1;
  }};
  PROPPAGE(k, 2);
  EXPECT_EQ(std::string(PROPNAME[k], 8), "KEEP    ");
}

TEST_F(Props, CancelledFormulationChangeRestoresIt) {
  const int k = add("S", 3);
  CURPROP = k;
  PROPREC[k][0] = 2;
  g_answers = {[] { return 0; }};
  PROPPAGE(k, 16);
  EXPECT_EQ(std::string(g_shown[0].block.title, 15), "FULL INTEGRATED");
  EXPECT_FLOAT_EQ(PROPREC[k][0], 2);
  g_answers.push_back([] { return 1; });
  PROPPAGE(k, 16);
  EXPECT_FLOAT_EQ(PROPREC[k][0], 16);
  PROPPAGE(0, 2);  // outside the table: nothing
  EXPECT_EQ(g_shown.size(), 2u);
}

TEST_F(Props, ThickShellAndSolidPagesOnExistingProperties) {
  const int k = add("T", 4);
  CURPROP = k;
  PROPREC[k][0] = 3;
  g_answers = {[] { return 0; }, [] { return 1; }};
  PROPPAGE(k, 37);
  const ParamTableBlock& b = g_shown[0].block;
  EXPECT_EQ(std::string(b.title, 6), "TSHELL");
  EXPECT_FLOAT_EQ(b.defaults[2][0], 0);  // shear factor
  EXPECT_FLOAT_EQ(b.defaults[3][0], 0);  // integration points
  EXPECT_FLOAT_EQ(PROPREC[k][0], 3);
  PROPPAGE(k, 38);
  EXPECT_EQ(g_shown[1].rows, 2);
  EXPECT_EQ(std::string(g_shown[1].block.title, 5), "SOLID");
}

TEST_F(Props, NewDrawBeadPropertyShowsItsDefaultsInDrawBeadMode) {
  for (int lock : {1, 0}) {
    SCOPED_TRACE(lock);
    SetUp();
    FULLLOCK = lock;
    char name[9];
    put_name(name, "B1");
    g_answers = {[] { return 0; }};
    int status = 0;
    create_property(name, 33, status);
    ASSERT_EQ(g_shown.size(), 1u);
    const Shown& s = g_shown[0];
    EXPECT_EQ(s.rows, 17);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(BEADTABLEMODE, 0);
    EXPECT_EQ(std::string(s.block.title, 20), "DRAW BEAD PROPERTIES");
    EXPECT_EQ(std::string(s.block.texts[0][0], 16), "B1              ");
    const float want[17] = {0, 0.1f, 0, 20, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1e20f, 0, lock ? 1.0f : 0.0f, 0};
    for (int r = 1; r < 17; ++r) EXPECT_FLOAT_EQ(s.block.values[r][0], want[r]) << "row " << r;
    EXPECT_EQ(label(s.block, 8), "BENDING LOAD CURVE ID");
    EXPECT_EQ(s.block.kinds[8], 1);
    EXPECT_EQ(s.block.kinds[9], 201);
    EXPECT_EQ(s.block.kinds[15], 0);
    EXPECT_EQ(status, -5);
    EXPECT_EQ(NPROP, 0);
  }
}

TEST_F(Props, DrawBeadPageAcceptanceTests) {
  char name[9];
  put_name(name, "B1");
  // No full lock and no curve: 104377 and the page again with the defaults,
  // then a force of 0 under full lock: 101385, then full lock with 250.
  g_answers = {[] {
                 value(15) = 0;
                 value(1) = 0.3f;
                 return 1;
               },
               [] {
                 value(15) = 1.0f;
                 value(16) = 0;
                 return 1;
               },
               [] {
                 text(0, "abc");
                 value(15) = 1.0f;
                 value(16) = 250;
                 value(8) = 7;
                 return 1;
               }};
  int status = 0;
  create_property(name, 33, status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(g_shown.size(), 3u);
  EXPECT_FLOAT_EQ(g_shown[1].block.values[1][0], 0.1f);  // the rejected edit is not kept
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), 104377), 1);
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), 101385), 1);
  EXPECT_EQ(g_bells, 2);
  EXPECT_EQ(std::string(PROPNAME[1], 8), "abc     ");
  EXPECT_EQ(std::string(PROPTITLE[1], 8), "abc     ");
  EXPECT_EQ(std::string(name, 8), "abc     ");
  EXPECT_FLOAT_EQ(PROPREC[1][14], 1.0f);
  EXPECT_FLOAT_EQ(PROPREC[1][15], 250);
  EXPECT_FLOAT_EQ(PROPREC[1][7], 0);  // fully locked: no bending curve
  EXPECT_EQ(PROPTYPE[1], 33);
}

TEST_F(Props, DeathTimeZeroComesBackAsNeverEvenWhenCancelled) {
  const int k = add("B", 33);
  PROPREC[k][12] = 0;
  PROPREC[k][7] = 4;
  PROPREC[k][0] = 0.25f;
  g_answers = {[] { return 0; }};
  PROPPAGE(k, 33);
  EXPECT_FLOAT_EQ(PROPREC[k][12], 1e20f);
  EXPECT_FLOAT_EQ(PROPREC[k][0], 0.25f);  // an edit keeps its values
  EXPECT_FLOAT_EQ(g_shown[0].block.values[8][0], 4);
}

TEST_F(Props, ShellPageRefusesADrawBeadKind) {
  char name[8], title[80];
  float rec[100] = {};
  int kind = 33, status = -1;
  put_name(name, "X");
  SHELLSECPAGE(1, name, kind, title, rec, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_msgs, std::vector<int>{102654});
  EXPECT_TRUE(g_shown.empty());
}

}  // namespace

namespace {

TEST_F(Props, SectionColourHookSavesThePrimaryColoursOnce) {
  add("A", 3);
  add("B", 3);
  PROPCOLOR[2] = 6;
  PROPPID[2] = 40;
  EXPECT_EQ(section_index_of_id(40), 2);
  EXPECT_EQ(section_index_of_id(0), 0);
  EXPECT_EQ(section_colour(2), 6);
  EXPECT_EQ(section_colour(3), 15);
  GATTR[1544] = 1;
  GATTR[1521] = 2;
  SETPROPCOLOR(2);
  EXPECT_EQ(GATTR[1534], 2);
  EXPECT_EQ(GATTR[1544], -1);
  for (int slot : {1521, 1522, 1524, 1525, 1526}) EXPECT_EQ(GATTR[slot], 6);
  SETPROPCOLOR(0);
  EXPECT_EQ(GATTR[1534], 2);  // not saved again
  EXPECT_EQ(GATTR[1521], 15);
}

}  // namespace
