#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/startup.h"
#include "kvtest.h"
#include "model/id_lookup.h"
#include "model/kernel_units.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

class IdLookups : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NELEM = NNODE = MAXEID = MAXNID = 0;
    DBPATH[0] = 0;
    STOREMSG = 0;
  }
  void TearDown() override {
    free_id_lookups();
    close_id_map(1, true);
    close_id_map(2, true);
  }
  // Elements with the given ID words (0 = deleted slot).
  static void elems(const std::vector<int>& ids) {
    NELEM = int(ids.size());
    for (int i = 1; i <= NELEM; ++i) ELEMREC[i][0] = ids[std::size_t(i - 1)];
  }
  static void nodes(const std::vector<int>& ids) {
    NNODE = int(ids.size());
    for (int i = 1; i <= NNODE; ++i) NODEID[i] = ids[std::size_t(i - 1)] * 100 + 1;
  }
};

TEST_F(IdLookups, FindsEveryIdAndMissesTheRest) {
  // Unsorted IDs with gaps, a deleted slot (its former ID 77 is gone) and a
  // negative ID word.
  elems({40, 10, 0, 30, 20, -5, 1000000});
  build_elem_id_lookup();
  const int ids[] = {40, 10, 30, 20, 1000000};
  const int idx[] = {1, 2, 4, 5, 7};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(find_elem_index_by_id(ids[k]), idx[k]) << ids[k];
  // Below the smallest, above the largest, between, deleted, 0, negative.
  for (int miss : {9, 1000001, 25, 77, 0, -5, 2147483647})
    EXPECT_EQ(find_elem_index_by_id(miss), -1) << miss;
  int out = 0;
  find_elem_index_by_id2(30, out);
  EXPECT_EQ(out, 4);
  find_elem_index_by_id2(31, out);
  EXPECT_EQ(out, -1);
  const IdLookup* t = get_id_lookup(ELEMIDLK);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->count, 5);
  for (int k = 1; k < t->count; ++k) EXPECT_LE(t->pairs[k - 1].id, t->pairs[k].id);
  // Free pairs are all bits set.
  for (int k = t->count; k < t->capacity; ++k) {
    EXPECT_EQ(t->pairs[k].index, -1);
    EXPECT_EQ(t->pairs[k].id, -1);
  }
}

TEST_F(IdLookups, DuplicateIdsGiveOneOfTheirIndices) {
  elems({5, 7, 5, 9, 5});
  build_elem_id_lookup();
  int got = find_elem_index_by_id(5);
  EXPECT_TRUE(got == 1 || got == 3 || got == 5) << got;
  EXPECT_EQ(find_elem_index_by_id(7), 2);
  EXPECT_EQ(find_elem_index_by_id(9), 4);
  EXPECT_EQ(find_elem_index_by_id(6), -1);
}

TEST_F(IdLookups, SingleEntryAndEmptyTables) {
  // Nothing built: every search misses.
  EXPECT_EQ(find_elem_index_by_id(1), -1);
  EXPECT_EQ(find_node_index_by_id(1), -1);
  build_elem_id_lookup();  // NELEM 0: no table
  EXPECT_EQ(ELEMIDLK, -1);
  // Only deleted elements: a table with no pairs.
  elems({0, 0});
  build_elem_id_lookup();
  EXPECT_NE(ELEMIDLK, -1);
  EXPECT_EQ(find_elem_index_by_id(1), -1);
  elems({42});
  build_elem_id_lookup();
  EXPECT_EQ(find_elem_index_by_id(42), 1);
  EXPECT_EQ(find_elem_index_by_id(41), -1);
  EXPECT_EQ(find_elem_index_by_id(43), -1);
}

TEST_F(IdLookups, NodeAndElementTablesStayApartAndFreeingEmptiesBoth) {
  elems({100, 200, 300});
  nodes({300, 100, 0, 200});
  build_elem_id_lookup();
  build_node_id_lookup();
  EXPECT_NE(ELEMIDLK, NODEIDLK);
  EXPECT_EQ(find_elem_index_by_id(300), 3);
  EXPECT_EQ(find_node_index_by_id(300), 1);
  EXPECT_EQ(find_node_index_by_id(200), 4);
  EXPECT_EQ(find_elem_index_by_id(100), 1);
  EXPECT_EQ(find_node_index_by_id(100), 2);

  free_id_lookups();
  EXPECT_EQ(id_lookup_registry_count(), 0);
  EXPECT_EQ(find_elem_index_by_id(100), -1);
  EXPECT_EQ(find_node_index_by_id(100), -1);
  // The next build makes the tables anew.
  build_node_id_lookup();
  EXPECT_EQ(find_node_index_by_id(200), 4);
  EXPECT_EQ(find_elem_index_by_id(100), -1);
}

TEST_F(IdLookups, RebuildFollowsTheStoreAndGrowsGeometrically) {
  const int n = 100000;
  NELEM = n;
  for (int i = 1; i <= n; ++i) ELEMREC[i][0] = n + 1 - i;  // descending IDs
  build_elem_id_lookup();
  const int handle = ELEMIDLK;
  EXPECT_EQ(get_id_lookup(handle)->capacity, n);
  // A rebuild through the existing handle starts at 50 pairs and must not
  // grow by 50 at a time: it ends at most at twice the need.
  mark_elem_deleted(10);  // ID n - 9 gone
  build_elem_id_lookup();
  EXPECT_EQ(ELEMIDLK, handle);
  EXPECT_EQ(id_lookup_registry_count(), 1);
  const IdLookup* t = get_id_lookup(handle);
  EXPECT_EQ(t->count, n - 1);
  EXPECT_GE(t->capacity, n - 1);
  EXPECT_LT(t->capacity, 2 * n);
  EXPECT_EQ(find_elem_index_by_id(n - 9), -1);
  for (int id : {1, 2, n / 2, n - 8, n}) EXPECT_EQ(find_elem_index_by_id(id), n + 1 - id) << id;
}

TEST_F(IdLookups, MakeIdLookupCreatesAndResets) {
  int h = -1;
  make_id_lookup(h, 0);
  ASSERT_EQ(h, 0);
  EXPECT_EQ(get_id_lookup(h)->capacity, 50);
  int h2 = 7;  // names no table: a new entry
  make_id_lookup(h2, 1000);
  ASSERT_EQ(h2, 1);
  EXPECT_EQ(get_id_lookup(h2)->capacity, 1000);
  make_id_lookup(h2, 1000);  // reset
  EXPECT_EQ(h2, 1);
  EXPECT_EQ(get_id_lookup(h2)->capacity, 50);
  EXPECT_EQ(get_id_lookup(h2)->count, 0);
  make_id_lookup(h2, 10);
  EXPECT_EQ(get_id_lookup(h2)->capacity, 10);
  EXPECT_EQ(id_lookup_registry_count(), 2);
}

TEST_F(IdLookups, SortIdPairsSortsTheGivenRangeOnly) {
  std::vector<IdPair> p = {{1, 9}, {2, 5}, {3, 7}, {4, 5}, {5, 1}, {6, 0}};
  sort_id_pairs(p.data(), 1, 4);
  EXPECT_EQ(p[0].id, 9);
  EXPECT_EQ(p[1].id, 1);
  EXPECT_EQ(p[2].id, 5);
  EXPECT_EQ(p[3].id, 5);
  EXPECT_EQ(p[4].id, 7);
  EXPECT_EQ(p[5].id, 0);
  EXPECT_EQ(p[1].index, 5);
  EXPECT_EQ(p[4].index, 3);
  sort_id_pairs(p.data(), 3, 3);  // one pair, and an empty range: no change
  sort_id_pairs(p.data(), 4, 2);
  EXPECT_EQ(p[4].id, 7);
}

// ---------------------------------------------------------------------------
// Direct-access ID maps.

TEST_F(IdLookups, IdMapFilesRoundTripWithRecordNumberAsId) {
  elems({3, 1, 0, 2, 7, 7});
  nodes({5, 1000, 4});
  int st = -9, count = 0;
  open_id_map(2, st);
  ASSERT_EQ(st, 0);
  open_id_map(1, st);
  ASSERT_EQ(st, 0);
  const std::string ine = unit_path(LUNINE), inn = unit_path(LUNINN);
  EXPECT_EQ(ine, "Utitled.ine");  // named after the (missing) database
  EXPECT_EQ(inn, "Utitled.inn");

  write_id_map(2, count, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(count, 5);
  write_id_map(1, count, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(count, 3);
  unit_flush(LUNINE);

  // The element file on disk: one 4-byte word per record, record r = ID r.
  std::string data = kvtest::read_file(kvtest::work_dir() + "/" + ine);
  ASSERT_EQ(data.size(), 7u * 4u);
  std::vector<std::int32_t> words(7);
  std::memcpy(words.data(), data.data(), data.size());
  EXPECT_EQ(words, (std::vector<std::int32_t>{2, 4, 1, 0, 0, 0, 6}));  // duplicate 7: later wins

  EXPECT_EQ(find_index_in_id_map(2, 3), 1);
  EXPECT_EQ(find_index_in_id_map(2, 7), 6);
  EXPECT_EQ(find_index_in_id_map(2, 5), -1);   // hole
  EXPECT_EQ(find_index_in_id_map(2, 8), -1);   // beyond the end
  EXPECT_EQ(find_index_in_id_map(2, 0), -1);
  EXPECT_EQ(find_index_in_id_map(1, 1000), 2);
  EXPECT_EQ(find_index_in_id_map(1, 999), -1);

  // Closed and reopened, the records are still there; a rewrite after a
  // change of the store leaves no stale records.
  close_id_map(2, false);
  EXPECT_EQ(find_index_in_id_map(2, 3), -1);
  open_id_map(2, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(find_index_in_id_map(2, 2), 4);
  elems({1});
  write_id_map(2, count, st);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(find_index_in_id_map(2, 1), 1);
  EXPECT_EQ(find_index_in_id_map(2, 2), -1);

  close_id_map(2, true);
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/" + ine));
}

TEST_F(IdLookups, IdMapHandlesTheLargestIdsAsSparseRecords) {
  int st = -9;
  open_id_map(2, st);
  ASSERT_EQ(st, 0);
  write_id_map_record(LUNINE, 2147483647, 12, st);
  EXPECT_EQ(st, 0);
  int index = 0;
  read_id_map_record(LUNINE, 2147483647, index, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(index, 12);
  read_id_map_record(LUNINE, 1, index, st);
  EXPECT_EQ(index, 0);
  // Bad requests are refused without a change.
  write_id_map_record(LUNINE, 0, 5, st);
  EXPECT_EQ(st, -1);
  write_id_map_record(LUNINE, -3, 5, st);
  EXPECT_EQ(st, -1);
  write_id_map_record(LUNWRK, 5, 5, st);  // unit not open
  EXPECT_EQ(st, -1);
  int count = 0;
  close_id_map(1, false);
  write_id_map(1, count, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(count, 0);
}

TEST_F(IdLookups, IdMapThatCannotBeOpenedIsReported) {
  // A folder stands where the map file of door.kv would go.
  std::snprintf(DBPATH, sizeof DBPATH, "%s/door.kv", kvtest::work_dir().c_str());
  ASSERT_EQ(mkdir((kvtest::work_dir() + "/door.inn").c_str(), 0755), 0);
  int st = 0;
  open_id_map(1, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(STOREMSG, 109401);
  EXPECT_FALSE(unit_is_open(LUNINN));
}

}  // namespace
