// The part-role sets in the die-face block of the database file: section
// 6000 laid out by hand (both byte orders) read into the sets and written
// back byte for byte; a model with Die, Binder and flange parts saved and
// opened again, also after a part before them was deleted (the file walked
// by the format checker, which also turns it into the other byte order); an undo snapshot
// of the block bringing changed sets back; the empty form of older files;
// a damaged section refused with a message while the rest is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/command_standins.h"
#include "base/messages.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/dieface_block.h"
#include "geometry/sym_plane.h"
#include "model/db_format.h"
#include "model/part_neighbours.h"
#include "model/parts.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"
#include "support/kvtest.h"
#include "tests/geometry/dieface_block_fixture.h"
#include "tests/model/db_format_fixture.h"

namespace {

constexpr int MSG_SETS_DAMAGED = 104901;

std::vector<int> g_msgs;
void keep_msg(int n, const char*) { g_msgs.push_back(n); }

using dfeblock::file_bytes;
using dfeblock::read_block;
using dfeblock::reversed_words;
using dfeblock::word;

std::string real(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string words(std::initializer_list<int> v) {
  std::string s;
  for (int w : v) s += word(w);
  return s;
}

// The empty block body with `sets` as the payload of section 6000.
std::string body_with(const std::string& sets) {
  std::size_t n = 0;
  const char* empty = empty_dieface_block_body(n);
  std::string body(empty, n);
  // Title, version 8, tag 6000, length 120, then the 120 bytes.
  EXPECT_EQ(body.substr(22, 8), words({6000, 120}));
  return body.substr(0, 26) + word(int(sets.size())) + sets + body.substr(30 + 120);
}

std::string block(const std::string& body) { return word(68) + word(int(body.size())) + body; }

// The block in the other machine's byte order (the title as it stands).
std::string foreign(const std::string& body) {
  return reversed_words(words({68, int(body.size())})) + body.substr(0, 18) + reversed_words(body.substr(18));
}

std::string written_block() {
  FILE* fp = std::tmpfile();
  DbFile w = db_writer(fp);
  EXPECT_EQ(write_dieface_block(w), 1);
  const std::string s = file_bytes(fp);
  std::fclose(fp);
  return s;
}

std::vector<int> die() {
  std::vector<int> v;
  for (int i = 0; i < count_dfe_die_parts(); ++i) v.push_back(get_dfe_die_part_at(i));
  return v;
}
std::vector<int> binder() {
  std::vector<int> v;
  for (int i = 0; i < count_dfe_binder_parts(); ++i) v.push_back(get_dfe_binder_part_at(i));
  return v;
}
std::vector<int> flange() {
  std::vector<int> v;
  for (int i = 0; i < count_dfe_flange_parts(); ++i) v.push_back(get_dfe_flange_part_at(i));
  return v;
}

class DfeSetsBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    init_temp_files();
    clear_dfe_part_sets();
    free_sym_plane();
    g_msgs.clear();
    MSGSVC.print_msg = keep_msg;
    install_dieface_block();
    for (const char* name : {"P1", "P2", "P3", "P4", "P5"}) add_part(name);
  }
  void TearDown() override {
    clear_dfe_part_sets();
    free_sym_plane();
    reset_db_block_hooks();
    remove_temp_files();
  }
  int serial(int a) { return get_part_serial(a); }
};

TEST_F(DfeSetsBlock, HandLaidSetsReadInBothByteOrdersAndWriteBackTheSameBytes) {
  // DIE P3 P1, BINDER P2, PROFILE P5, flange P4; a frame turned about z;
  // a die-preparation state of kind 6 with two values; no flange-on-binder.
  const std::string frame = word(1) + real(1) + real(2) + real(3) + real(0) + real(1) + real(0) + real(-1) +
                            real(0) + real(0) + real(0) + real(0) + real(1);
  const std::string sets = words({5, 2, serial(3), serial(1), 1, serial(2), 0, 1, serial(5), 0, 1, serial(4), 52}) +
                           frame + words({28 + 8, 2, 6, 0, 0, 1, 1, -1}) + real(0.5f) + real(-2.25f) + word(0);
  ASSERT_EQ(sets.size(), std::size_t(92 + 4 * 5 + 36));
  const std::string body = body_with(sets);
  for (int swap : {0, 1}) {
    clear_dfe_part_sets();
    set_dfe_die_part(5);
    int result = 0;
    EXPECT_EQ(read_block(swap ? foreign(body) : block(body), swap, result), 4242) << "swap " << swap;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(die(), (std::vector<int>{3, 1})) << "swap " << swap;
    EXPECT_EQ(binder(), std::vector<int>{2});
    EXPECT_EQ(flange(), std::vector<int>{4});
    int profile[PART_SLOTS + 1];
    ASSERT_EQ(get_dfe_profile_parts(profile), 1);
    EXPECT_EQ(profile[0], 5);
    EXPECT_TRUE(g_msgs.empty()) << "nothing is lost";
    // Frame and die-preparation state are kept: the block is written back
    // as it was read.
    EXPECT_EQ(written_block(), block(body)) << "swap " << swap;
  }
}

TEST_F(DfeSetsBlock, OlderSetBlocksAndTheEmptyFormRead) {
  struct Case {
    const char* what;
    std::string sets;
    std::vector<int> die, flange;
  };
  const std::vector<Case> cases = {
      {"version 1: DIE, BINDER, ADDENDUM only", words({1, 1, serial(2), 0, 0}), {2}, {}},
      {"version 3: no die-preparation state", words({3, 0, 0, 0, 0, 0, 1, serial(4), 0}), {}, {4}},
      {"version 5, frame and state absent", words({5, 1, serial(1), 0, 0, 0, 0, 0, 0}), {1}, {}},
      {"a serial in two sets stands in the first", words({3, 1, serial(4), 0, 0, 0, 0, 1, serial(4), 0}), {4}, {}},
      {"an empty section 6000", "", {}, {}},
  };
  for (const Case& c : cases) {
    set_dfe_binder_part(3);
    g_msgs.clear();
    int result = 0;
    EXPECT_EQ(read_block(block(body_with(c.sets)), 0, result), 4242) << c.what;
    EXPECT_EQ(die(), c.die) << c.what;
    EXPECT_EQ(flange(), c.flange) << c.what;
    EXPECT_TRUE(binder().empty()) << c.what << ": the sets are replaced";
    EXPECT_TRUE(g_msgs.empty()) << c.what;
  }
  // The block of a model without die-face data, as older files hold it.
  std::size_t n = 0;
  const char* empty = empty_dieface_block_body(n);
  set_dfe_die_part(1);
  int result = 0;
  EXPECT_EQ(read_block(block(std::string(empty, n)), 0, result), 4242);
  EXPECT_TRUE(die().empty());
  EXPECT_TRUE(g_msgs.empty());
  // And the writer lays that same block out while the sets are empty.
  EXPECT_EQ(written_block(), block(std::string(empty, n)));
}

TEST_F(DfeSetsBlock, DamagedSectionIsRefusedAndTheRestIsRead) {
  // The symmetry plane in the settings section of the same block.
  SymPlane r{};
  r.defined = 1, r.kind = 2, r.p2[0] = 100;
  SYMPLANE = static_cast<SymPlane*>(std::malloc(sizeof r));
  *SYMPLANE = r;
  set_dfe_die_part(2);
  set_dfe_flange_part(4);
  const std::string good = written_block();
  free_sym_plane();
  const std::string body = good.substr(8);
  ASSERT_EQ(body.substr(22, 8), words({6000, 120 + 8}));

  // DIE count 2 where one serial stands: the flange set and all after it
  // run past the section; the section is cut short after the DIE set.
  std::string miscounted = body;
  miscounted.replace(34, 4, word(2));
  std::string cut = body;
  cut.replace(26, 4, word(12));
  cut.erase(30 + 12, 128 - 12);
  for (const std::string& b : {miscounted, cut}) {
    set_dfe_binder_part(1);
    g_msgs.clear();
    int result = 0;
    EXPECT_EQ(read_block(block(b), 0, result), 4242);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_msgs, std::vector<int>{MSG_SETS_DAMAGED});
    EXPECT_TRUE(die().empty() && binder().empty() && flange().empty());
    ASSERT_NE(SYMPLANE, nullptr) << "the rest of the block is read";
    EXPECT_EQ(SYMPLANE->kind, 2);
    free_sym_plane();
  }
  // A section length that runs past the block: refused, and the file goes
  // on after the block.
  std::string past = body;
  past.replace(26, 4, word(4000));
  g_msgs.clear();
  int result = 0;
  EXPECT_EQ(read_block(block(past), 0, result), 4242);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(g_msgs, std::vector<int>{MSG_SETS_DAMAGED});
  EXPECT_TRUE(die().empty());
}

TEST_F(DfeSetsBlock, SetsFollowTheirPartsThroughASavedFileAndAnUndoSnapshot) {
  set_dfe_die_part(3);
  set_dfe_die_part(2);
  set_dfe_binder_part(4);
  set_dfe_flange_part(5);
  set_dfe_binder_part(1);
  delete_part_data(1, 8);  // P2..P5 become parts 1..4
  ASSERT_EQ(NPART, 4);
  ASSERT_EQ(std::string(PARTNAME[1], 2), "P2");
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/dfe_sets_block_" + std::to_string(::getpid()) + ".kv";
  ASSERT_EQ(save_db_file(path.c_str()), 1);
  EXPECT_EQ(binder(), std::vector<int>{3}) << "the deleted part's entry is dropped when saved";

  // The independent walker of the format checks the file and turns it into
  // the other byte order; both read back to the same sets.
  const std::string twin = path + ".be";
  const std::string checker = "python3 " + kvtest::source_dir() + "/scripts/check_kvdb.py ";
  const std::string out = kvtest::run_command(checker + path + " --big-endian " + twin);
  ASSERT_NE(out.find("OK"), std::string::npos) << out;
  for (const std::string& file : {path, twin}) {
    clear_dfe_part_sets();
    dbtest::fresh_model();
    g_msgs.clear();
    FILE* fp = std::fopen(file.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(load_db_file(fp), 1) << file;
    std::fclose(fp);
    ASSERT_EQ(NPART, 4);
    EXPECT_EQ(die(), (std::vector<int>{2, 1})) << file;
    EXPECT_EQ(binder(), std::vector<int>{3});
    EXPECT_EQ(flange(), std::vector<int>{4});
    for (int m : {MSG_SETS_DAMAGED, MSG_NOT_AVAILABLE})
      EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), m), 0) << m;
  }
  std::remove(path.c_str());
  std::remove(twin.c_str());

  // A snapshot of the parts and the die-face block, then the sets change:
  // reading the snapshot back brings them back.
  ASSERT_EQ(init_undo(), 0);
  FILE* snap = std::tmpfile();
  ASSERT_EQ(save_db_snapshot(snap, DBM_PARTS | DBM_DIEFACE), 1);
  set_dfe_binder_part(2);
  unset_dfe_flange_part(4);
  ASSERT_EQ(restore_db_snapshot(snap, DBM_PARTS | DBM_DIEFACE), 1);
  std::fclose(snap);
  close_undo();
  EXPECT_EQ(die(), (std::vector<int>{2, 1}));
  EXPECT_EQ(binder(), std::vector<int>{3});
  EXPECT_EQ(flange(), std::vector<int>{4});
}

}  // namespace
