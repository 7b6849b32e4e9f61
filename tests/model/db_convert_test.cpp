// Conversion of database files of the old framing (one-byte counts in
// 128-byte segments): the old bytes are laid out here by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/session.h"
#include "db_format_fixture.h"
#include "kvtest.h"
#include "model/db_convert.h"
#include "model/db_format.h"

namespace {

// One record in the old framing.
std::string old_record(const std::string& payload) {
  std::string out;
  size_t at = 0;
  while (payload.size() - at > 128) {
    out += char(129);
    out += payload.substr(at, 128);
    out += char(129);
    at += 128;
  }
  const size_t rest = payload.size() - at;
  if (rest == 0 && at > 0) {
    out += char(130);  // whole segments only: the end mark stands for the next lead
  } else {
    out += char(rest);
    out += payload.substr(at);
    out += char(rest);
  }
  return out;
}

std::string new_record(const std::string& payload) {
  std::string count(4, 0);
  const int n = int(payload.size());
  std::memcpy(count.data(), &n, 4);
  return count + payload + count;
}

std::string pattern(size_t n, int seed) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 31 + size_t(seed)) & 0xff);
  return s;
}

std::vector<std::string> scratch_files() {
  char folder[1024];
  get_scratch_dir(folder);
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().string());
  return names;
}

class DbConvert : public dbtest::DbFileTest {
 protected:
  std::string path(const char* name) { return kvtest::work_dir() + "/" + name; }
  // Converts the old file and returns the new file's bytes ("" when not converted).
  std::string convert(const std::string& file, int expect = 1) {
    char converted[1024] = "x";
    EXPECT_EQ(convert_old_db_file(file.c_str(), converted), expect) << file;
    if (expect != 1) {
      EXPECT_EQ(converted[0], 0);
      return "";
    }
    EXPECT_EQ(DBLEGACY, 1);
    std::string bytes = dbtest::read_bytes(converted);
    std::filesystem::remove(converted);
    return bytes;
  }
};

TEST_F(DbConvert, RecordsOfEverySegmentShapeKeepTheirLength) {
  const std::string version = "VERSION 20";
  for (size_t length : {0u, 5u, 127u, 128u, 129u, 256u, 300u, 384u, 1000u}) {
    const std::string payload = pattern(length, int(length));
    const std::string file = path("old.kv");
    kvtest::write_file(file, "K" + old_record(version) + old_record(payload) + old_record("tail") + char(130));
    EXPECT_EQ(convert(file), new_record(version) + new_record(payload) + new_record("tail")) << length;
  }
}

TEST_F(DbConvert, FilesOfThePresentFramingOrNoneAreLeftAlone) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"little-endian file of today", new_record("VERSION 56")},
      {"first byte zero", std::string("\0\n", 2) + "VERSION 56"},
      {"second byte not ten", "K\x05hello\x05"},
      {"one byte", "K"},
      {"empty", ""},
  };
  const auto before = scratch_files();
  for (const Case& c : cases) {
    const std::string file = path("today.kv");
    kvtest::write_file(file, c.bytes);
    DBLEGACY = 1;
    convert(file, -1);
    EXPECT_EQ(DBLEGACY, 0) << c.what;
    EXPECT_EQ(dbtest::read_bytes(file), c.bytes) << c.what;
  }
  convert(path("missing.kv"), -1);
  EXPECT_EQ(scratch_files(), before) << "nothing is left in the scratch folder";
}

TEST_F(DbConvert, ConvertedCopyIsANewFileAndTheUsersFilesStay) {
  const std::string file = path("part.kv"), neighbour = path("part_.kv");
  const std::string old = "K" + old_record("VERSION 20") + char(130);
  kvtest::write_file(file, old);
  kvtest::write_file(neighbour, "the user's own file");
  char first[1024], second[1024];
  ASSERT_EQ(convert_old_db_file(file.c_str(), first), 1);
  ASSERT_EQ(convert_old_db_file(file.c_str(), second), 1);
  EXPECT_STRNE(first, second);
  char folder[1024];
  get_scratch_dir(folder);
  EXPECT_EQ(std::string(first).rfind(folder, 0), 0u) << first;
  EXPECT_EQ(dbtest::read_bytes(neighbour), "the user's own file");
  EXPECT_EQ(dbtest::read_bytes(file), old);
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

TEST_F(DbConvert, ShortFileEndsWhereItsDataEnds) {
  const std::string file = path("cut.kv");
  const std::string payload = pattern(300, 3);
  const std::string whole = old_record(payload);
  kvtest::write_file(file, "K" + old_record("VERSION 20") + whole.substr(0, 200));
  // The 200 bytes hold the first segment whole and 69 bytes of the second:
  // the counted length so far (256), the 197 bytes there are, no closing count.
  std::string expect = new_record("VERSION 20") + std::string(4, 0);
  const int declared = 256;
  std::memcpy(expect.data() + expect.size() - 4, &declared, 4);
  expect += payload.substr(0, 197);
  EXPECT_EQ(convert(file), expect);
}

}  // namespace
