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
  for (int i = 0; i < 400; ++i) {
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

std::string lamp(kvtest::Program& p) {
  auto l = kvtest::lines_with(p.send("state"), "lamp ");
  return l.empty() ? std::string() : l[0];
}

// Waits until the busy lamp shows `colour` again: a command has ended.
bool wait_lamp(kvtest::Program& p, const std::string& colour) {
  for (int i = 0; i < 400; ++i) {
    if (lamp(p) == colour) return true;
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
  const std::string ready = lamp(p);

  ASSERT_EQ(p.send("replay " + cad + "Door.IGS").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "READING THE IGES FILE ..."));
  // The menus take the next command once the import has ended.
  EXPECT_TRUE(wait_lamp(p, ready)) << lamp(p);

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

// Save As into the installation folder asks first (104126); No offers the
// name again, Yes saves there.
TEST(FileCommandsProgram, SaveAsIntoTheInstallationFolderAsksFirst) {
  const std::string product = kvtest::private_install_copy();
  // The installation folder is also the documents folder, where the
  // database and the chooser start.
  setenv("XDG_DOCUMENTS_DIR", product.c_str(), 1);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  // The question box shows the message as the label of one of its widgets.
  const auto asked = [&p] {
    for (int i = 0; i < 100; ++i) {
      for (const auto& line : kvtest::lines_with(p.send("fields"), "field "))
        if (line.find("THIS IS THE INSTALLATION FOLDER OF THE SYSTEM") != std::string::npos) return true;
      kvtest::pump_sleep(0.05);
    }
    return false;
  };
  ASSERT_EQ(p.send("replay door.kv door.kv").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Save As...").at(0), "ok");
  ASSERT_TRUE(asked());
  EXPECT_TRUE(press(p, "No"));
  // The name is offered again and the question comes back; nothing is
  // saved yet.
  ASSERT_TRUE(asked());
  EXPECT_FALSE(kvtest::file_exists(product + "/door.kv"));
  EXPECT_TRUE(press(p, "Yes"));
  EXPECT_TRUE(wait_title(p, product + "/door.kv")) << title(p);
  EXPECT_TRUE(kvtest::file_exists(product + "/door.kv"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
