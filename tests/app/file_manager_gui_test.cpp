// The model file manager in the whole program: File New and opening a
// database named on the command line both start the model through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::lines_with;
using kvtest::Program;

namespace {

int count_containing(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

TEST(FileManagerProgram, FileNewStartsAFreshModelAndExitRemovesItsFiles) {
  Program p;
  auto st = p.wait_ready();
  ASSERT_FALSE(st.empty()) << p.stderr_text();
  const std::string docs = kvtest::home_dir() + "/Documents";
  EXPECT_EQ(count_containing(lines_with(st, "msg "), "NEW MODEL, DRAW TYPE"), 1);
  EXPECT_TRUE(kvtest::file_exists(docs + "/Untitled.scr")) << "the model's scratch set";

  ASSERT_FALSE(p.send("menu File/New").empty());
  st = p.send("state");
  auto msgs = lines_with(st, "msg ");
  EXPECT_EQ(count_containing(msgs, "NEW MODEL, DRAW TYPE"), 2);
  EXPECT_EQ(count_containing(msgs, "THE MODEL DATABASE IS READY"), 2);
  // The running model's scratch file Untitled.scr takes its name.
  EXPECT_NE(lines_with(st, "title ").at(0).find("Untitled1.kv"), std::string::npos)
      << lines_with(st, "title ").at(0);

  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
  EXPECT_FALSE(kvtest::file_exists(docs + "/Untitled.scr"));
}

TEST(FileManagerProgram, DatabaseOnTheCommandLineIsOpened) {
  // A database written by this build, with one part of one shell.
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DOOR");
  int nodes[4];
  const float xyz[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int i = 0; i < 4; ++i) nodes[i] = add_node(xyz[i]);
  add_elem(part, 4, nodes);
  const std::string db = kvtest::home_dir() + "/door.kv";
  ASSERT_EQ(save_db_file(db.c_str()), 1);

  Program p({db});
  auto st = p.wait_ready();
  ASSERT_FALSE(st.empty()) << p.stderr_text();
  auto msgs = lines_with(st, "msg ");
  EXPECT_EQ(count_containing(msgs, "READING THE DATABASE FILE " + db), 1);
  EXPECT_EQ(count_containing(msgs, "CAN NOT FIND THE FILE"), 0);
  EXPECT_NE(lines_with(st, "title ").at(0).find("door.kv"), std::string::npos);
  EXPECT_TRUE(kvtest::file_exists(kvtest::home_dir() + "/door.scr"));

  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
  EXPECT_TRUE(kvtest::file_exists(db)) << "the database itself is never removed";
  EXPECT_FALSE(kvtest::file_exists(kvtest::home_dir() + "/door.scr"));
}

}  // namespace
