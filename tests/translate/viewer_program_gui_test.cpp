// File, Print to a 3-D viewer file in the running program: the file holds
// the view's JPEG and the model section, as a Python struct parser reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

}  // namespace

TEST(ViewerProgram, PrintToAViewerFileWritesPictureAndModel) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  std::filesystem::create_directories(std::string(home) + "/Documents");
  std::ofstream(std::string(home) + "/Documents/kestrovahardcopydefault") << "PrintToFile:\t\tYes\nFileFormat:\t\tQ3D\n";
  const std::string folder = kvtest::work_dir() + "/prints";
  std::filesystem::create_directories(folder);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok") << p.stderr_text();
  auto s = kvtest::wait_state(p, [](const auto& st) { return has_window(st, "Print To File"); });
  ASSERT_TRUE(has_window(s, "Print To File")) << p.stderr_text();
  p.send("input 1 " + folder);
  p.send("press Save");
  p.send("input 1 view.q3d");
  p.send("press Save");
  const std::string file = folder + "/view.q3d";
  kvtest::wait_state(p, [&](const auto&) {
    return std::filesystem::exists(file) && std::filesystem::file_size(file) > 1300;
  });
  ASSERT_TRUE(std::filesystem::exists(file)) << p.stderr_text();
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
  const std::string out = kvtest::work_dir() + "/parsed.txt";
  const int rc =
      kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/translate/viewer_parse.py", file}, {}, out);
  const std::string text = kvtest::read_file(out);
  EXPECT_EQ(rc, 0) << text;
  EXPECT_NE(text.find("picture "), std::string::npos) << text;
  EXPECT_NE(text.find(" JPEG "), std::string::npos) << text;
  EXPECT_NE(text.find("\nok\n"), std::string::npos) << text;
}
