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

TEST(PrintProgram, PrintToFileAsksForTheFileName) {
  print_and_expect("PrintToFile:\t\tYes\nFileFormat:\t\tPS\n", "choose_file_last_dir IS NOT AVAILABLE YET");
}

TEST(PrintProgram, PrintWithoutFileGoesToThePrinter) {
  print_and_expect("PrintToFile:\t\tNo\n", "KVMENUFILEPRINT IS NOT AVAILABLE YET");
}
