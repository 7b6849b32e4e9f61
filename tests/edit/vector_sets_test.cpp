// Vector-set records and the load-set manager.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kernel_scripts.h"
#include "edit/load_sets.h"
#include "edit/vector_sets.h"
#include "edit_fixture.h"
#include "model/kernel_units.h"
#include "support/value_answers.h"

namespace {

using namespace edit_test;

std::vector<std::int32_t> words_of(const std::string& path) {
  std::string bytes = kvtest::read_file(path);
  std::vector<std::int32_t> w(bytes.size() / 4);
  std::memcpy(w.data(), bytes.data(), w.size() * 4);
  return w;
}

std::int32_t bits(float f) {
  std::int32_t i;
  std::memcpy(&i, &f, 4);
  return i;
}

class VectorSets : public EditTest {
 protected:
  std::string path;
  void SetUp() override {
    EditTest::SetUp();
    for (int i = 1; i <= 5; ++i) add_test_node(i, float(i), 0, 0);
    path = kvtest::work_dir() + "/vec.bin";
    ASSERT_EQ(unit_open(LUNAUX, path.c_str()), 0);
    std::memset(RECBUF, 0, sizeof(float) * 3 * 10);
  }
  void TearDown() override {
    unit_close(LUNAUX, false);
    EditTest::TearDown();
  }
};

TEST_F(VectorSets, RecordsHaveTheirByteLayoutAndAnEmptySetWritesNothing) {
  // Assigned out of order; node 3 has only a scale factor and is absent.
  RECBUF[4][0] = 1;
  RECBUF[4][1] = 2;
  RECBUF[4][2] = 0.5f;
  RECBUF[3][2] = 7;
  RECBUF[2][1] = 3;
  RECBUF[2][2] = 1;
  int count = 1, st = 0;
  WRVECSET(RECBUF, count, 1, LUNAUX, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(count, 2);

  // An element set whose entries have no load curve: no record, not even
  // the kind record.
  NELEM = 2;
  std::memset(RECBUF, 0, sizeof(float) * 3 * 10);
  RECBUF[1][1] = 4;
  RECBUF[2][2] = 5;
  count = 9;
  WRVECSET(RECBUF, count, 2, LUNAUX, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(count, 0);
  // A count of 0 on entry writes nothing at all.
  RECBUF[1][0] = 1;
  count = 0;
  WRVECSET(RECBUF, count, 2, LUNAUX, st);
  EXPECT_EQ(st, -1);
  unit_flush(LUNAUX);

  const std::vector<std::int32_t> expect = {
      4,  1, 4,                                                  // kind record: 12 bytes
      16, 2, bits(0), bits(3), bits(1), 16,                     // node 2: 24 bytes
      16, 4, bits(1), bits(2), bits(0.5f), 16};                  // node 4
  EXPECT_EQ(words_of(path), expect);

  // Read back into a dirty array: cleared first, entries at their index.
  unit_rewind(LUNAUX);
  for (int i = 1; i <= 5; ++i) RECBUF[i][0] = 99;
  int kind = 0;
  RDVECSET(RECBUF, 2, kind, LUNAUX, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(RECBUF[1][0], 0);
  EXPECT_EQ(RECBUF[3][0], 0);
  EXPECT_EQ(RECBUF[4][2], 0.5f);
  EXPECT_EQ(RECBUF[2][1], 3);
}

TEST_F(VectorSets, ReadingChecksCountsIndicesAndRecordSizes) {
  // count 0: nothing read, array, kind and position unchanged.
  RECBUF[1][0] = 5;
  int count = 1, st = 0, kind = 42;
  WRVECSET(RECBUF, count, 1, LUNAUX, st);
  unit_rewind(LUNAUX);
  RECBUF[1][0] = 77;
  RDVECSET(RECBUF, 0, kind, LUNAUX, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(kind, 42);
  EXPECT_EQ(RECBUF[1][0], 77);
  RDVECSET(RECBUF, 1, kind, LUNAUX, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(RECBUF[1][0], 5);

  const struct {
    const char* what;
    std::vector<std::vector<std::int32_t>> records;  // payloads
    int count;
    bool message;
  } cases[] = {
      {"index beyond NNODE", {{1}, {6, 0, 0, 0}}, 1, true},
      {"index 0", {{1}, {0, bits(1), 0, 0}}, 1, true},
      {"huge index", {{1}, {1 << 30, bits(1), 0, 0}}, 1, true},
      {"velocity-layout record", {{1}, {2, 1, 1, 1, 1, 1, 1}}, 1, true},
      {"short record", {{1}, {2, 1}}, 1, true},
      {"end of file", {{1}, {2, bits(1), 0, 0}}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unit_rewind(LUNAUX);
    for (const auto& r : c.records) unit_write(LUNAUX, r.data(), r.size() * 4);
    unit_rewind(LUNAUX);
    clear_kernel_msg_log();
    RDVECSET(RECBUF, c.count, kind, LUNAUX, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(kernel_msg_shown(100002), c.message);
  }
  // The entries read before the end of the file are kept.
  EXPECT_EQ(RECBUF[2][0], 1);
}

class LoadSets : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    for (int i = 1; i <= 5; ++i) add_test_node(i, float(i), 0, 0);
    NPART = 1;
    PARTON[1] = 1;
    for (int e = 1; e <= 3; ++e) add_test_elem(e, e == 2 ? ELT_BEAM : ELT_SHELL, 1, {1, 2, 3});
    NLOADSET = 0;
    MAXLOADSETID = 0;
  }

  // A new nodal force set with the given ID: one pass per selection.
  void new_force_set(int& current, int id, const std::vector<std::vector<int>>& passes) {
    std::vector<ScriptedValues> values = {{1, {id}, {}}};
    for (std::size_t p = 0; p < passes.size(); ++p)
      values.push_back({1, {int(p) + 1, 10}, {float(p) + 1.5f}});
    script_value_answers(values);
    script_selections(passes);
    LOADSETCMD(2, current);
    clear_scripts();
    kvtest::clear_value_answers();
  }

  // The entries of set s as read from the load-set file.
  std::vector<std::pair<int, float>> stored(int s) {
    unit_rewind(LUNLOD);
    std::vector<std::pair<int, float>> out;
    for (int i = 1; i <= s; ++i) {
      int kind = 0, st = 0;
      RDVECSET(RECBUF, LOADSETCNT[i], kind, LUNLOD, st);
      if (i < s) continue;
      if (st != 1) return out;
      int rows = kind == 1 ? NNODE : NELEM;
      for (int r = 1; r <= rows; ++r)
        if (RECBUF[r][0] != 0) out.push_back({r, RECBUF[r][0]});
    }
    return out;
  }
};

TEST_F(LoadSets, NewSetsCountEachEntryOnceAndKeepTheFileInTableOrder) {
  int current = 0;
  // Node 4 assigned in both passes: stored once, the second triple wins.
  new_force_set(current, 7, {{4, 2}, {4}});
  ASSERT_EQ(NLOADSET, 1);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(LOADSETID[1], 7);
  EXPECT_EQ(LOADSETAUX[1], 1);
  EXPECT_EQ(LOADSETCNT[1], 2);
  EXPECT_EQ(MAXLOADSETID, 7);
  EXPECT_EQ(stored(1), (std::vector<std::pair<int, float>>{{2, 1.0f}, {4, 2.0f}}));

  // An element pressure set: only shells take a pressure.
  script_value_answers({{1, {9}, {}}, {1, {5}, {1.0f, 0.0f}}});
  script_selections({{1, 2, 3}});
  LOADSETCMD(22, current);
  ASSERT_EQ(NLOADSET, 2);
  EXPECT_EQ(LOADSETAUX[2], 2);
  EXPECT_EQ(LOADSETCNT[2], 2);
  EXPECT_EQ(stored(2), (std::vector<std::pair<int, float>>{{1, 5.0f}, {3, 5.0f}}));

  // A set number in use is refused and asked again.
  clear_kernel_msg_log();
  script_value_answers({{1, {7}, {}}, {1, {-3}, {}}, {1, {12}, {}}, {1, {1, 4}, {1.0f}}});
  script_selections({{5}});
  LOADSETCMD(2, current);
  EXPECT_TRUE(kernel_msg_shown(101901));
  EXPECT_TRUE(kernel_msg_shown(101385));
  ASSERT_EQ(NLOADSET, 3);
  EXPECT_EQ(LOADSETID[3], 12);

  // Deleting the middle set keeps the others in order, in the table and
  // in the file.
  current = 2;
  script_yes_no_answers({1});
  LOADSETCMD(6, current);
  EXPECT_EQ(current, 0);
  ASSERT_EQ(NLOADSET, 2);
  EXPECT_EQ(LOADSETID[1], 7);
  EXPECT_EQ(LOADSETID[2], 12);
  EXPECT_EQ(MAXLOADSETID, 12);
  EXPECT_EQ(stored(1), (std::vector<std::pair<int, float>>{{2, 1.0f}, {4, 2.0f}}));
  EXPECT_EQ(stored(2), (std::vector<std::pair<int, float>>{{5, 1.0f}}));
}

TEST_F(LoadSets, RemovingEntriesLowersTheCountAndAnEmptySetStays) {
  int current = 0;
  new_force_set(current, 3, {{1, 2, 3}});
  ASSERT_EQ(LOADSETCNT[1], 3);
  script_selections({{2, 5}});  // node 5 is not in the set
  LOADSETCMD(11, current);
  EXPECT_EQ(LOADSETCNT[1], 2);
  EXPECT_EQ(stored(1), (std::vector<std::pair<int, float>>{{1, 1.0f}, {3, 1.0f}}));

  clear_kernel_msg_log();
  script_selections({{4}});
  LOADSETCMD(11, current);
  EXPECT_TRUE(kernel_msg_shown(101911));

  script_selections({{1, 3}});
  LOADSETCMD(11, current);
  EXPECT_EQ(NLOADSET, 1);
  EXPECT_EQ(LOADSETCNT[1], 0);
  clear_kernel_msg_log();
  LOADSETCMD(3, current);
  EXPECT_TRUE(kernel_msg_shown(101895));
}

TEST_F(LoadSets, ASetWithoutAssignmentIsDroppedAndDeletingTheLastResetsTheId) {
  int current = 0;
  new_force_set(current, 4, {{1}});
  new_force_set(current, 9, {});  // cancelled at the first dialog
  EXPECT_EQ(NLOADSET, 1);
  EXPECT_EQ(MAXLOADSETID, 8);  // one below, not back to 4
  current = 1;
  script_yes_no_answers({1});
  LOADSETCMD(6, current);
  EXPECT_EQ(NLOADSET, 0);
  EXPECT_EQ(MAXLOADSETID, 0);
  clear_kernel_msg_log();
  LOADSETCMD(3, current);
  EXPECT_TRUE(kernel_msg_shown(101896));
}

TEST_F(LoadSets, AFailedWriteIsReportedAndTheSetIsNotPretendedToBeStored) {
  // No file may grow: every record written fails when it reaches the disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  rlimit none = limit;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  int current = 0;
  new_force_set(current, 5, {{1, 2}});
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_TRUE(kernel_msg_shown(129003));
  EXPECT_EQ(LOADSETWRFAIL, 1);
  EXPECT_EQ(NLOADSET, 0);
  EXPECT_EQ(current, 0);
}

TEST_F(LoadSets, TheTableHoldsAtMostTwentySets) {
  int current = 0;
  for (int s = 1; s <= 21; ++s) new_force_set(current, s, {{1}});
  EXPECT_EQ(NLOADSET, 20);
  EXPECT_TRUE(kernel_msg_shown(129004));
}

TEST_F(LoadSets, SymbolsHaveTheirPixelSizes) {
  // 2 model units per pixel.
  VIEWWIN[0] = 0;
  VIEWWIN[1] = 1000;
  VIEWPIX[0] = 500;
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  DISPOPT[9] = DISPOPT[10] = 1;
  clear_captured_lines();
  set_draw_capture(true);

  // While defining: a 56-pixel arrow that ends at the node.
  int current = 0;
  new_force_set(current, 1, {{2}});
  ASSERT_FALSE(captured_lines().empty());
  const CapturedLine& def = captured_lines().front();
  ASSERT_EQ(def.xyz.size(), 15u);
  EXPECT_FLOAT_EQ(def.xyz[0], NODXYZ[2][0] - 112.0f);  // tail, along global x
  EXPECT_FLOAT_EQ(def.xyz[3], NODXYZ[2][0]);          // the node
  EXPECT_FLOAT_EQ(def.xyz[12], NODXYZ[2][0]);

  // Shown: a 75-pixel arrow that ends at the node; a node with status 10
  // and an entry without load curve get no symbol.
  NODEID[3] = NODEID[3] / 100 * 100 + 10;
  RECBUF[3][0] = 1;
  RECBUF[3][1] = 1;
  RECBUF[4][0] = 1;
  clear_captured_lines();
  DRAWLOADSET(3, 1);
  ASSERT_EQ(captured_lines().size(), 1u);
  const CapturedLine& shown = captured_lines().front();
  EXPECT_FLOAT_EQ(shown.xyz[0], NODXYZ[2][0] - 150.0f);  // tail
  EXPECT_FLOAT_EQ(shown.xyz[9], NODXYZ[2][0]);           // tip at the node

  // A pressure arrow of 40 pixels along the normal, ending at the centroid.
  std::memset(RECBUF, 0, sizeof(float) * 3 * 10);
  NODXYZ[1][0] = 0, NODXYZ[1][1] = 0, NODXYZ[1][2] = 0;
  NODXYZ[2][0] = 3, NODXYZ[2][1] = 0, NODXYZ[2][2] = 0;
  NODXYZ[3][0] = 0, NODXYZ[3][1] = 3, NODXYZ[3][2] = 0;
  RECBUF[1][0] = 7;
  clear_captured_lines();
  DRAWLOADSET(1, 2);
  ASSERT_EQ(captured_lines().size(), 1u);
  const CapturedLine& arrow = captured_lines().front();
  EXPECT_FLOAT_EQ(arrow.xyz[0], 1.0f);
  EXPECT_FLOAT_EQ(arrow.xyz[1], 1.0f);
  EXPECT_FLOAT_EQ(std::fabs(arrow.xyz[2]), 80.0f);
  EXPECT_FLOAT_EQ(arrow.xyz[11], 0.0f);
  set_draw_capture(false);
}

}  // namespace
