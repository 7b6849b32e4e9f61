// The symmetry plane travels with the database file in the running
// program: a file whose die-face block carries the record (laid into a file
// the program saved) is opened by the File menu and saved again with the
// record in place and nothing reported lost; a new model starts without
// it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool wait_file(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    if (kvtest::file_exists(path) && !kvtest::read_file(path).empty()) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

std::string word(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Offset of the settings section (tag 69) in the die-face block of a
// database file's bytes, holding `payload` bytes and followed by the six
// empty sections that end the body; npos when the block is not there.
std::size_t settings_at(const std::string& db, int payload, std::size_t& length_at) {
  const std::size_t title = db.find("DFE MANUAL PROFILE");
  if (title == std::string::npos || title < 8) return std::string::npos;
  length_at = title - 4;
  int length = 0;
  std::memcpy(&length, db.data() + length_at, 4);
  return title + std::size_t(length) - 56 - std::size_t(payload);
}

// Runs the menu command, answers No to what it asks, then saves the model
// as `name` in `dir` and gives the settings section of the file with its
// `payload` bytes (empty when the file or the block is missing).
std::string run_then_save(kvtest::Program& p, const std::string& command, const std::string& dir,
                          const std::string& name, int payload) {
  p.send(command);
  for (int i = 0; i < 20 && p.send("press No", 1.0).at(0) == "ok"; ++i) {
  }
  p.send("replay " + name);
  p.send("menu File/Save As...");
  if (!wait_file(dir + name)) return {};
  const std::string db = kvtest::read_file(dir + name);
  std::size_t length_at = 0;
  const std::size_t at = settings_at(db, payload, length_at);
  return at == std::string::npos ? std::string() : db.substr(at, 8 + std::size_t(payload));
}

bool no_loss_reported(kvtest::Program& p) {
  for (const auto& line : kvtest::lines_with(p.send("state"), "msg "))
    if (line.find("DIE-FACE DATA") != std::string::npos) return false;
  return true;
}

}  // namespace

TEST(SymPlaneProgram, TheSymmetryPlaneIsOpenedAndSavedWithTheModel) {
  // Replayed names are taken in the chooser's folder, the Documents
  // folder of an untitled model.
  const std::string dir = kvtest::home_dir() + "/Documents/";
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay plain.kv").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Save As...").at(0), "ok");
  ASSERT_TRUE(wait_file(dir + "plain.kv")) << [&] {
    std::string t;
    for (const auto& l : p.send("state")) t += l + "\n";
    return t;
  }();

  // The record: side 1, applied 0, z 12.5, P1 (10, 20), P2 (10, 120),
  // defined, kind 3 and the outline, as the die preparation stores it.
  std::string record = word(1) + word(0);
  auto real = [&record](float v) {
    int w;
    std::memcpy(&w, &v, 4);
    record += word(w);
  };
  real(12.5f), real(10), real(20), real(10), real(120);
  record += word(1) + word(3);
  for (float v : {-50.f, -50.f, 150.f, -50.f, 150.f, 150.f, -50.f, 150.f}) real(v);
  ASSERT_EQ(record.size(), 68u);

  std::string db = kvtest::read_file(dir + "plain.kv");
  std::size_t length_at = 0;
  const std::size_t at = settings_at(db, 0, length_at);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(db.substr(at, 8), word(69) + word(0)) << "an empty model saves no record";
  int length = 0;
  std::memcpy(&length, db.data() + length_at, 4);
  db.replace(length_at, 4, word(length + 68));
  db.replace(at + 4, 4, word(68));
  db.insert(at + 8, record);
  kvtest::write_file(dir + "sym.kv", db);

  ASSERT_EQ(p.send("replay sym.kv").at(0), "ok");
  EXPECT_EQ(run_then_save(p, "menu File/Open...", dir, "again.kv", 68), word(69) + word(68) + record);
  EXPECT_TRUE(no_loss_reported(p));

  // A new model does not inherit the plane.
  ASSERT_EQ(p.send("replay").at(0), "ok");
  EXPECT_EQ(run_then_save(p, "menu File/New", dir, "fresh.kv", 0), word(69) + word(0));

  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
