// The part summary window: its rows for an empty part, for shells of two
// kinds, and for a part holding every kind (34 rows); replacing and closing.
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include "model/part_ops.h"
#include "app/part_summary.h"
#include "model/parts.h"
#include "parts_menu_fixture.h"

using namespace partstest;

namespace {

class PartSummary : public PartsModel {
 protected:
  void TearDown() override {
    close_part_summary();
    PartsModel::TearDown();
  }

  // The row texts of the open summary, top to bottom (value labels joined
  // to their row with " = ").
  static std::vector<std::string> rows() {
    std::vector<std::string> out;
    if (!SUMMARYWIN) return out;
    for (int i = 0; i < SUMMARYWIN->children(); ++i) {
      auto* b = dynamic_cast<Fl_Box*>(SUMMARYWIN->child(i));
      if (!b || !b->label() || b->label()[0] == '\0') continue;
      const int k = (b->y() - 10) / 20;
      if (b->x() == 150) {
        if (!out.empty()) out.back() += " = " + std::string(b->label());
        continue;
      }
      EXPECT_EQ(b->y(), 20 * k + 10);
      EXPECT_EQ(b->x(), 10);
      out.emplace_back(b->label());
    }
    return out;
  }

  int elem(int p, int type, int n, int seq = 0) {
    int nodes[8];
    for (int k = 0; k < 8; ++k) nodes[k] = 1 + k % std::max(NNODE, 1);
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[0]);
    ELEMREC[e][0] = 100 + e;
    for (int k = 0; k < n; ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, p, n, seq, 0, 0);
    return e;
  }
};

}  // namespace

TEST_F(PartSummary, AnEmptyPartHasNothingAndNoProperty) {
  ASSERT_EQ(add_part("EMPTY"), 1);
  PARTMAT[1] = 0;
  PARTPROP[1] = 0;
  show_part_summary(30, 40, 0);
  ASSERT_NE(SUMMARYWIN, nullptr);
  EXPECT_EQ(SUMMARYOPEN, 1);
  EXPECT_STREQ(SUMMARYWIN->label(), "EMPTY Summary");
  EXPECT_EQ(rows(), (std::vector<std::string>{"There is NOTHING.", "Material:  None    ",
                                              "Element Property:  Not Defined"}));
  EXPECT_EQ(SUMMARYWIN->w(), 216);
  EXPECT_EQ(SUMMARYWIN->h(), 20 * 3 + 55);
  EXPECT_EQ(SUMMARYWIN->x(), 30);
  EXPECT_EQ(SUMMARYWIN->y(), 42);
  EXPECT_TRUE(SUMMARYWIN->modal());
  close_part_summary();
  EXPECT_EQ(SUMMARYWIN, nullptr);
  EXPECT_EQ(SUMMARYOPEN, 0);
}

TEST_F(PartSummary, ShellsOfTwoKindsWithTheirRangesAndAZeroThickness) {
  ASSERT_EQ(add_part("SHEET"), 1);
  for (int k = 0; k < 4; ++k) {
    float xyz[3] = {float(k), 0, 0};
    add_node(xyz);
  }
  for (int i = 0; i < 12; ++i) elem(1, ELT_SHELL, 4);
  for (int i = 0; i < 3; ++i) elem(1, ELT_SHELL, 3);
  std::memcpy(MATNAME[2], "STEEL   ", 8);
  PARTMAT[1] = 2;
  PARTPROP[1] = 3;
  std::memcpy(PROPNAME[3], "SHELLPRP", 8);
  PROPTYPE[3] = 3;
  PROPREC[3][5] = 0.0f;
  show_part_summary(0, 0, 0);
  const std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(r[0], "No. of Elements: = 15");
  EXPECT_EQ(r[1], "          12 Quad. Elements");
  EXPECT_EQ(r[2], "           3 Tria. Element");
  EXPECT_EQ(r[3], "Min Elem. No. = 101");
  EXPECT_EQ(r[4], "Max Elem. No. = 115");
  EXPECT_EQ(r[5], "No. of Nodes: = 4");
  EXPECT_EQ(r[8], "Material:  STEEL   ");
  EXPECT_EQ(r[9], "Element Property: SHELLPRP");
  EXPECT_EQ(r[10], "Thickness: Not Defined") << "a zero thickness";
}

TEST_F(PartSummary, EveryKindGives34RowsAndASecondSummaryReplacesTheFirst) {
  build();
  const int p = 3;  // PUNCH has a shell and a rigid body already
  PARTPROP[p] = 4;
  PROPTYPE[4] = 3;
  PROPREC[4][5] = 1.5f;
  float pts[6] = {60, 0, 9, 70, 0, 9};
  add_line(p, 2, pts, 0);
  add_surface(p);
  const int kinds[][2] = {{ELT_BEAM, 2},   {ELT_RBE3, 3},    {ELT_SPOTWELD, 2}, {ELT_PLOTEL, 2},
                          {ELT_SHELL, 3},  {ELT_QSHELL, 8},  {ELT_QSHELL, 6},   {ELT_SOLID, 8},
                          {ELT_SOLID, 6},  {ELT_SOLID, 4},   {ELT_SPRING, 2},   {ELT_MASS, 1},
                          {ELT_CSYS, 3},   {ELT_ROD, 2},     {ELT_TUBE, 2},     {ELT_RUNNER1, 2},
                          {ELT_RUNNER2, 2}, {ELT_RUNNER3, 2}, {ELT_CONNECTOR, 2}, {31, 8},
                          {33, 2}};
  for (const auto& k : kinds) elem(p, k[0], k[1]);
  show_part_summary(0, 0, 0);
  ASSERT_NE(SUMMARYWIN, nullptr);
  LISTROWSEL = 0;
  show_part_summary(0, 0, p - 1);
  ASSERT_NE(SUMMARYWIN, nullptr);
  int summaries = 0;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    summaries += w->label() && std::string(w->label()).find("Summary") != std::string::npos;
  EXPECT_EQ(summaries, 1) << "the second summary replaces the first";
  EXPECT_STREQ(SUMMARYWIN->label(), "PUNCH Summary");
  const std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 34u);
  EXPECT_EQ(SUMMARYWIN->h(), 735);
  EXPECT_EQ(r[0], "No. of Lines: = 1");
  EXPECT_EQ(r[1], "No. of Surfaces: = 1");
  EXPECT_EQ(r[3], "           1 Beams/Bars");
  EXPECT_EQ(r[4], "           1 Nodal Rigid Body");
  EXPECT_EQ(r[25], "           1 Drawbeads");
  EXPECT_EQ(r[33], "Thickness: 1.500000");
  Fl_Widget* ok = nullptr;
  for (int i = 0; i < SUMMARYWIN->children(); ++i)
    if (SUMMARYWIN->child(i)->label() && std::string(SUMMARYWIN->child(i)->label()) == "OK")
      ok = SUMMARYWIN->child(i);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->y(), 20 * 34 + 30);
  ok->do_callback();
  EXPECT_EQ(SUMMARYWIN, nullptr);
  EXPECT_EQ(SUMMARYOPEN, 0);
}
