// The running program opens a database file through its own file chooser:
// File Open shows the chooser, a typed folder is entered, and the file
// named there becomes the model.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"
#include "tests/model/db_format_fixture.h"

using kvtest::wait_state;

namespace {

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

std::string title_of(const std::vector<std::string>& state) {
  const auto t = kvtest::lines_with(state, "title ");
  return t.empty() ? std::string() : t.front();
}

}  // namespace

TEST(FileChooserProgram, FileOpenChoosesTheDatabaseThroughTheChooser) {
  // A database file of two parts in a folder of its own.
  const std::string folder = kvtest::work_dir() + "/models";
  mkdir(folder.c_str(), 0755);
  const std::string file = folder + "/door.kv";
  dbtest::fresh_model();
  init_temp_files();
  open_msg_catalogue();
  dbtest::build_model();
  ASSERT_EQ(save_db_file(file.c_str()), 1);
  remove_temp_files();

  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_FALSE(p.send("menu File/Open...").empty());
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Open Database"); });
  ASSERT_TRUE(has_window(s, "Open Database")) << p.stderr_text();

  // A name that is not listed is refused; the typed folder is entered.
  p.send("input 1 door.kv");
  p.send("press Open");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Message"); });
  ASSERT_TRUE(has_window(s, "Message"));
  p.send("press OK");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Message"); });
  p.send("input 1 " + folder);
  p.send("press Open");
  p.send("input 1 door.kv");
  p.send("press Open");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Open Database"); });
  EXPECT_FALSE(has_window(s, "Open Database"));
  s = wait_state(p, [&](const auto& st) { return title_of(st).find(file) != std::string::npos; });
  EXPECT_NE(title_of(s).find(file), std::string::npos) << title_of(s) << "\n" << p.stderr_text();
  // The save question of the exit is answered No.
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
