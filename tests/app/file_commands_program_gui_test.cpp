// The File menu of the running program, with the file names of a replayed
// command string: an import names the import folder, Save As writes the
// database there, New asks the save question and starts an untitled
// model, Open reads the database back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

std::string title(kvtest::Program& p) {
  auto t = kvtest::lines_with(p.send("state"), "title ");
  return t.empty() ? std::string() : t[0];
}

bool wait_title(kvtest::Program& p, const std::string& part) {
  for (int i = 0; i < 100; ++i) {
    if (title(p).find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

bool wait_msg(kvtest::Program& p, const std::string& text) {
  for (int i = 0; i < 100; ++i) {
    for (const auto& line : kvtest::lines_with(p.send("state"), "msg "))
      if (line == text) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

bool press(kvtest::Program& p, const std::string& label) {
  for (int i = 0; i < 100; ++i) {
    if (p.send("press " + label).at(0) == "ok") return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

}  // namespace

TEST(FileCommandsProgram, ImportSaveAsNewAndOpenByTheFileMenu) {
  const std::string cad = kvtest::work_dir() + "/CAD/";
  kvtest::write_file(cad + "Door.IGS", "");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  EXPECT_TRUE(wait_title(p, "Untitled")) << title(p);

  ASSERT_EQ(p.send("replay " + cad + "Door.IGS").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "read_iges_file IS NOT AVAILABLE YET"));

  // Save As starts in the folder of the import.
  ASSERT_EQ(p.send("replay door.kv").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Save As...").at(0), "ok");
  EXPECT_TRUE(wait_title(p, cad + "door.kv")) << title(p);
  EXPECT_TRUE(kvtest::file_exists(cad + "door.kv"));

  ASSERT_EQ(p.send("replay").at(0), "ok");
  ASSERT_EQ(p.send("menu File/New").at(0), "ok");
  EXPECT_TRUE(press(p, "No")) << "the save question of a named model";
  EXPECT_TRUE(wait_title(p, "Untitled")) << title(p);

  ASSERT_EQ(p.send("replay door.kv").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Open...").at(0), "ok");
  EXPECT_TRUE(wait_title(p, cad + "door.kv")) << title(p);

  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
