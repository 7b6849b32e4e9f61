// File, Print in the running program: the printer settings are read from
// the documents folder at the view's first draw, and the command goes to
// the print-to-file road or to the printer road as they say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool has_msg(const std::vector<std::string>& state, const std::string& text) {
  for (const auto& line : kvtest::lines_with(state, "msg "))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void write_settings(const std::string& text) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::string docs = std::string(home) + "/Documents";
  std::filesystem::create_directories(docs);
  std::ofstream(docs + "/kestrovahardcopydefault") << text;
}

void print_and_expect(const std::string& settings, const std::string& message) {
  write_settings(settings);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok") << p.stderr_text();
  const auto s = kvtest::wait_state(p, [&](const std::vector<std::string>& st) { return has_msg(st, message); });
  EXPECT_TRUE(has_msg(s, message));
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

TEST(PrintProgram, PrintToFileWritesThePageChosenInTheChooser) {
  write_settings("PrintToFile:\t\tYes\nFileFormat:\t\tPS\n");
  const std::string folder = kvtest::work_dir() + "/prints";
  std::filesystem::create_directories(folder);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok") << p.stderr_text();
  auto s = kvtest::wait_state(p, [](const auto& st) { return has_window(st, "Print To File"); });
  ASSERT_TRUE(has_window(s, "Print To File")) << p.stderr_text();
  // The typed folder is entered, then the name is taken.
  p.send("input 1 " + folder);
  p.send("press Save");
  p.send("input 1 view.ps");
  p.send("press Save");
  const std::string file = folder + "/view.ps";
  s = kvtest::wait_state(p, [&](const auto&) { return std::filesystem::exists(file) && std::filesystem::file_size(file) > 100; });
  ASSERT_TRUE(std::filesystem::exists(file)) << p.stderr_text();
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
  std::ifstream in(file, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%!PS");
  EXPECT_EQ(kvtest::run_command({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file}), 0)
      << "Ghostscript reads the page";
}

TEST(PrintProgram, PrintWithoutFileGoesToThePrinter) {
  print_and_expect("PrintToFile:\t\tNo\n", "KVMENUFILEPRINT IS NOT AVAILABLE YET");
}
