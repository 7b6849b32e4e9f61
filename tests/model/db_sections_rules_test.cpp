// Reading rules of single sections: derived values, older layouts, tagged
// sections that are absent or unknown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "kvtest.h"
#include "model/db_sections.h"
#include "model/db_sections_profiles.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/kernel_units.h"
#include "model/store.h"

namespace {

using dbsec::wr_ints;

class DbSectionRules : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    set_unit_numbers();
    clear_db_tables();
    path_ = kvtest::work_dir() + "/rules.kv";
    fp_ = std::fopen(path_.c_str(), "w+b");
    ASSERT_NE(fp_, nullptr);
    w_ = db_writer(fp_);
  }
  void TearDown() override {
    if (fp_) std::fclose(fp_);
  }
  DbFile& reader() {
    std::fflush(fp_);
    std::rewind(fp_);
    r_ = db_reader(fp_);
    r_.version = 56;
    return r_;
  }
  std::string path_;
  FILE* fp_ = nullptr;
  DbFile w_, r_;
};

TEST_F(DbSectionRules, PartsGetSerialsFlagsAndSafeColours) {
  NPART = 3;
  CURPART = 0;
  const int ids[] = {5, 5, 9}, words[] = {11, 1, 0}, colours[] = {3, 40, 15};
  std::vector<unsigned char> rec(24 * 3 + 12, 0);
  int head[3] = {0, 3, 0};
  std::memcpy(rec.data(), head, 12);
  std::memcpy(rec.data() + 12, "blank   die     punch   ", 24);
  std::memcpy(rec.data() + 36, words, 12);
  std::memcpy(rec.data() + 48, colours, 12);
  std::memcpy(rec.data() + 60, ids, 12);
  db_write_rec(w_, rec.data(), rec.size());
  ASSERT_EQ(read_part_section(reader()), 1);
  EXPECT_EQ(PARTSER[1], 5);
  EXPECT_EQ(PARTSER[2], 10);  // same ID: the largest serial plus one
  EXPECT_EQ(PARTSER[3], 9);
  EXPECT_EQ(PSERCNT, 10);
  EXPECT_EQ(PARTON[1], 1);
  EXPECT_EQ(PARTDFEMARK[1], 1);
  EXPECT_EQ(PARTON[2], 1);
  EXPECT_EQ(PARTDFEMARK[2], 0);
  EXPECT_EQ(CURPART, 1);
  EXPECT_EQ(GATTR[2], 1);  // out of range: colour 1, message 100009
  EXPECT_EQ(dbsec::LASTMSG, 100009);
  EXPECT_EQ(std::string(PARTNAME[1], 8), "BLANK   ");
  // Written back: shown + 10 x flag.
  std::rewind(fp_);
  w_ = db_writer(fp_);
  ASSERT_EQ(write_part_section(w_), 1);
  std::fflush(fp_);
  const std::string data = kvtest::read_file(path_);
  int w1 = 0;
  std::memcpy(&w1, data.data() + 4 + 36, 4);
  EXPECT_EQ(w1, 11);
}

TEST_F(DbSectionRules, ContinuedElementsAreNumberedAndKindsChecked) {
  NPART = 1;
  std::memcpy(PARTNAME[1], "SHELLS  ", 8);
  NELEM = 4;
  for (int e = 1; e <= 3; ++e) {
    std::fill(ELEMREC[e], ELEMREC[e] + 10, 0);
    ELEMREC[e][0] = 7;
    ELEMREC[e][1] = 5;  // word 2 set: a continued node list
    SETELCODE(ELCODE[e], ELT_BEAM, 1, 2, 0, 0, 0);
  }
  std::fill(ELEMREC[4], ELEMREC[4] + 10, 0);
  ELEMREC[4][0] = 8;
  SETELCODE(ELCODE[4], ELT_SOLID, 1, 8, 0, 0, 0);
  ASSERT_EQ(write_elem_section(w_), 1);
  ASSERT_EQ(read_elem_section(reader()), 1);
  EXPECT_EQ(ELBYTE4(ELCODE[1]), 0);
  EXPECT_EQ(ELBYTE4(ELCODE[2]), 1);
  EXPECT_EQ(ELBYTE4(ELCODE[3]), 2);
  EXPECT_EQ(ELEMREC[3][1], 0);  // the last record of the run
  EXPECT_EQ(ELEMREC[2][1], 5);
  EXPECT_EQ(PARTR3[1], ELT_BEAM);
  EXPECT_EQ(dbsec::LASTMSG, 100035);
  EXPECT_STREQ(dbsec::LASTMSGARGS, "       8,SHELLS  ");
}

TEST_F(DbSectionRules, AdditionAbsentUnknownAndOldLayouts) {
  NLINE = 2;
  NPART = 1;
  // Absent: a record of another kind, nothing consumed.
  wr_ints(w_, {4});
  {
    DbFile& r = reader();
    EXPECT_EQ(read_db_addition(r), 0);
    EXPECT_EQ(db_tell(r), 0);
  }
  // Layout 7 is skipped by its count; layout 1 gives the settings.
  std::rewind(fp_);
  w_ = db_writer(fp_);
  db_write_rec(w_, "KESTROVA_ADDITION_007", 21);
  const std::string junk(36, 'x');
  db_write_rec(w_, junk.data(), junk.size());
  db_write_rec(w_, "KESTROVA_ADDITION_001", 21);
  int settings[40];
  for (int k = 0; k < 40; ++k) settings[k] = 3 * k;
  db_write_rec(w_, settings, sizeof settings);
  wr_ints(w_, {77});
  DbFile& r = reader();
  EXPECT_EQ(read_db_addition(r), 0);
  EXPECT_EQ(read_db_addition(r), 0);
  EXPECT_EQ(DBSETW[39], 117);
  int next = 0;
  ASSERT_EQ(dbsec::rd_words(r, &next, 1), 1);
  EXPECT_EQ(next, 77);
}

TEST_F(DbSectionRules, ProcessRecordOfThreeWordTail) {
  // A 4476-byte record: no tag, item 10 of three words; the fourth becomes
  // exp(x) - 1 of the third.
  std::vector<unsigned char> rec(4476, 0);
  const float x = 0.5f;
  std::memcpy(&rec[4476 - 4], &x, 4);
  const int role = 4;
  std::memcpy(&rec[0], &role, 4);
  db_write_rec(w_, rec.data(), rec.size());
  dbsec::wr_ints(w_, {0, 0});  // unit factors
  std::vector<unsigned char> tools(sizeof(ToolTable), 0);
  db_write_rec_count(w_, 12416, tools.data(), tools.size());
  std::vector<unsigned char> names(sizeof(ToolNames), ' ');
  db_write_rec(w_, names.data(), names.size());
  std::vector<int> analysis(1000, 0);
  db_write_rec(w_, analysis.data(), 4000);
  std::vector<float> lines(18, 0.0f);
  db_write_rec(w_, lines.data(), 72);
  db_write_rec(w_, lines.data(), 48);
  db_write_rec(w_, lines.data(), 12);
  ASSERT_EQ(read_aux_section(reader()), 1);
  EXPECT_EQ(PARTROLE[1], 4);
  float v = 0;
  std::memcpy(&v, &PROCW.w5b[3], 4);
  EXPECT_FLOAT_EQ(v, std::exp(0.5f) - 1.0f);
  int end = 0;
  EXPECT_LT(db_read_count(r_, end), 0) << "version 0: the section ends after the line flags";
}

TEST_F(DbSectionRules, NoProfileDataStoresTheFlagAlone) {
  PROFILE_TEXT.clear();
  EXPECT_EQ(write_profile_section(w_), -1);
  std::fflush(fp_);
  EXPECT_EQ(kvtest::read_file(path_).size(), 12u);
  EXPECT_EQ(read_profile_section(reader()), 0);
  EXPECT_TRUE(PROFILE_TEXT.empty());
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/profile_in.tmp"));
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/profile_out.tmp"));

  // A file without profile data drops the profile of the model read
  // before, so that the next save does not carry it on.
  PROFILE_TEXT = "1,2\n-2\n";
  EXPECT_EQ(read_profile_section(reader()), 0);
  EXPECT_TRUE(PROFILE_TEXT.empty());
}

TEST_F(DbSectionRules, ViewCountsOutsideFourToTenReadAsFour) {
  for (int n : {3, 11, 7}) {
    std::rewind(fp_);
    w_ = db_writer(fp_);
    NVIEW = n;
    ASSERT_EQ(write_view_section(w_), 1);
    ASSERT_EQ(read_view_section(reader()), 1);
    EXPECT_EQ(NVIEW, n == 7 ? 7 : 4) << n;
  }
  EXPECT_EQ(VIEWNAME[1][17], '\0');
  EXPECT_EQ(std::string(VIEWNAME[3], 17), "RIGHT VIEW       ");
}

}  // namespace
