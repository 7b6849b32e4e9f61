// Unreferenced-node deletion: every element stays on its node coordinates
// and every set entry follows its node, in every set kind the model keeps
// on file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <random>

#include "kernel_scripts.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/node_compaction.h"
#include "edit/vector_sets.h"
#include "edit_fixture.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "support/value_answers.h"

namespace {

using namespace edit_test;

std::string scratch(const char* name) {
  char path[1024];
  kernel_file_name(name, path);
  return path;
}

// The coordinates of every node slot of every live element.
std::vector<std::array<float, 3>> element_coordinates() {
  std::vector<std::array<float, 3>> out;
  for (int e = 1; e <= NELEM; ++e) {
    if (ELEMREC[e][0] <= 0) continue;
    int n = ELNNODE(ELCODE[e]);
    for (int k = 0; k < n; ++k) {
      const float* p = NODXYZ[ELEMREC[e][2 + k]];
      out.push_back({p[0], p[1], p[2]});
    }
    int t = ELTYPE(ELCODE[e]);
    if ((t == ELT_BEAM || t == ELT_BAR) && ELEMREC[e][5] > 0) {
      const float* p = NODXYZ[ELEMREC[e][5]];
      out.push_back({p[0], p[1], p[2]});
    }
  }
  return out;
}

class NodeCompaction : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    NPART = 1;
    PARTON[1] = 1;
    NSPCSET = NLOADSET = NNSET = NNSETDEF = NTEMPSET = NINTF = NCNODLIST = 0;
    VELFLAG = 0;
    NLCS = 0;
  }
  void TearDown() override {
    VELFLAG = 0;
    EditTest::TearDown();
  }

  // Ten nodes (IDs 101..110); nodes 7 and 8 are used by nothing but a
  // deleted element record; node 9 only by a beam's word 6.
  void build_model() {
    for (int i = 1; i <= 10; ++i) {
      add_test_node(100 + i, float(i), float(2 * i), float(3 * i));
      NODVAL[i] = 0.5f * float(i);
      NODLCS[i] = i;
    }
    NLCS = 1;
    add_test_elem(1, ELT_SHELL, 1, {1, 2, 3, 4});
    int beam = add_test_elem(2, ELT_BEAM, 1, {5, 6});
    ELEMREC[beam][5] = 9;
    int dead = add_test_elem(3, ELT_SHELL, 1, {7, 8, 1});
    ELEMREC[dead][0] = 0;
    add_test_elem(4, ELT_SHELL, 1, {6, 10, 5});
  }

  void write_every_set_kind() {
    int st = 0;
    // Constraint set: a code per node.
    for (int i = 1; i <= 10; ++i) IWORK[i] = 100000 + i;
    unit_rewind(LUNBCN);
    WRINTREC(IWORK, 10, LUNBCN, st);
    ASSERT_EQ(st, 1);
    NSPCSET = 1;
    SPCSETCNT[1] = 10;

    // Load sets: one only on deleted nodes, one nodal, one element set.
    unit_rewind(LUNLOD);
    auto put = [&](int id, int kind, const std::vector<std::pair<int, float>>& entries) {
      std::memset(RECBUF, 0, sizeof(float) * 3 * 20);
      for (auto [i, v] : entries) RECBUF[i][0] = RECBUF[i][1] = RECBUF[i][2] = v;
      int count = int(entries.size());
      WRVECSET(RECBUF, count, kind, LUNLOD, st);
      ASSERT_EQ(st, 1);
      ++NLOADSET;
      LOADSETID[NLOADSET] = id;
      LOADSETCNT[NLOADSET] = count;
      LOADSETAUX[NLOADSET] = kind;
    };
    put(31, 1, {{7, 1.0f}, {8, 2.0f}});
    put(32, 1, {{2, 3.0f}, {9, 4.0f}});
    put(33, 2, {{1, 5.0f}, {4, 6.0f}});

    // Initial velocities on nodes 8, 9, 10 and one element value.
    ASSERT_EQ(unit_open(4, scratch("kestrova.inv").c_str()), 0);
    float(*trans)[3] = LWORK;
    static float rot[11][3];
    std::memset(LWORK, 0, sizeof(float) * 3 * 20);
    for (int i : {8, 9, 10}) {
      trans[i][0] = float(i);
      rot[i][2] = -float(i);
    }
    static float elem_values[5] = {0, 0, 0, 0, 2.5f};
    int nodes = 1, elems = 1;
    WRVELSET(trans, rot, nodes, elem_values, elems, 4, st);
    ASSERT_EQ(st, 1);
    ASSERT_EQ(nodes, 3);
    unit_close(4, false);
    VELFLAG = 1;
    NVELNOD = 3;
    NVELELM = 1;

    // Node sets: slot 1 keeps two of its nodes, slot 2 loses its only one.
    ASSERT_EQ(unit_open(LUNNST, scratch("kestrova.nst").c_str()), 0);
    const int h1[2] = {5, 3}, l1[3] = {7, 10, 2}, h2[2] = {6, 1}, l2[1] = {8};
    unit_write(LUNNST, h1, sizeof h1);
    unit_write(LUNNST, l1, sizeof l1);
    unit_write(LUNNST, h2, sizeof h2);
    unit_write(LUNNST, l2, sizeof l2);
    unit_close(LUNNST, false);
    NNSET = NNSETDEF = 2;
    NSETID[1] = 5;
    NSETID[2] = 6;

    // Temperature set: two values per node.
    static int second[11];
    for (int i = 1; i <= 10; ++i) IWORK[i] = 10 * i, second[i] = 100 * i;
    unit_rewind(LUNBIT);
    WR2INTREC(IWORK, second, 10, LUNBIT, st);
    ASSERT_EQ(st, 1);
    NTEMPSET = 1;
    TEMPSETCNT[1] = 10;

    // Contact node lists of two interfaces.
    NINTF = 2;
    CNODCNT[1] = 2;
    CNODCNT[2] = 2;
    const int list[] = {7, 3, 9, 8};
    for (int k = 0; k < 4; ++k) CNODLIST[k + 1] = list[k];
    NCNODLIST = 4;
  }
};

TEST_F(NodeCompaction, EveryReferenceFollowsItsNode) {
  build_model();
  write_every_set_kind();
  const auto before = element_coordinates();

  DELUNREFNODE();

  // Nodes 7 and 8 are gone; the others keep IDs, coordinates and order.
  ASSERT_EQ(NNODE, 8);
  EXPECT_EQ(MAXNID, 110);
  const int old_of[] = {0, 1, 2, 3, 4, 5, 6, 9, 10};
  for (int j = 1; j <= 8; ++j) {
    const int i = old_of[j];
    EXPECT_EQ(IDIV100(NODEID[j]), 100 + i) << j;
    EXPECT_EQ(NODXYZ[j][0], float(i));
    EXPECT_EQ(NODXYZ[j][2], float(3 * i));
    EXPECT_EQ(NODVAL[j], 0.5f * float(i));
    EXPECT_EQ(NODLCS[j], i);
  }
  EXPECT_EQ(element_coordinates(), before);
  EXPECT_EQ(ELEMREC[2][5], 7);  // the beam's word 6
  EXPECT_EQ(msg_numbers(), (std::vector<int>{102644, 100226}));
  EXPECT_EQ(kernel_msg_log()[0].argument, "     2");  // right-aligned in 6
  EXPECT_EQ(count_in_log("ADPCLEAN"), 1);

  int st = 0;
  // Constraint set.
  EXPECT_EQ(SPCSETCNT[1], 8);
  unit_rewind(LUNBCN);
  RDINTREC(IWORK, 8, LUNBCN, st);
  ASSERT_EQ(st, 1);
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(IWORK[j], 100000 + old_of[j]);

  // Load sets: the one on deleted nodes is gone, the others moved up.
  ASSERT_EQ(NLOADSET, 2);
  EXPECT_EQ(LOADSETID[1], 32);
  EXPECT_EQ(LOADSETID[2], 33);
  EXPECT_EQ(LOADSETAUX[2], 2);
  EXPECT_EQ(LOADSETCNT[1], 2);
  unit_rewind(LUNLOD);
  int kind = 0;
  RDVECSET(RECBUF, LOADSETCNT[1], kind, LUNLOD, st);
  ASSERT_EQ(st, 1);
  EXPECT_EQ(RECBUF[2][0], 3.0f);
  EXPECT_EQ(RECBUF[7][0], 4.0f);  // old node 9
  RDVECSET(RECBUF, LOADSETCNT[2], kind, LUNLOD, st);
  ASSERT_EQ(st, 1);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(RECBUF[4][0], 6.0f);  // element indices are untouched

  // Velocities: old nodes 9 and 10 remain, the element value too.
  EXPECT_EQ(NVELNOD, 2);
  EXPECT_EQ(NVELELM, 1);
  ASSERT_EQ(unit_open(4, scratch("kestrova.inv").c_str()), 0);
  static float trans[9][3], rot[9][3], values[5];
  float scale = 0;
  RDVELSET(trans, rot, 2, values, 1, 4, scale, st);
  unit_close(4, false);
  ASSERT_EQ(st, 1);
  EXPECT_EQ(trans[7][0], 9.0f);
  EXPECT_EQ(rot[8][2], -10.0f);
  EXPECT_EQ(values[4], 2.5f);

  // Node sets: slot 2 stays with no node.
  ASSERT_EQ(unit_open(LUNNST, scratch("kestrova.nst").c_str()), 0);
  int head[2], list[3];
  ASSERT_EQ(unit_read(LUNNST, head, sizeof head), 0);
  EXPECT_EQ(head[0], 5);
  ASSERT_EQ(head[1], 2);
  ASSERT_EQ(unit_read(LUNNST, list, 2 * sizeof(int)), 0);
  EXPECT_EQ(list[0], 8);
  EXPECT_EQ(list[1], 2);
  ASSERT_EQ(unit_read(LUNNST, head, sizeof head), 0);
  EXPECT_EQ(head[0], 6);
  EXPECT_EQ(head[1], 0);
  unit_close(LUNNST, false);

  // Temperatures.
  static int second[11];
  EXPECT_EQ(TEMPSETCNT[1], 8);
  unit_rewind(LUNBIT);
  RD2INTREC(IWORK, second, 8, LUNBIT, st);
  ASSERT_EQ(st, 1);
  for (int j = 1; j <= 8; ++j) {
    EXPECT_EQ(IWORK[j], 10 * old_of[j]);
    EXPECT_EQ(second[j], 100 * old_of[j]);
  }

  // Contact node lists.
  EXPECT_EQ(NCNODLIST, 2);
  EXPECT_EQ(CNODCNT[1], 1);
  EXPECT_EQ(CNODCNT[2], 1);
  EXPECT_EQ(CNODLIST[1], 3);
  EXPECT_EQ(CNODLIST[2], 7);
}

TEST_F(NodeCompaction, ASetFileThatCannotBeWrittenStopsTheRunBeforeAnythingChanges) {
  build_model();
  write_every_set_kind();
  const auto before = element_coordinates();
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  rlimit none = limit;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  DELUNREFNODE();
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_TRUE(kernel_msg_shown(129005));
  EXPECT_EQ(NDPURGEFAIL, 1);
  EXPECT_EQ(NNODE, 10);
  EXPECT_EQ(NLOADSET, 3);
  EXPECT_EQ(SPCSETCNT[1], 10);
  EXPECT_EQ(element_coordinates(), before);
  EXPECT_EQ(ELEMREC[2][5], 9);
  EXPECT_EQ(work6m_holders(), 0);
}

// Each set file in turn is cut short: the nodes are still deleted, the
// sets read before the cut are brought up to date, the rest of that file
// is left empty and named, and every other set file is rewritten.
class NodeCompactionCutFile : public NodeCompaction, public ::testing::WithParamInterface<const char*> {};

TEST_P(NodeCompactionCutFile, EndsOnlyItsOwnLoop) {
  const std::string file = GetParam();
  build_model();
  write_every_set_kind();
  const std::string nst = scratch("kestrova.nst");
  // The last word of the file goes (in the node-set file: slot 2 loses its
  // member record).
  std::string cut_path = nst;
  if (file != "nst") {
    const int unit = file == "lod" ? LUNLOD : file == "bcn" ? LUNBCN : LUNBIT;
    unit_flush(unit);
    cut_path = unit_path(unit);
  }
  struct stat st {};
  ASSERT_EQ(stat(cut_path.c_str(), &st), 0);
  ASSERT_EQ(truncate(cut_path.c_str(), st.st_size - 4), 0);
  const auto before = element_coordinates();

  DELUNREFNODE();

  EXPECT_EQ(NNODE, 8) << "the unreferenced nodes are deleted";
  EXPECT_EQ(element_coordinates(), before);
  EXPECT_EQ(NDPURGEFAIL, 0);
  bool named = false;
  for (const KernelMsg& m : kernel_msg_log()) named = named || (m.number == 129007 && m.argument == cut_path);
  EXPECT_TRUE(named) << "the cut file is named";
  // The other set files are rewritten for the new node indices.
  EXPECT_EQ(SPCSETCNT[1], file == "bcn" ? 0 : 8);
  EXPECT_EQ(NTEMPSET, file == "bit" ? 0 : 1);
  EXPECT_EQ(NLOADSET, file == "lod" ? 1 : 2) << "a load set cut short ends empty";
  EXPECT_EQ(LOADSETID[1], 32);
  ASSERT_EQ(unit_open(LUNNST, nst.c_str()), 0);
  unit_rewind(LUNNST);
  int head[2] = {}, list[2] = {};
  ASSERT_EQ(unit_read(LUNNST, head, sizeof head), 0);
  EXPECT_EQ(head[1], 2);
  ASSERT_EQ(unit_read(LUNNST, list, sizeof list), 0);
  EXPECT_EQ(list[0], 8) << "old node 10 of slot 1";
  EXPECT_EQ(unit_read(LUNNST, head, sizeof head) == 0, file != "nst") << "an unread slot is not copied back";
  unit_close(LUNNST, false);
}

INSTANTIATE_TEST_SUITE_P(SetFiles, NodeCompactionCutFile, ::testing::Values("nst", "lod", "bcn", "bit"));

TEST_F(NodeCompaction, NothingToDeleteAndSelectionMode) {
  for (int i = 1; i <= 5; ++i) add_test_node(10 * i, float(i), 0, 0);
  add_test_elem(1, ELT_SHELL, 1, {1, 2, 3});
  // Selection: node 1 (in use: kept, message 102642) and node 4 (unused).
  script_menu_answers({2});
  script_selections({{1, 4}});
  PURGENODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  ASSERT_EQ(NNODE, 4);
  EXPECT_EQ(msg_numbers(), (std::vector<int>{102640, 102642, 102644}));
  EXPECT_EQ(kernel_msg_log()[1].argument, "      10");
  // Node 5 was not selected: it survives although nothing uses it.
  EXPECT_EQ(IDIV100(NODEID[4]), 50);
  EXPECT_EQ(MAXNID, 50);

  // Quiet mode with nothing to delete.
  clear_kernel_msg_log();
  NNODE = 3;
  IPICKST[0] = -1;
  PURGENODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  IPICKST[0] = 1;
  EXPECT_EQ(msg_numbers(), std::vector<int>{102512});
  EXPECT_EQ(NNODE, 3);
  EXPECT_EQ(count_in_log("ADPCLEAN"), 1);  // from the first run only

  // An empty selection changes nothing and is not an abort.
  script_menu_answers({2});
  PURGENODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  EXPECT_EQ(NNODE, 3);
  EXPECT_EQ(NDABORT, 0);
}

TEST_F(NodeCompaction, RandomModelsKeepTheirGeometry) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    NNODE = NELEM = MAXNID = MAXEID = 0;
    const int nn = 50 + int(rng() % 500);
    for (int i = 1; i <= nn; ++i) add_test_node(1000 + 3 * i, float(rng() % 1000), float(i), 0);
    std::uniform_int_distribution<int> pick(1, nn);
    const int ne = int(rng() % 200);
    for (int e = 1; e <= ne; ++e) {
      int type = rng() % 3 == 0 ? ELT_BEAM : ELT_SHELL;
      std::vector<int> nodes = type == ELT_BEAM ? std::vector<int>{pick(rng), pick(rng)}
                                                : std::vector<int>{pick(rng), pick(rng), pick(rng), pick(rng)};
      int i = add_test_elem(e, type, 1, nodes);
      if (type == ELT_BEAM && rng() % 2) ELEMREC[i][5] = pick(rng);
      if (rng() % 10 == 0) ELEMREC[i][0] = 0;
    }
    std::vector<int> used(std::size_t(nn) + 1, 0);
    for (int e = 1; e <= NELEM; ++e) {
      if (ELEMREC[e][0] <= 0) continue;
      for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) used[std::size_t(ELEMREC[e][2 + k])] = 1;
      if (ELTYPE(ELCODE[e]) == ELT_BEAM && ELEMREC[e][5] > 0) used[std::size_t(ELEMREC[e][5])] = 1;
    }
    std::vector<int> kept_ids;
    for (int i = 1; i <= nn; ++i)
      if (used[std::size_t(i)]) kept_ids.push_back(IDIV100(NODEID[i]));
    const auto before = element_coordinates();
    DELUNREFQUIET();
    ASSERT_EQ(NNODE, int(kept_ids.size()));
    for (int j = 1; j <= NNODE; ++j) EXPECT_EQ(IDIV100(NODEID[j]), kept_ids[std::size_t(j - 1)]);
    EXPECT_EQ(element_coordinates(), before);
  }
}

TEST_F(NodeCompaction, ConsecutiveIdsFromATypedStart) {
  for (int id : {5, 17, 40}) add_test_node(id, 0, 0, 0);
  NODEID[2] = 17 * 100 + 9;
  script_value_answers({{1, {100}, {}}});
  SEQNODEIDS(NODEID, NODXYZ);
  EXPECT_EQ(NODEID[1], 10001);
  EXPECT_EQ(NODEID[2], 10109);
  EXPECT_EQ(NODEID[3], 10201);
  EXPECT_EQ(MAXNID, 102);
  // IDs that would not fit the packed word are refused.
  script_value_answers({{1, {21474835}, {}}});
  SEQNODEIDS(NODEID, NODXYZ);
  EXPECT_EQ(NODEID[1], 10001);
  EXPECT_TRUE(kernel_msg_shown(129006));
}

TEST_F(NodeCompaction, AnEmptyModelRingsOnly) {
  DELUNREFNODE();
  EXPECT_EQ(kernel_bell_count(), 1);
  EXPECT_EQ(msg_numbers(), std::vector<int>{100484});
}

}  // namespace
