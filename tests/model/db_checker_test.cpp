// A saved database file walked by the independent checker
// (scripts/check_kvdb.py, written from the record layouts of the format):
// every record frame and count field must be right. The checker's
// big-endian copy of the file must load to the same model as the file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "db_format_fixture.h"
#include "kvtest.h"
#include "db_sections_fixture.h"
#include "model/db_format.h"

namespace {

// Runs the checker with `args`; its output in `out`, its exit status as result.
int run_checker(const std::string& args, std::string& out) {
  const std::string command =
      "python3 " + kvtest::source_dir() + "/scripts/check_kvdb.py " + args + " 2>&1";
  out.clear();
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shown() {
  std::string s = "last section message " + std::to_string(dbsec::LASTMSG) + " " + dbsec::LASTMSGARGS + "\n";
  for (const std::string& line : dbtest::shown_lines()) s += line + "\n";
  return s;
}

class DbChecker : public DbSections {
 protected:
  // Loads `path` into the emptied model: its result, the image of the
  // model and its recreated scratch data.
  static int load(const std::string& path, Image& image, std::string& scratch) {
    empty_model();
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return -9;
    int result = load_db_file(fp);
    std::fclose(fp);
    image = capture();
    scratch = unit_bytes(LUNBCN) + unit_bytes(LUNLOD) + unit_bytes(LUNBIT) +
              kvtest::read_file(kvtest::work_dir() + "/Utitled.adp") +
              kvtest::read_file(kvtest::work_dir() + "/Utitled.ssn") + PROFILE_TEXT;
    return result;
  }

  // A filled model with dynain data saved to `path`.
  void save_filled(const std::string& path) {
    fill_model();
    int records = 0;
    write_scratch_files(records);
    ASSERT_EQ(save_db_file(path.c_str()), 1);
  }
};

TEST_F(DbChecker, SavedFileIsSoundAndItsBigEndianCopyLoadsToTheSameModel) {
  const std::string path = kvtest::work_dir() + "/filled.kv";
  const std::string twin = kvtest::work_dir() + "/filled_be.kv";
  save_filled(path);
  const std::string saved_nodes(reinterpret_cast<const char*>(&NODXYZ[1]), 12u * NNODE);

  std::string out;
  ASSERT_EQ(run_checker(path, out), 0) << out;
  EXPECT_NE(out.find("OK version 56, little-endian"), std::string::npos) << out;
  EXPECT_NE(out.find("60001 nodes, 3 parts, 60001 elements, 2 surfaces"), std::string::npos) << out;
  ASSERT_EQ(run_checker(path + " --big-endian " + twin, out), 0) << out;
  ASSERT_EQ(run_checker(twin, out), 0) << out;
  EXPECT_NE(out.find("OK version 56, big-endian"), std::string::npos) << out;
  const std::string native_bytes = kvtest::read_file(path), twin_bytes = kvtest::read_file(twin);
  ASSERT_EQ(native_bytes.size(), twin_bytes.size());
  EXPECT_EQ(static_cast<unsigned char>(twin_bytes[0]), 0u) << "first byte of a big-endian file";
  EXPECT_NE(native_bytes, twin_bytes);

  Image native, swapped;
  std::string native_scratch, swapped_scratch;
  ASSERT_EQ(load(path, native, native_scratch), 1) << shown();
  const float window[4] = {VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]};
  ASSERT_EQ(load(twin, swapped, swapped_scratch), 1) << shown();
  EXPECT_EQ(shown().find("IS NOT AVAILABLE YET"), std::string::npos)
      << "the turned die-face block reads as the block of no die-face data";
  EXPECT_TRUE(std::equal(window, window + 4, VIEWWIN));
  ASSERT_EQ(swapped.bytes.size(), native.bytes.size());
  expect_same_image(native, swapped);
  EXPECT_TRUE(swapped_scratch == native_scratch);
  // The load gives back what was saved (the repair after loading may
  // renumber the fixture's lines and elements; nodes and pools stay).
  EXPECT_EQ(NNODE, 60001);
  EXPECT_EQ(std::memcmp(&NODXYZ[1], saved_nodes.data(), saved_nodes.size()), 0);
  EXPECT_EQ(NSURF, 2);
  EXPECT_EQ(SCPXYZ.n, 20000);
  EXPECT_EQ(INTFL1, 60001);
  EXPECT_EQ(PROFILE_TEXT, PROFILE_LINES);
}

TEST_F(DbChecker, FaultsAreFoundAndNamed) {
  // A sound file spoilt in one place each: the checker names the place.
  const std::string path = kvtest::work_dir() + "/filled.kv";
  save_filled(path);
  const std::string good = kvtest::read_file(path);
  auto word_at = [&good](std::size_t at) {
    int w;
    std::memcpy(&w, good.data() + at, 4);
    return w;
  };
  // The node section's count record follows the line section: header
  // (10 + 24 + 16 + 36 payload bytes, 4 records), the line counts, 1 ID
  // chunk and 1 point chunk.
  const std::size_t header = 10 + 24 + 16 + 36 + 4 * 8;
  const std::size_t node_count = header + 16 + (240000 + 8) * 2;
  ASSERT_EQ(word_at(node_count), 4);
  ASSERT_EQ(word_at(node_count + 4), 60001);

  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;
    const char* expect;
  };
  auto put = [](std::string s, std::size_t at, int value) {
    std::memcpy(&s[at], &value, 4);
    return s;
  };
  const Case cases[] = {
      {"first byte", [](std::string s) { s[0] = 'V'; return s; }, "first byte"},
      {"node count above capacity", [&](std::string s) { return put(s, node_count + 4, 1000001); },
       "node section: nodes 1000001 outside"},
      {"node count one too many", [&](std::string s) { return put(s, node_count + 4, 60002); },
       "node section"},
      {"closing count of the node count", [&](std::string s) { return put(s, node_count + 8, 5); },
       "node section: count: closing count field 5"},
      {"truncated in the last block", [](std::string s) { s.resize(s.size() - 3); return s; },
       "file ends inside"},
      {"bytes after the last block", [](std::string s) { return s + "xyz"; }, "3 bytes after the last block"},
      {"die-face tag with an empty body",
       [&](std::string s) {
         const std::size_t at = s.find("DFE MANUAL PROFILE") - 8;
         const std::size_t length = std::size_t(word_at(at + 4));
         return s.substr(0, at) + std::string("\x44\0\0\0\0\0\0\0", 8) + s.substr(at + 8 + length);
       },
       "die-face block section: length 0 is below"},
      {"die-face section 6000 one word short",
       [&](std::string s) { return put(s, s.find("DFE MANUAL PROFILE") + 18 + 8, 116); },
       "section 6000: its layout runs past its length 116"},
      {"draw-bead stream without beads",
       [&](std::string s) {
         const std::size_t at = s.rfind("KESTROVA_TORMI_V01") - 4;
         const int bead[] = {69, 4, 0};
         return s.substr(0, at) + std::string(reinterpret_cast<const char*>(bead), sizeof bead) +
                s.substr(at);
       },
       "draw-bead stream section: bead count 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvtest::write_file(path, c.spoil(good));
    std::string out;
    EXPECT_EQ(run_checker(path, out), 1) << out;
    EXPECT_NE(out.find("FAULT"), std::string::npos) << out;
    EXPECT_NE(out.find(c.expect), std::string::npos) << out;
  }
}

}  // namespace
