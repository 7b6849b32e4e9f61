#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "edit/edit_kernel_hooks.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/store.h"

namespace {

// Appends an element of `slots` slots (all with the same ID) to the table.
void put_elem(int id, int type, int part, int slots) {
  for (int s = 0; s < slots; ++s) {
    int i = ++NELEM;
    std::memset(ELEMREC[i], 0, sizeof ELEMREC[i]);
    ELEMREC[i][0] = id;
    ELEMREC[i][1] = s == 0 ? slots - 1 : 0;
    for (int w = 2; w < 6; ++w) ELEMREC[i][w] = id * 10 + w;
    SETELCODE(ELCODE[i], type, part, 4, s, 0, 0);
  }
  if (id > MAXEID) MAXEID = id;
}

void mark_deleted(int i) {
  ELEMREC[i][0] = 0;
  SETELCODE(ELCODE[i], 0, 0, 0, 0, 0, 0);
}

class Compaction : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    DBPATH[0] = 0;
    NELEM = MAXEID = 0;
    NNODE = 4;
    int st = 0;
    OPENSCRSET(st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override { CLOSESCRSET(); }
};

TEST_F(Compaction, RenumbersTableAndKeepsMultiSlotElementsWhole) {
  put_elem(11, ELT_SHELL, 3, 1);   // 1
  put_elem(12, ELT_RBE3, 200, 3);  // 2..4
  put_elem(13, ELT_SHELL, 3, 1);   // 5
  put_elem(14, ELT_NODALRB, 900, 2);  // 6..7
  put_elem(15, ELT_SHELL, 3, 1);   // 8
  mark_deleted(1);
  mark_deleted(6);
  mark_deleted(7);
  mark_deleted(8);
  COMPACTEL();
  EXPECT_EQ(NELEM, 4);
  EXPECT_EQ(MAXEID, 13);
  const int map[] = {0, 0, 1, 2, 3, 4, 0, 0, 0};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(IWORK[i], map[i]) << i;
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(ELEMREC[1 + s][0], 12);
    EXPECT_EQ(ELTYPE(ELCODE[1 + s]), ELT_RBE3);
    EXPECT_EQ(ELPART(ELCODE[1 + s]), 200);
    EXPECT_EQ(ELBYTE4(ELCODE[1 + s]), s);
  }
  EXPECT_EQ(ELEMREC[1][1], 2);
  EXPECT_EQ(ELEMREC[4][0], 13);
  EXPECT_EQ(ELEMREC[4][2], 132);
}

TEST_F(Compaction, NothingMarkedKeepsTableAndSetsLargestId) {
  put_elem(7, ELT_SHELL, 1, 1);
  put_elem(30, ELT_SHELL, 1, 1);
  put_elem(9, ELT_SHELL, 1, 1);
  MAXEID = 99;
  COMPACTEL();
  EXPECT_EQ(NELEM, 3);
  EXPECT_EQ(MAXEID, 30);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(IWORK[i], i);
}

// Writes vector sets to .lod and registers them.
void write_vector_set(int kind, const std::vector<std::pair<int, float>>& entries) {
  int rows = kind == 1 ? NNODE : NELEM;
  std::memset(LWORK, 0, sizeof(float) * 3 * size_t(rows + 1));
  for (auto [i, v] : entries) {
    LWORK[i][0] = kind == 1 ? 0.0f : v;
    LWORK[i][1] = kind == 1 ? v : 0.0f;  // a nodal entry is kept by its first two values
    LWORK[i][2] = v;
  }
  int count = int(entries.size()), st = 0;
  WRVECSET(LWORK, count, kind, LUNLOD, st);
  ASSERT_EQ(st, 1);
  ASSERT_EQ(count, int(entries.size()));
  ++NVSET;
  VSETTAB[NVSET][0] = count;
  VSETTAB[NVSET][1] = 100 + NVSET;
  VSETTAB[NVSET][2] = kind;
}

std::vector<std::pair<int, float>> read_vector_set(int s, int& kind) {
  int st = 0;
  RDVECSET(LWORK, VSETTAB[s][0], kind, LUNLOD, st);
  EXPECT_EQ(st, 1);
  std::vector<std::pair<int, float>> out;
  int rows = kind == 1 ? NNODE : NELEM;
  for (int i = 1; i <= rows; ++i)
    if (LWORK[i][2] != 0.0f) out.push_back({i, LWORK[i][2]});
  return out;
}

TEST_F(Compaction, VectorSetsFollowTheirElementsAndEmptyOnesAreDropped) {
  for (int id = 1; id <= 6; ++id) put_elem(id, ELT_SHELL, 1, 1);
  unit_rewind(LUNLOD);
  write_vector_set(2, {{2, 2.5f}, {5, 5.5f}, {6, 6.5f}});
  write_vector_set(2, {{3, 1.0f}, {4, 1.0f}});  // only deleted elements
  write_vector_set(1, {{1, 7.0f}, {4, 8.0f}});  // nodal: untouched
  mark_deleted(3);
  mark_deleted(4);
  COMPACTEL();
  ASSERT_EQ(NVSET, 2);
  EXPECT_EQ(VSETTAB[1][1], 101);
  EXPECT_EQ(VSETTAB[2][1], 103);
  EXPECT_EQ(VSETTAB[1][0], 3);
  EXPECT_EQ(VSETTAB[2][0], 2);
  unit_rewind(LUNLOD);
  int kind = 0;
  using V = std::vector<std::pair<int, float>>;
  EXPECT_EQ(read_vector_set(1, kind), (V{{2, 2.5f}, {3, 5.5f}, {4, 6.5f}}));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(read_vector_set(2, kind), (V{{1, 7.0f}, {4, 8.0f}}));
  EXPECT_EQ(kind, 1);
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/Utitled.tem"));
}

TEST_F(Compaction, AllMarkedEmptiesEverything) {
  for (int id = 1; id <= 3; ++id) put_elem(id, ELT_SHELL, 1, 1);
  unit_rewind(LUNLOD);
  write_vector_set(2, {{1, 1.0f}, {3, 3.0f}});
  for (int i = 1; i <= 3; ++i) mark_deleted(i);
  COMPACTEL();
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(MAXEID, 0);
  EXPECT_EQ(NVSET, 0);
  EXPECT_EQ(kvtest::read_file(kvtest::work_dir() + "/Utitled.lod"), "");
}

void write_est(const std::vector<std::vector<int>>& sets) {
  std::string est = kvtest::work_dir() + "/Utitled.est";
  ASSERT_EQ(unit_open(LUNEST, est.c_str()), 0);
  unit_truncate_at(LUNEST, 0);
  for (size_t s = 0; s < sets.size(); ++s) {
    int head[2] = {int(s) + 41, int(sets[s].size())};
    unit_write(LUNEST, head, sizeof head);
    unit_write(LUNEST, sets[s].data(), sizeof(int) * sets[s].size());
  }
  unit_close(LUNEST, false);
}

std::vector<std::vector<int>> read_est(int nset) {
  std::vector<std::vector<int>> out;
  std::string est = kvtest::work_dir() + "/Utitled.est";
  EXPECT_EQ(unit_open(LUNEST, est.c_str()), 0);
  for (int s = 0; s < nset; ++s) {
    int head[2] = {};
    if (unit_read(LUNEST, head, sizeof head) != 0) break;
    EXPECT_EQ(head[0], s + 41);
    std::vector<int> m(static_cast<size_t>(head[1]));
    unit_read(LUNEST, m.data(), sizeof(int) * m.size());
    out.push_back(m);
  }
  unit_close(LUNEST, false);
  return out;
}

TEST_F(Compaction, ElementSetMembersRenumberedWhenAsked) {
  for (int id = 1; id <= 6; ++id) put_elem(id, ELT_SHELL, 1, 1);
  write_est({{1, 2, 5, 6}, {2, 5}, {5}});
  NESET = 3;
  ESETRENUM[1] = 1;
  ESETRENUM[2] = 0;
  ESETRENUM[3] = 1;
  mark_deleted(1);
  mark_deleted(5);
  COMPACTEL();
  EXPECT_EQ(read_est(3), (std::vector<std::vector<int>>{{1, 4}, {2, 5}, {}}));
}

TEST_F(Compaction, DamagedElementSetFileLosesNoSet) {
  for (int id = 1; id <= 4; ++id) put_elem(id, ELT_SHELL, 1, 1);
  write_est({{1, 2}, {3, 4}});
  NESET = 3;  // one more than the file holds
  ESETRENUM[1] = ESETRENUM[2] = ESETRENUM[3] = 1;
  std::string before = kvtest::read_file(kvtest::work_dir() + "/Utitled.est");
  mark_deleted(1);
  COMPACTEL();
  EXPECT_EQ(STOREMSG, 109002);
  EXPECT_EQ(kvtest::read_file(kvtest::work_dir() + "/Utitled.est"), before);
  EXPECT_EQ(NELEM, 3);
}

TEST_F(Compaction, GroupedListsKeepSignAndDigitAndCounts) {
  for (int id = 1; id <= 6; ++id) put_elem(id, ELT_SHELL, 1, 1);
  NELGROUP = 3;
  ELGROUP1.count[1] = 2;
  ELGROUP1.count[2] = 3;
  ELGROUP1.count[3] = 1;
  const int entries[] = {-53, 61, 12, 0, -35, 47};
  ELGROUP1.total = 6;
  for (int i = 0; i < 6; ++i) ELGROUP1.entry[i + 1] = entries[i];
  ELGROUP2.total = 0;
  NAFFGROUP = 0;
  mark_deleted(1);
  mark_deleted(3);
  COMPACTEL();
  EXPECT_EQ(ELGROUP1.total, 3);
  EXPECT_EQ(ELGROUP1.entry[1], -33);  // element 5 became 3
  EXPECT_EQ(ELGROUP1.entry[2], 41);
  EXPECT_EQ(ELGROUP1.entry[3], 27);
  EXPECT_EQ(ELGROUP1.count[1], 2);
  EXPECT_EQ(ELGROUP1.count[2], 0);  // 12 and -35 deleted, the 0 entry dropped
  EXPECT_EQ(ELGROUP1.count[3], 1);
  EXPECT_EQ(STOREMSG, 101834);
  ASSERT_EQ(NAFFGROUP, 1);
  EXPECT_EQ(AFFGROUP[1], 2);
}

TEST_F(Compaction, MinusFiftyThreeBecomesMinusTwentyThree) {
  for (int id = 1; id <= 5; ++id) put_elem(id, ELT_SHELL, 1, 1);
  NELGROUP = 1;
  ELGROUP2.total = 1;
  ELGROUP2.count[1] = 1;
  ELGROUP2.entry[1] = -53;
  ELGROUP1.total = 0;
  mark_deleted(2);
  mark_deleted(3);
  mark_deleted(4);
  COMPACTEL();
  EXPECT_EQ(ELGROUP2.entry[1], -23);
  EXPECT_EQ(ELGROUP2.total, 1);
}

TEST(WorkAreas, AllocateAndFreeTogether) {
  ALLOCWORK();
  ASSERT_NE(WORK4M, nullptr);
  ASSERT_NE(WORK6M, nullptr);
  EXPECT_EQ(WORK4MQ[3] - WORK4M, 3000000);
  EXPECT_EQ(WORK6MH[1] - WORK6M, 3000000);
  WORK4M[3999999] = 1;
  WORK6M[5999999] = 1;
  FREEWORK();
  EXPECT_EQ(WORK4M, nullptr);
  EXPECT_EQ(WORK6M, nullptr);
  EXPECT_EQ(WORK4MQ[0], nullptr);
}

TEST(SurfaceCaps, SetAtFirstDraw) {
  INITSURFCAPS();
  EXPECT_EQ(SURFCAP, 32000);
  EXPECT_EQ(SIPOOL.cap, 160000);
  EXPECT_EQ(SRPOOL.cap, 1280000);
  EXPECT_EQ(SCPXYZ.cap, 3200000);
  EXPECT_EQ(SLOOP.cap, 96000);
  EXPECT_EQ(SLPXYZ.cap, 2400000);
  EXPECT_EQ(std::string(MODELSTARTDIR).rfind(kvtest::work_dir(), 0), 0u);
}

}  // namespace
