// The running program: File, Print to a 3-D viewer file, and File > Import
// of an ABAQUS input file whose model is then printed to a viewer file.
// The viewer files are read by a Python struct parser (and PIL for the
// JPEG): tests/translate/viewer_parse.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

namespace fs = std::filesystem;

namespace {

bool wait_msg_part(kvtest::Program& p, const std::string& part) {
  for (int i = 0; i < 200; ++i) {
    for (const auto& line : kvtest::lines_with(p.send("state"), "msg "))
      if (line.find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

// The printer settings: print to a file in the 3-D viewer format.
void viewer_print_settings() {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  fs::create_directories(std::string(home) + "/Documents");
  std::ofstream(std::string(home) + "/Documents/kestrovahardcopydefault") << "PrintToFile:\t\tYes\nFileFormat:\t\tQ3D\n";
}

// File, Print into dir/view.q3d, then the program closed; the parser's
// output.
std::string print_viewer_file_and_close(kvtest::Program& p, const std::string& dir) {
  EXPECT_EQ(p.send("menu File/Print...").front(), "ok") << p.stderr_text();
  auto s = kvtest::wait_state(p, [](const auto& st) { return has_window(st, "Print To File"); });
  EXPECT_TRUE(has_window(s, "Print To File")) << p.stderr_text();
  p.send("input 1 " + dir);
  p.send("press Save");
  p.send("input 1 view.q3d");
  p.send("press Save");
  const std::string file = dir + "/view.q3d";
  kvtest::wait_state(p, [&](const auto&) { return fs::exists(file) && fs::file_size(file) > 1300; });
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
  const std::string out = kvtest::work_dir() + "/parsed.txt";
  const int rc =
      kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/translate/viewer_parse.py", file}, {}, out);
  const std::string text = kvtest::read_file(out);
  EXPECT_EQ(rc, 0) << text;
  return text;
}

}  // namespace

TEST(FeProgram, PrintToAViewerFileWritesPictureAndModel) {
  viewer_print_settings();
  const std::string dir = kvtest::work_dir() + "/prints";
  fs::create_directories(dir);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const std::string text = print_viewer_file_and_close(p, dir);
  EXPECT_NE(text.find(" JPEG "), std::string::npos) << text;
  EXPECT_NE(text.find("\nok\n"), std::string::npos) << text;
}

TEST(FeProgram, FileImportReadsAnAbaqusModel) {
  const std::string inp = kvtest::shared_data_dir() + "/abaqus/AbaqusReader.jl/plate_with_hole.inp";
  if (!fs::exists(inp)) GTEST_SKIP() << "no ../shared/data beside the clone";
  viewer_print_settings();
  const std::string dir = kvtest::work_dir() + "/fe";
  fs::create_directories(dir);
  fs::copy_file(inp, dir + "/plate.inp");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + dir + "/plate.inp").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, "READING THE EQUATIONS"));
  EXPECT_TRUE(wait_msg_part(p, "plate.inp IS READ"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  const std::string text = print_viewer_file_and_close(p, dir);
  // 13 nodes, 8 shells and the mass; parts PLATE and CENTER_M.
  EXPECT_NE(text.find("\ndir 0 1 13 9 "), std::string::npos) << text;
  EXPECT_NE(text.find("\npart PLATE    "), std::string::npos) << text;
  EXPECT_NE(text.find("\npart CENTER_M "), std::string::npos) << text;
}

// A model with a surface: the viewer file's model section holds the facets
// of the surface's temporary mesh, and the model gains no node.
TEST(FeProgram, PrintedViewerFileHoldsTheSurfaceFacets) {
  viewer_print_settings();
  const std::string dir = kvtest::work_dir() + "/prints_surface";
  fs::create_directories(dir);
  kvtest::Program p({patch_model::write()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const std::string text = print_viewer_file_and_close(p, dir);
  auto count_of = [&](const std::string& word) {
    const auto at = text.find("\n" + word + " ");
    return at == std::string::npos ? -1L : std::atol(text.c_str() + at + word.size() + 2);
  };
  EXPECT_GT(count_of("facets"), 0) << text;
  EXPECT_GT(count_of("fpts"), 0) << text;
  EXPECT_NE(text.find("\nsranges 2 0 "), std::string::npos) << "one surface's facet range: " << text;
  EXPECT_NE(text.find("dir 0 1 0 0"), std::string::npos) << "no node or element kept in the model: " << text;
}
