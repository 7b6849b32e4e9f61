// A database file of the old framing opens through the kernel's loader: it
// is converted into a copy, read, and the copy goes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kernel_entry.h"
#include "base/questions.h"
#include "base/session.h"
#include "kvtest.h"
#include "model/db_format.h"
#include "model/db_format_fixture.h"
#include "model/db_sections.h"
#include "model/store.h"

namespace {

// A framed record at `at` whose closing count matches: its payload length,
// or -1.
long framed_at(const std::string& bytes, size_t at) {
  int n = -1, closing = -2;
  if (at + 4 <= bytes.size()) std::memcpy(&n, bytes.data() + at, 4);
  if (n < 0 || at + 8 + size_t(n) > bytes.size()) return -1;
  std::memcpy(&closing, bytes.data() + at + 4 + size_t(n), 4);
  return closing == n ? n : -1;
}

// The framed records at the start of a file of today (little-endian
// counts), up to the first block of other components, which old files do
// not have; `end` receives where they end. A record whose count field is
// not its length (the tool table) ends where the same count comes again
// before the next record.
std::vector<std::string> records_of(const std::string& bytes, size_t& end) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    long n = framed_at(bytes, at);
    if (n < 0) {
      int count;
      std::memcpy(&count, bytes.data() + at, 4);
      for (size_t q = at + 4; q + 4 <= bytes.size() && n < 0; ++q)
        if (std::memcmp(bytes.data() + q, &count, 4) == 0 && framed_at(bytes, q + 4) >= 0) n = long(q - at - 4);
      if (n < 0) break;
    }
    out.push_back(bytes.substr(at + 4, size_t(n)));
    at += size_t(n) + 8;
  }
  end = at;
  return out;
}

// One record in the old framing, laid out by hand.
std::string old_record(const std::string& payload) {
  std::string out;
  size_t at = 0;
  while (payload.size() - at > 128) {
    out += char(129) + payload.substr(at, 128) + char(129);
    at += 128;
  }
  const size_t rest = payload.size() - at;
  if (rest == 0 && at > 0) return out + char(130);
  return out + char(rest) + payload.substr(at) + char(rest);
}

std::string word(int v) {
  std::string s(4, 0);
  std::memcpy(s.data(), &v, 4);
  return s;
}

// How many records the model sections (up to the coordinate systems) take.
size_t model_section_records(const std::string& file, const std::vector<std::string>& records) {
  FILE* fp = std::fopen(file.c_str(), "rb");
  EXPECT_TRUE(fp);
  EXPECT_EQ(alloc_db_buffers(), 1);
  DbFile f = db_reader(fp);
  EXPECT_GE(read_db_header(f), 0);
  for (auto fn : {read_line_section, read_node_section, read_part_section, read_elem_section,
                  read_view_section, read_bc_section, read_set_section, read_mat_section,
                  read_intf_section, read_bead_section, read_surf_section, read_lcs_section})
    EXPECT_GE(fn(f), 0);
  const long end = std::ftell(fp);
  std::fclose(fp);
  free_db_buffers();
  size_t n = 0;
  for (long at = 0; at < end; ++n) at += long(records[n].size()) + 8;
  return n;
}

class OldDbFile : public dbtest::DbFileTest {};

TEST_F(OldDbFile, ConvertedFileLoadsTheModelAndLeavesNoCopy) {
  dbtest::build_model();
  const auto before = dbtest::model_digest();
  const std::string today = kvtest::work_dir() + "/today.kv";
  ASSERT_EQ(save_db_file(today.c_str()), 1);
  // The same file of today without the blocks: the model and the result it
  // loads with (0: the rows after the model sections end with the file) are
  // what the converted file must give.
  const std::string bytes = dbtest::read_bytes(today);
  size_t framed = 0;
  const auto records = records_of(bytes, framed);
  kvtest::write_file(today, bytes.substr(0, framed));
  dbtest::build_model(3.0f);
  const int expected = open_db_file_f(today.c_str(), int(today.size()));
  ASSERT_GE(expected, 0);
  EXPECT_EQ(dbtest::model_digest(), before);
  const size_t split = model_section_records(today, records);
  ASSERT_GT(split, 1u);
  ASSERT_LT(split, records.size());

  // The old file: a marker byte, the records, with the section of old
  // releases after the model sections (one item of five records and a
  // closing one), and the end mark.
  std::string old = "K";
  bool long_record = false;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i == split) {
      old += old_record(word(1)) + old_record(word(0));
      for (int r = 0; r < 5; ++r) old += old_record(std::string(size_t(r) * 100, char('a' + r)));
      old += old_record(std::string(256, 'z'));
    }
    long_record = long_record || records[i].size() > 128;
    old += old_record(records[i]);
  }
  old += char(130);
  ASSERT_TRUE(long_record) << "the model has records of several segments";
  const std::string file = kvtest::work_dir() + "/door.kv";
  kvtest::write_file(file, old);

  set_model_workspace_values();
  dbtest::build_model(3.0f);
  ASSERT_NE(dbtest::model_digest(), before);
  char folder[1024];
  get_scratch_dir(folder);
  const auto copies = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      n += e.path().filename().string().rfind("door_", 0) == 0;
    return n;
  };
  EXPECT_EQ(open_db_file_f(file.c_str(), int(file.size())), expected);
  EXPECT_EQ(dbtest::model_digest(), before);
  EXPECT_EQ(copies(), 0) << "the converted copy is removed";
  EXPECT_EQ(dbtest::read_bytes(file), old);
  EXPECT_FALSE(std::filesystem::exists(kvtest::work_dir() + "/door_.kv"));

  // A file of today is read as it is.
  dbtest::build_model(3.0f);
  EXPECT_EQ(open_db_file_f(today.c_str(), int(today.size())), expected);
  EXPECT_EQ(DBLEGACY, 0);
  EXPECT_EQ(dbtest::model_digest(), before);
}

}  // namespace
