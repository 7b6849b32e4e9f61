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

TEST_F(DbSectionRules, AFileWithoutProfileDataDropsTheLastModelsProfile) {
  PROFILE_TEXT.clear();
  EXPECT_EQ(write_profile_section(w_), -1);
  PROFILE_TEXT = "1,2,3\n-2\n";  // what the model before had
  EXPECT_EQ(read_profile_section(reader()), 0);
  EXPECT_TRUE(PROFILE_TEXT.empty()) << "a later save would write the other model's profiles";
}

// The profile section laid out by hand from the file format: every record
// kind, its binary records in their order, against the text lines the
// profile component reads and writes.
struct Word {
  unsigned bits;
};
Word I(int v) {
  Word w{};
  std::memcpy(&w.bits, &v, 4);
  return w;
}
Word F(float v) {
  Word w{};
  std::memcpy(&w.bits, &v, 4);
  return w;
}
void put_word(std::string& s, Word w) { s.append(reinterpret_cast<const char*>(&w.bits), 4); }
// One framed record: count, payload, count; the count is the payload's
// size unless given (the marker -1000 of the flag and end records).
void put_rec(std::string& s, std::initializer_list<Word> words, int count = 0) {
  const Word c = I(count != 0 ? count : int(4 * words.size()));
  put_word(s, c);
  for (Word w : words) put_word(s, w);
  put_word(s, c);
}
template <typename... A>
std::string line(const char* format, A... a) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, a...);
  return buf;
}

TEST_F(DbSectionRules, ProfileRecordsFollowTheFileLayout) {
  const char c = ',';
  std::string text, bytes;
  put_rec(bytes, {I(1)}, -1000);
  // Type 0: 15 numbers in one record.
  text += line("0%c%8d%c%1d%c%1d%c%10.4f%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 7, c, 1, c, 2, c,
               1.25, c, 2.5, c, 3.0, c, 4.0, c, 5.0);
  text += line("0%c%8d%c%8d%c%1d%c%1d%c%8d%c%8d%c%8d\n", c, 11, c, 12, c, 3, c, 4, c, 15, c, 16, c, 17);
  put_rec(bytes, {I(0)});
  put_rec(bytes, {I(7), I(1), I(2), F(1.25f), F(2.5f), F(3), F(4), F(5), I(11), I(12), I(3), I(4),
                  I(15), I(16), I(17)});
  // Types 1 (three list entries) and 6 (none).
  for (int type : {1, 6}) {
    const int n = type == 1 ? 3 : 0;
    text += line("%1d%c%1d%c%8d%c%8d%c%8d%c%8d%c%8d%c%8d%c%8d\n", type, c, 1, c, 2, c, 3, c, 4, c, 5,
                 c, 6, c, 7, c, 8);
    for (int k = 0; k < 4; ++k)
      text += line("1%c%10.4f%c%10.4f%c%10.4f\n", c, 3.0 * k + 0.5, c, 3.0 * k + 1.5, c, 3.0 * k + 2.5);
    text += line("1%c%8d%c%8d%c%8d\n", c, 13, c, 14, c, 15);
    text += line("1%c%10.4f%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 1.5, c, 2.5, c, 3.5, c, 4.5, c, 5.5);
    text += line("1%c%8d\n", c, n);
    for (int k = 0; k < n; ++k) text += line("1%c%8d\n", c, 21 + k);
    text += line("1%c%8d\n", c, 90 + type);
    put_rec(bytes, {I(type)});
    put_rec(bytes, {I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8)});
    for (int k = 0; k < 4; ++k) {
      const float b = 3.0f * float(k);
      put_rec(bytes, {F(b + 0.5f), F(b + 1.5f), F(b + 2.5f)});
    }
    put_rec(bytes, {I(13), I(14), I(15)});
    put_rec(bytes, {F(1.5f), F(2.5f), F(3.5f), F(4.5f), F(5.5f)});
    put_rec(bytes, {I(n)});
    if (n > 0) put_rec(bytes, {I(21), I(22), I(23)});
    put_rec(bytes, {I(90 + type)});
  }
  // Type 3.
  text += line("3%c%8d%c%8d%c%8d\n", c, 1, c, 2, c, 3);
  text += line("3%c%10.4f%c%10.4f%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 1.0, c, 2.0, c, 3.0, c, 4.0,
               c, 5.0, c, 6.0);
  text += line("3%c%8d%c%8d\n", c, 4, c, 5);
  put_rec(bytes, {I(3)});
  put_rec(bytes, {I(1), I(2), I(3)});
  put_rec(bytes, {F(1), F(2), F(3), F(4), F(5), F(6)});
  put_rec(bytes, {I(4), I(5)});
  // Type 4: the 7 ints, the float and the int in one record.
  text += line("4%c%8d%c%8d%c%8d%c%8d%c%8d%c%8d%c%8d\n", c, 1, c, 2, c, 3, c, 4, c, 5, c, 6, c, 7);
  text += line("4%c%10.4f%c%8d\n", c, 12.25, c, 9);
  put_rec(bytes, {I(4)});
  put_rec(bytes, {I(1), I(2), I(3), I(4), I(5), I(6), I(7), F(12.25f), I(9)});
  // Type 5: the fourth float of line 6 travels at the end of the first
  // record, the first three with line 5.
  text += line("5%c%8d%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 4, c, 1.0, c, 2.0, c, 3.0, c, 4.0);
  text += line("5%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 5.0, c, 6.0, c, 7.0, c, 8.0);
  text += line("5%c%10.4f%c%10.4f%c%10.4f\n", c, 9.0, c, 10.0, c, 11.0);
  text += line("5%c%10.4f%c%10.4f%c%10.4f\n", c, 12.0, c, 13.0, c, 14.0);
  text += line("5%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 15.0, c, 16.0, c, 17.0, c, 18.0);
  text += line("5%c%10.4f%c%10.4f%c%10.4f%c%10.4f\n", c, 19.0, c, 20.0, c, 21.0, c, 22.0);
  text += line("5%c%10.4f\n", c, 23.0);
  put_rec(bytes, {I(5)});
  put_rec(bytes, {I(4), F(1), F(2), F(3), F(4), F(22)});
  put_rec(bytes, {F(5), F(6), F(7), F(8)});
  put_rec(bytes, {F(9), F(10), F(11), F(12), F(13), F(14)});
  put_rec(bytes, {F(15), F(16), F(17), F(18), F(19), F(20), F(21)});
  put_rec(bytes, {F(23)});
  // Type 7.
  text += line("7%c%8d%c%8d%c%8d%c%8d\n", c, 1, c, 2, c, 3, c, 4);
  text += line("7%c%10.4f%c%10.4f%c%10.4f\n", c, 1.0, c, 2.0, c, 3.0);
  text += line("7%c%10.4f%c%10.4f%c%10.4f\n", c, 4.0, c, 5.0, c, 6.0);
  text += line("7%c%8d\n", c, 5);
  put_rec(bytes, {I(7)});
  put_rec(bytes, {I(1), I(2), I(3), I(4)});
  put_rec(bytes, {F(1), F(2), F(3)});
  put_rec(bytes, {F(4), F(5), F(6)});
  put_rec(bytes, {I(5)});
  // A closed first group: end value -2.
  text += "-2\n";
  put_rec(bytes, {I(-2)}, -1000);

  // Writing: the text lines become exactly these bytes.
  PROFILE_TEXT = text;
  EXPECT_EQ(write_profile_section(w_), 1);
  std::fflush(fp_);
  const std::string written = kvtest::read_file(path_);
  ASSERT_EQ(written.size(), bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 4)
    if (written.compare(at, 4, bytes, at, 4) != 0) {
      ADD_FAILURE() << "written word at byte " << at << " differs";
      break;
    }
  // Reading: the bytes become the text lines again.
  PROFILE_TEXT.clear();
  std::fclose(fp_);
  fp_ = std::fopen(path_.c_str(), "w+b");
  ASSERT_NE(fp_, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), fp_);
  EXPECT_EQ(read_profile_section(reader()), 1);
  EXPECT_EQ(PROFILE_TEXT, text);
  int next = 0;
  EXPECT_LT(db_read_count(r_, next), 0) << "the whole section was read";
}

// The process settings section in its untagged form with a dynain block
// whose stress block holds `groups` groups (one strain pair, a header of
// NPLANE 1, NTHICK 2, NHISV 0, two stress records each) under an analysis
// word 0 of `count`. `ssn` gets the 8-word records the scratch file holds.
std::string process_with_stresses(int count, int groups, std::string& ssn) {
  std::string s;
  auto raw = [&s](int n, const std::string& payload) {
    put_word(s, I(n));
    s += payload;
    put_word(s, I(n));
  };
  auto text = [&raw](const char* t) {
    std::string rec(80, '\0');
    std::memcpy(&rec[0], t, std::strlen(t));
    raw(80, rec);
  };
  auto words = [](std::initializer_list<int> w, std::size_t pad) {
    std::string b(reinterpret_cast<const char*>(std::data(w)), 4 * w.size());
    b.resize(4 * pad, '\0');
    return b;
  };
  raw(4484, std::string(4484, '\0'));                       // process record
  raw(8, std::string(8, '\0'));                             // unit factors
  raw(12416, std::string(12412, '\0'));                     // tool table
  raw(1800, std::string(1000, ' ') + std::string(800, '\0'));  // tool names
  std::string analysis(4000, '\0');
  std::memcpy(&analysis[0], &count, 4);
  raw(4000, analysis);
  raw(16, std::string(16, '\0'));  // dynain record
  text("ssin kestrova.ssn");
  ssn.clear();
  for (int g = 1; g <= groups; ++g) {
    const std::string strain1 = words({g, 1, 2, 3, 4, 5}, 6), strain2 = words({g, 6, 7, 8, 9, 10}, 6);
    const std::string head = words({100 + g, 1, 2, 0, 7}, 5);
    raw(24, strain1), raw(24, strain2), raw(20, head);
    ssn += strain1 + std::string(8, '\0') + strain2 + std::string(8, '\0') + head +
           std::string(12, '\0');
    for (int k = 0; k < 2; ++k) {
      const std::string stress = words({g, k, 1, 1, 1, 1, 1, 1}, 8);
      raw(32, stress);
      ssn += stress;
    }
  }
  text("end strs");
  text("end dynain");
  raw(72, std::string(72, '\0'));
  raw(48, std::string(48, '\0'));
  raw(12, std::string(12, '\0'));
  return s;
}

TEST_F(DbSectionRules, StressBlockOfAnotherRecordCountIsReadToItsEnd) {
  // No database path: the scratch name follows "Utitled".
  const std::string ssn_path = kvtest::work_dir() + "/Utitled.ssn";
  struct Case {
    const char* what;
    int count, groups, kept_groups;
  } cases[] = {
      {"fewer records than the count says", 20, 1, 1},
      {"more records than the count says", 5, 2, 1},
      {"exactly the count", 10, 2, 2},
  };
  for (const Case& k : cases) {
    std::string ssn;
    const std::string section = process_with_stresses(k.count, k.groups, ssn);
    std::fclose(fp_);
    fp_ = std::fopen(path_.c_str(), "w+b");
    ASSERT_NE(fp_, nullptr);
    std::fwrite(section.data(), 1, section.size(), fp_);
    EXPECT_EQ(read_aux_section(reader()), 1) << k.what;
    EXPECT_EQ(STRESSRECS, 5 * k.kept_groups) << k.what;
    EXPECT_EQ(kvtest::read_file(ssn_path), ssn.substr(0, 160u * std::size_t(k.kept_groups))) << k.what;
    int next = 0;
    EXPECT_LT(db_read_count(r_, next), 0) << k.what << ": the whole section was read";
  }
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
