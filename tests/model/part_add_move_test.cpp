// Moving lines, elements and surfaces into another part: the kernel
// routines behind Add to Part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "db_format_fixture.h"
#include "edit/kernel_messages.h"
#include "edit/selection_services.h"
#include "model/db_tables.h"
#include "model/part_move.h"
#include "model/store.h"

namespace {

std::vector<std::pair<int, int>> g_drawn_surfs;  // surface, mode
std::vector<int> g_drawn_elems;

class PartMove : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    clear_kernel_msg_log();
    reset_edit_view_services();
    g_drawn_surfs.clear();
    g_drawn_elems.clear();
    EDITVIEW.draw_surf = [](int s, int mode, int) { g_drawn_surfs.emplace_back(s, mode); };
    EDITVIEW.draw_elem = [](int e) { g_drawn_elems.push_back(e); };
    dbtest::build_model();  // BLANK: four shells and line 1; DIE: a beam and line 2
    die = 2;
    target = add_part("TARGET");
  }
  void TearDown() override { reset_edit_view_services(); }

  std::vector<int> msgs() {
    std::vector<int> out;
    for (const KernelMsg& m : kernel_msg_log()) out.push_back(m.number);
    return out;
  }
  int die = 0, target = 0;
};

TEST_F(PartMove, ElementsKeepTheirCodeBytesAndTheKindRuleHolds) {
  SETELCODE(ELCODE[1], ELT_SHELL, 1, 4, 0, 17, 4);  // byte 5 and 6 in use
  PARTR3[target] = 0;  // kind not fixed yet
  const int list[] = {1, 2, 5};  // two shells and the beam of DIE

  MOVEELEMSTOPART(target, 3, list);

  EXPECT_EQ(PARTR3[target], ELT_SHELL) << "the first element fixes the part's kind";
  EXPECT_EQ(ELPART(ELCODE[1]), target);
  EXPECT_EQ(ELPART(ELCODE[2]), target);
  EXPECT_EQ(ELBYTE5(ELCODE[1]), 17);
  EXPECT_EQ(ELBYTE6(ELCODE[1]), 4);
  EXPECT_EQ(ELNNODE(ELCODE[1]), 4);
  EXPECT_EQ(ELPART(ELCODE[5]), die) << "a beam does not go into a part of shells";
  ASSERT_EQ(msgs(), std::vector<int>{102005});
  EXPECT_EQ(kernel_msg_log()[0].argument, "       5");
  EXPECT_EQ(g_drawn_elems, (std::vector<int>{1, 2}));
  EXPECT_EQ(IDRAW, -1);
}

TEST_F(PartMove, MovingTheLastElementOutLeavesAnEmptyPart) {
  const int list[] = {5};
  PARTR3[target] = 0;
  MOVEELEMSTOPART(target, 1, list);
  EXPECT_EQ(ELPART(ELCODE[5]), target);
  EXPECT_EQ(NPART, 3) << "DIE stays in the table";
  EXPECT_EQ(count_part_elems(die), 0);
}

TEST_F(PartMove, MultiSlotElementMovesWhole) {
  // A rigid body over three slots after the model's elements; the last
  // slot alone is listed.
  const int first = NELEM + 1;
  ++MAXEID;
  for (int k = 0; k < 3; ++k) {
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[0]);
    ELEMREC[e][0] = MAXEID;
    ELEMREC[e][2] = 1 + k;
    SETELCODE(ELCODE[e], ELT_NODALRB, die, 1, k, 0, 0);
  }
  const int list[] = {first + 2};
  PARTR3[target] = 0;
  MOVEELEMSTOPART(target, 1, list);
  for (int e = first; e < first + 3; ++e) {
    EXPECT_EQ(ELPART(ELCODE[e]), target) << e;
    EXPECT_EQ(ELBYTE4(ELCODE[e]), e - first);
  }
  EXPECT_EQ(ELPART(ELCODE[5]), die);
}

TEST_F(PartMove, LinesAndSurfacesChangePart) {
  const int last2 = IDIV1000(LINEPK[2]);
  const int list[] = {2};
  MOVELINESTOPART(target, 1, list);
  EXPECT_EQ(IMOD1000(LINEPK[2]), target);
  EXPECT_EQ(IDIV1000(LINEPK[2]), last2) << "the line keeps its points";
  EXPECT_EQ(IMOD1000(LINEPK[1]), 1);

  // Three surface records; the display switch chooses the drawing mode.
  NSURF = 3;
  for (int s = 1; s <= 3; ++s) {
    std::memset(SURFREC[s], 0, sizeof SURFREC[0]);
    SURFREC[s][0] = s;
    SURFREC[s][1] = 1;
    SURFREC[s][8] = s == 2 ? 1 : 0;
  }
  for (auto [sw, expect] : {std::pair<int, std::vector<std::pair<int, int>>>{0, {{1, 2}, {2, 2}}},
                            {1, {{1, 1}, {2, 1}}},
                            {5, {{1, 1}, {2, 2}}}}) {
    SURFDISPSW = sw;
    g_drawn_surfs.clear();
    const int surfs[] = {1, 2};
    MOVESURFSTOPART(target, 2, surfs);
    EXPECT_EQ(g_drawn_surfs, expect) << "switch " << sw;
  }
  EXPECT_EQ(SURFREC[1][1], target);
  EXPECT_EQ(SURFREC[2][1], target);
  EXPECT_EQ(SURFREC[3][1], 1);
  SURFDISPSW = 0;

  // Deleted entities (part 0) are not brought back by a move.
  SURFREC[3][1] = 0;
  const int last1 = IDIV1000(LINEPK[1]);
  LINEPK[1] = last1 * 1000;
  const int surf3[] = {3}, line1[] = {1};
  MOVESURFSTOPART(target, 1, surf3);
  MOVELINESTOPART(target, 1, line1);
  EXPECT_EQ(SURFREC[3][1], 0);
  EXPECT_EQ(LINEPK[1], last1 * 1000);
}

TEST_F(PartMove, EmptyModelsAndBadArguments) {
  const int list[] = {1};
  const auto digest = dbtest::model_digest();
  MOVEELEMSTOPART(0, 1, list);
  MOVEELEMSTOPART(target, 0, list);
  MOVELINESTOPART(target + 5, 1, list);
  EXPECT_EQ(dbtest::model_digest(), digest);
  EXPECT_TRUE(msgs().empty());

  NELEM = 0;
  NLINE = 0;
  NSURF = 0;
  MOVEELEMSTOPART(target, 1, list);
  MOVELINESTOPART(target, 1, list);
  MOVESURFSTOPART(target, 1, list);
  EXPECT_EQ(msgs(), (std::vector<int>{102002, 102006, 102008}));
  EXPECT_EQ(kernel_bell_count(), 3);
}

}  // namespace
