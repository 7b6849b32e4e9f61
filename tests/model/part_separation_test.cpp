// Separating parts from their neighbours (separate_part, SEPARATEPARTS) and
// moving elements between parts (move_elems_to_part) on small meshes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/resources.h"
#include "db_format_fixture.h"
#include "dieface/dfe_mesh_mode.h"
#include "edit/kernel_messages.h"
#include "model/part_line_selection.h"
#include "model/part_separation.h"
#include "model/part_separator.h"
#include "model/scratch_files.h"
#include "model/selection.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

class Separation : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    clear_kernel_msg_log();
    DFEMESHMODE = 0;
    NPARTSEL = 0;
    std::memset(PARTSELFLAG, 0, sizeof PARTSELFLAG);
  }
  void TearDown() override { DFEMESHMODE = 0; }

  int node(float x, float y) {
    const float xyz[3] = {x, y, 0};
    return add_node(xyz);
  }
  int elem(int type, int part, std::vector<int> nodes, int seq = 0, int b5 = 0, int b6 = 0) {
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[0]);
    ELEMREC[e][0] = ++MAXEID;
    for (size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, part, static_cast<int>(nodes.size()), seq, b5, b6);
    return e;
  }
  std::vector<int> nodes_of(int e) {
    std::vector<int> out;
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) out.push_back(ELEMREC[e][2 + k]);
    return out;
  }
  // Nodes used by live elements of part p, by types other than the
  // connectors.
  std::set<int> mesh_nodes(int p) {
    std::set<int> out;
    for (int e = 1; e <= NELEM; ++e) {
      const int t = ELTYPE(ELCODE[e]);
      if (ELEMREC[e][0] == 0 || ELPART(ELCODE[e]) != p || t == 2 || t == 8 || t == 9 || t == 10)
        continue;
      for (int n : nodes_of(e)) out.insert(n);
    }
    return out;
  }
  static bool disjoint(const std::set<int>& a, const std::set<int>& b) {
    for (int n : a)
      if (b.count(n)) return false;
    return true;
  }
  std::vector<int> msgs() {
    std::vector<int> out;
    for (const KernelMsg& m : kernel_msg_log()) out.push_back(m.number);
    return out;
  }

  // Three parts in a strip of quads along x: A on x 0..2, B on x 2..3,
  // C on x 3..4; A and B share the nodes at x = 2, B and C those at x = 3.
  // A spotweld of part C joins node (0,0) of A and a mass of part C sits on
  // node (1,1) of A.
  void build_strip() {
    A = add_part("A");
    B = add_part("B");
    C = add_part("C");
    for (int i = 0; i <= 4; ++i) {
      lo[i] = node(float(i), 0);
      hi[i] = node(float(i), 1);
    }
    a1 = elem(ELT_SHELL, A, {lo[0], lo[1], hi[1], hi[0]}, 0, 7, 3);
    a2 = elem(ELT_SHELL, A, {lo[1], lo[2], hi[2], hi[1]});
    b1 = elem(ELT_SHELL, B, {lo[2], lo[3], hi[3], hi[2]});
    c1 = elem(ELT_SHELL, C, {lo[3], lo[4], hi[4], hi[3]});
    weld = elem(ELT_SPOTWELD, C, {lo[0], hi[4]});
    mass = elem(ELT_MASS, C, {hi[1]});
  }
  int A = 0, B = 0, C = 0;
  int lo[5] = {}, hi[5] = {};
  int a1 = 0, a2 = 0, b1 = 0, c1 = 0, weld = 0, mass = 0;
};

TEST_F(Separation, SharedRowGetsOneCopyPerNodeAndOthersKeepTheirs) {
  build_strip();
  const int nnode = NNODE, maxnid = MAXNID;
  const std::vector<int> b_before = nodes_of(b1), weld_before = nodes_of(weld);

  EXPECT_EQ(separate_part(A), 1);

  ASSERT_EQ(NNODE, nnode + 2) << "one copy for each of the two shared nodes";
  EXPECT_EQ(MAXNID, maxnid + 2);
  for (int k = 1; k <= 2; ++k) {
    const int c = nnode + k;
    EXPECT_EQ(IDIV100(NODEID[c]), maxnid + k);
    EXPECT_EQ(IMOD100(NODEID[c]), 1);
  }
  // Both elements of A that touched x = 2 (only a2 does; a1 touches x = 1)
  // and the copies sit where the originals are.
  const std::vector<int> a2_now = nodes_of(a2);
  EXPECT_EQ(a2_now[0], lo[1]);
  EXPECT_NE(a2_now[1], lo[2]);
  EXPECT_NE(a2_now[2], hi[2]);
  for (int k : {1, 2})
    for (int d = 0; d < 3; ++d)
      EXPECT_EQ(NODXYZ[a2_now[k]][d], NODXYZ[k == 1 ? lo[2] : hi[2]][d]);
  // Other parts keep their nodes; the spotweld and the mass on A's nodes
  // made no copies, and the code bytes of a1 are untouched.
  EXPECT_EQ(nodes_of(b1), b_before);
  EXPECT_EQ(nodes_of(weld), weld_before);
  EXPECT_EQ(nodes_of(a1)[0], lo[0]);
  EXPECT_EQ(ELBYTE5(ELCODE[a1]), 7);
  EXPECT_EQ(ELBYTE6(ELCODE[a1]), 3);
  EXPECT_TRUE(disjoint(mesh_nodes(A), mesh_nodes(B)));
  EXPECT_TRUE(disjoint(mesh_nodes(A), mesh_nodes(C)));

  // Separating again, or a part that shares nothing, changes nothing.
  const auto digest = dbtest::model_digest();
  EXPECT_EQ(separate_part(A), 1);
  EXPECT_EQ(dbtest::model_digest(), digest);
}

TEST_F(Separation, TwoElementsShareOneCopyAndConnectorsOfThePartStayPut) {
  A = add_part("A");
  B = add_part("B");
  const int s = node(0, 0), p = node(1, 0), q = node(-1, 0), r = node(0, 1), t = node(0, -1);
  const int e1 = elem(ELT_SHELL, A, {s, p, r});
  const int e2 = elem(ELT_SHELL, A, {s, q, r});
  const int rb = elem(ELT_NODALRB, A, {s, r});
  const int other = elem(ELT_SHELL, B, {s, t, p});
  const int nnode = NNODE;

  EXPECT_EQ(separate_part(A), 1);

  // s and p are shared with B (r only within A).
  EXPECT_EQ(NNODE, nnode + 2);
  EXPECT_EQ(nodes_of(e1)[0], nodes_of(e2)[0]) << "one copy of s for both elements";
  EXPECT_GT(nodes_of(e1)[0], nnode);
  EXPECT_EQ(nodes_of(e1)[2], r);
  EXPECT_EQ(nodes_of(rb), (std::vector<int>{s, r})) << "a rigid body of the part keeps its nodes";
  EXPECT_EQ(nodes_of(other), (std::vector<int>{s, t, p}));
}

TEST_F(Separation, FullNodeStoreRefusesWithoutChangingTheModel) {
  build_strip();
  NODECAP = NNODE + 2;  // room for one more node only
  const auto digest = dbtest::model_digest();

  EXPECT_EQ(separate_part(A), -1);

  EXPECT_EQ(dbtest::model_digest(), digest);
  EXPECT_EQ(msgs(), std::vector<int>{100333});
  EXPECT_EQ(kernel_bell_count(), 1);
}

TEST_F(Separation, SeparatorHandlesChosenPartsInOrder) {
  build_strip();
  // The part set chosen beforehand by the die-face remeshing.
  DFEMESHMODE = 3;
  NPARTSEL = 2;
  PARTSELFLAG[A] = PARTSELFLAG[B] = 1;
  const int nnode = NNODE;

  SEPARATEPARTS();

  // A gets copies of x = 2; B then shares nothing with A any more and gets
  // copies of x = 3 only, which it shared with C.
  EXPECT_EQ(NNODE, nnode + 4);
  EXPECT_EQ(nodes_of(b1)[0], lo[2]) << "the x = 2 row now belongs to B alone";
  EXPECT_GT(nodes_of(b1)[1], nnode + 2);
  EXPECT_EQ(nodes_of(c1)[0], lo[3]);
  for (int p : {A, B, C})
    for (int q : {A, B, C}) {
      if (p < q) {
        EXPECT_TRUE(disjoint(mesh_nodes(p), mesh_nodes(q))) << p << q;
      }
    }
  EXPECT_EQ(msgs(), std::vector<int>{102011});
  EXPECT_EQ(IHILITE, 0);

  // No part chosen: nothing changes.
  NPARTSEL = 0;
  const auto digest = dbtest::model_digest();
  SEPARATEPARTS();
  EXPECT_EQ(dbtest::model_digest(), digest);
}

// The part set dialog's answers: row 2 (part B) of the list, then OK.
int g_parts_step = 0;
void scripted_parts_dlg(int& state, int& row, int& reject, float& x, float& y) {
  reject = 0;
  x = y = 0;
  row = 0;
  state = 2;
  if (g_parts_step++ == 0) {
    state = 8;
    row = 2;
  }
}

TEST_F(Separation, SeparatorAsksForThePartsWithThePartSelection) {
  build_strip();
  g_parts_step = 0;
  reset_selection_ui();
  SELUI.parts_dlg = scripted_parts_dlg;
  const int nnode = NNODE;

  SEPARATEPARTS();
  reset_selection_ui();

  EXPECT_EQ(g_parts_step, 2);
  EXPECT_EQ(NPARTSEL, 1);
  // B shared the rows at x = 2 (with A) and x = 3 (with C).
  EXPECT_EQ(NNODE, nnode + 4);
  for (int p : {A, C}) EXPECT_TRUE(disjoint(mesh_nodes(B), mesh_nodes(p)));
  EXPECT_EQ(nodes_of(a2)[1], lo[2]) << "A keeps its nodes";
  EXPECT_EQ(IHILITE, 0);
}

TEST_F(Separation, SeparatorOnAnEmptyModelRingsTheBell) {
  SEPARATEPARTS();
  EXPECT_EQ(msgs(), std::vector<int>{102009});
  EXPECT_EQ(kernel_bell_count(), 1);
}

TEST_F(Separation, UndoAfterTheSeparatorRestoresTheModelExactly) {
  init_temp_files();
  open_msg_catalogue();
  ASSERT_EQ(init_undo(), 0);
  dbtest::build_model();  // the beam of DIE joins two corners of BLANK's shells
  DFEMESHMODE = 3;
  NPARTSEL = 1;
  PARTSELFLAG[2] = 1;
  const auto before = dbtest::model_digest();

  ASSERT_EQ(check_idle(), 1);
  push_undo(0xffff, "PARTS:SEPARATOR");
  SEPARATEPARTS();
  end_command();
  const auto after = dbtest::model_digest();
  ASSERT_EQ(NNODE, 11) << "the beam got copies of both its nodes";

  undo_last();
  EXPECT_EQ(dbtest::model_digest(), before);
  redo_last();
  EXPECT_EQ(dbtest::model_digest(), after);
  close_undo();
  remove_temp_files();
}

TEST_F(Separation, MovingElementsKeepsCodesAndWholeElements) {
  A = add_part("A");
  B = add_part("B");
  const int n1 = node(0, 0), n2 = node(1, 0), n3 = node(1, 1), n4 = node(0, 1);
  const int shell = elem(ELT_SHELL, A, {n1, n2, n3, n4}, 0, 12, 5);
  const int bead = elem(ELT_DRAWBEAD, A, {n1, n2}, 0, 42, 1);
  // An RBE3 over three slots; only its middle slot is listed.
  const int r0 = elem(ELT_RBE3, A, {n1, n2, n3}, 0, 0, 6);
  const int r1 = elem(ELT_RBE3, A, {n4}, 1, 0, 6);
  const int r2 = elem(ELT_RBE3, A, {n2}, 2, 0, 6);
  const int after = elem(ELT_RBE3, A, {n3}, 0, 0, 6);  // the next RBE3

  const int list[] = {shell, bead, r1};
  move_elems_to_part(B, 3, list);

  for (int e : {shell, bead, r0, r1, r2}) EXPECT_EQ(ELPART(ELCODE[e]), B) << e;
  EXPECT_EQ(ELPART(ELCODE[after]), A);
  EXPECT_EQ(ELBYTE5(ELCODE[shell]), 12);
  EXPECT_EQ(ELBYTE6(ELCODE[shell]), 5);
  EXPECT_EQ(ELBYTE5(ELCODE[bead]), 42) << "the draw-bead property stays";
  EXPECT_EQ(ELBYTE4(ELCODE[r2]), 2);
  EXPECT_EQ(ELNNODE(ELCODE[r0]), 3);
  EXPECT_EQ(ELTYPE(ELCODE[r1]), ELT_RBE3);
  EXPECT_EQ(PARTR3[B], ELT_SHELL) << "the first shell fixes the kind of an empty part";
}

TEST_F(Separation, ShellIsRefusedByAPartOfSolids) {
  A = add_part("A");
  B = add_part("B");
  PARTR3[B] = ELT_SOLID;
  const int n1 = node(0, 0), n2 = node(1, 0), n3 = node(1, 1);
  const int shell = elem(ELT_SHELL, A, {n1, n2, n3});
  MAXEID = ELEMREC[shell][0] = 1234;
  const int list[] = {shell};

  move_elems_to_part(B, 1, list);

  EXPECT_EQ(ELPART(ELCODE[shell]), A);
  ASSERT_EQ(msgs(), std::vector<int>{102005});
  EXPECT_EQ(kernel_msg_log()[0].argument, "    1234");

  clear_kernel_msg_log();
  NELEM = 0;
  move_elems_to_part(B, 1, list);
  EXPECT_EQ(msgs(), std::vector<int>{102002});
}

}  // namespace
