// Model repair after loading, and the scratch-file names and file utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/resources.h"
#include "app/startup.h"
#include "db_format_fixture.h"
#include "kvtest.h"
#include "model/db_repair.h"
#include "model/db_tables.h"
#include "model/scratch_names.h"

namespace {

class DbRepair : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    open_msg_catalogue();
    MAXPIDKEEP = 0;
    NLCS = 0;
  }
};

TEST_F(DbRepair, EmptyModelHasNoLargestIds) {
  MAXNID = 7;
  MAXEID = 9;
  EXPECT_EQ(repair_model_after_load(), 1);
  EXPECT_EQ(MAXNID, 0);
  EXPECT_EQ(MAXEID, 0);
}

TEST_F(DbRepair, PartIdsBecomeValid) {
  dbtest::build_model();
  add_part("THIRD");
  PARTID[1] = 5;
  PARTID[2] = 0;
  PARTID[3] = -3;
  repair_model_after_load();
  EXPECT_EQ(PARTID[1], 5);
  EXPECT_EQ(PARTID[2], 6);
  EXPECT_EQ(PARTID[3], 7);
  EXPECT_EQ(MAXPID, 7);

  MAXPIDKEEP = 40;
  repair_model_after_load();
  EXPECT_EQ(MAXPID, 40) << "the kept maximum wins";
}

TEST_F(DbRepair, EveryBadElementIsReportedAndDeleted) {
  dbtest::build_model();
  ASSERT_EQ(NELEM, 5);
  // Element 1 has no nodes, element 3 a third node index 0, element 4 a
  // node past the table: all are deleted, also those after element 1.
  SETELCODE(ELCODE[1], ELT_SHELL, 1, 0, 0, 0, 0);
  ELEMREC[3][2 + 2] = 0;
  ELEMREC[4][2 + 1] = NNODE + 1;
  const int id3 = ELEMREC[3][0];
  const int kept_nodes[4] = {ELEMREC[3][2], ELEMREC[3][3], ELEMREC[3][4], ELEMREC[3][5]};
  EXPECT_EQ(repair_model_after_load(), 0);
  EXPECT_EQ(ELEMREC[1][0], 0);
  EXPECT_EQ(ELEMREC[3][0], 0);
  EXPECT_EQ(ELEMREC[4][0], 0);
  EXPECT_GT(ELEMREC[2][0], 0);
  EXPECT_GT(ELEMREC[5][0], 0);
  EXPECT_EQ(ELNNODE(ELCODE[3]), 0) << "its code is cleared";
  EXPECT_EQ(0, std::memcmp(kept_nodes, &ELEMREC[3][2], sizeof kept_nodes)) << "its nodes stay";
  EXPECT_TRUE(dbtest::msg_shown(100036));
  // Reported once, with its ID and part name.
  int reports = 0;
  const std::string expected = std::to_string(id3) + " of part BLANK";
  for (const std::string& line : dbtest::shown_lines()) reports += line.find(expected) != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(DbRepair, CoordinateSystemElementsBecomeLocalSystems) {
  dbtest::build_model();
  for (int e : {2, 5}) {
    SETELCODE(ELCODE[e], ELT_CSYS, 1, 8, 0, 0, 0);
    ELEMREC[e][2] = e == 2 ? 4 : 6;  // origin node
    for (int k = 3; k <= 8; ++k) ELEMREC[e][2 + k - 1] = 100 * k;
  }
  EXPECT_EQ(repair_model_after_load(), 1);
  EXPECT_EQ(NLCS, 2);
  EXPECT_EQ(NELEM, 3) << "the two elements are removed";
  EXPECT_EQ(LCSROWI[0][1], IDIV100(NODEID[4]));
  EXPECT_EQ(NODLCS[4], 1) << "the node names its system by index";
  EXPECT_EQ(NODLCS[6], 2);
  EXPECT_EQ(LCSROWI[2][1], 0) << "a rectangular system";
  EXPECT_FLOAT_EQ(LCSROWV[1][1][0], NODXYZ[4][0] + 3.0f);
  EXPECT_FLOAT_EQ(LCSROWV[2][2][2], NODXYZ[6][2] + 8.0f);
  EXPECT_TRUE(dbtest::msg_shown(100088));
}

// ---------------------------------------------------------------------------

TEST(ScratchNames, FollowTheDatabaseName) {
  struct Case {
    const char* db;
    const char* name;
    int out_length;
    const char* expected;
  } cases[] = {
      {"D:\\jobs\\door.kv", "kestrova.adp", 64, "door.adp"},
      {"D:\\jobs\\door.kv", "tmp\\kestrova.lin", 64, "tmp\\door.lin"},
      {"D:\\jobs\\door.kv", "kestrova.adp_temp", 64, "door.adp_temp"},
      {"", "kestrova.adp", 64, "Utitled.adp"},
      {"C:\\a\\b.c.kv", "kestrova.ssn", 64, "b.c.ssn"},
      {"/w/door.kv", "/tmp/run/kestrova.adp", 10, "door.adp"},  // folder dropped
      {"/w/door.kv", "/tmp/run/kestrova.adp", 5, "    "},       // nothing fits: blank
  };
  for (const Case& c : cases) {
    std::snprintf(DBPATH, sizeof DBPATH, "%s", c.db);
    char out[80];
    std::memset(out, 'x', sizeof out);
    make_scratch_name(c.name, static_cast<int>(std::strlen(c.name)), out, c.out_length);
    EXPECT_STREQ(out, c.expected) << c.name << " in " << c.out_length;
    EXPECT_EQ(out[c.out_length - 1], 0);
  }
  for (int bad : {0, 1025}) {
    char out[16];
    std::memset(out, 'x', sizeof out);
    make_scratch_name("kestrova.adp", bad, out, 16);
    EXPECT_EQ(out[0], 'x') << "untouched for a name length of " << bad;
  }
  std::snprintf(DBPATH, sizeof DBPATH, "/data/press/door.kv");
  char out[64];
  make_db_dir_scratch_name("kestrova.ssn", 12, out, 64);
  EXPECT_STREQ(out, "/data/press/door.ssn");
}

TEST(ScratchNames, PathPartsAndTrimmedLength) {
  char out[32];
  path_file_part("C:\\x\\model.kv      ", 20, out, 32);
  EXPECT_STREQ(out, "model.kv");
  path_file_part("model.kv", 8, out, 32);
  EXPECT_STREQ(out, "model.kv");
  path_dir_part("  /data/press/door.kv", 21, out, 32);
  EXPECT_STREQ(out, "/data/press");
  EXPECT_EQ(trimmed_len("ABC  ", 5), 3);
  EXPECT_EQ(trimmed_len("AB\rmore", 7), 2);
  EXPECT_EQ(trimmed_len("     ", 5), 0);
  char text[] = "door1";
  upper_case_str(text, 5);
  EXPECT_STREQ(text, "DOOR1");
}

TEST(ScratchNames, UniquePartNames) {
  dbtest::fresh_model();
  add_part("BLANK001");
  char name[9] = "BLANK001";
  make_unique_part_name(name, 8);
  EXPECT_EQ(std::string(name, 8), "BLANK000");
  add_part("BLANK000");
  std::memcpy(name, "BLANK001", 8);
  make_unique_part_name(name, 8);
  EXPECT_EQ(std::string(name, 8), "BLANK002");
}

TEST(ScratchNames, FilesAreMovedOnlyWhenTheCopyIsComplete) {
  std::string src = kvtest::work_dir() + "/a.tmp";
  kvtest::write_file(src, "payload");
  std::string target = kvtest::work_dir() + "/missing/b.tmp";
  move_file(src.c_str(), static_cast<int>(src.size()), target.c_str(), static_cast<int>(target.size()));
  EXPECT_TRUE(kvtest::file_exists(src)) << "the source is kept";
  std::string ok = kvtest::work_dir() + "/b.tmp";
  move_file(src.c_str(), static_cast<int>(src.size()), ok.c_str(), static_cast<int>(ok.size()));
  EXPECT_FALSE(kvtest::file_exists(src));
  EXPECT_EQ(kvtest::read_file(ok), "payload");
  EXPECT_EQ(test_dir_writable(kvtest::work_dir().c_str()), 0);
  EXPECT_EQ(test_dir_writable((kvtest::work_dir() + "/missing").c_str()), -1);
}

TEST(ScratchNames, UntitledDatabaseCheckKeepsSavedModels) {
  dbtest::fresh_model();
  std::string named = kvtest::work_dir() + "/door.kv";
  kvtest::write_file(named, "x");
  std::snprintf(DBPATH, sizeof DBPATH, "%s", named.c_str());
  EXPECT_EQ(check_untitled_db(), 2);
  EXPECT_TRUE(kvtest::file_exists(named));

  // An untitled leftover that holds no model goes; a saved model stays.
  std::string untitled = kvtest::work_dir() + "/Untitled3.kv";
  kvtest::write_file(untitled, "not a model");
  std::snprintf(DBPATH, sizeof DBPATH, "%s", untitled.c_str());
  EXPECT_EQ(check_untitled_db(), 0);
  EXPECT_FALSE(kvtest::file_exists(untitled));
  std::string saved = std::string("\x0a\0\0\0VERSION 56\x0a\0\0\0\x18\0\0\0", 22) +
                      "Jan  5, 2026 at  9: 5: 3" + std::string("\x18\0\0\0", 4);
  kvtest::write_file(untitled, saved);
  EXPECT_EQ(check_untitled_db(), 0);
  EXPECT_TRUE(kvtest::file_exists(untitled));
  dbtest::build_model();
  EXPECT_EQ(check_untitled_db(), 1);
}

}  // namespace
