// The output lines of a Python check script of tests/translate run on a
// file (the script's exit status checked), and a line lookup.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kvtest.h"

inline std::vector<std::string> script_lines(const std::string& script, const std::string& path) {
  const std::string out = kvtest::work_dir() + "/script_output.txt";
  const int rc = kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/translate/" + script, path},
                                     {}, out);
  const std::string text = kvtest::read_file(out);
  EXPECT_EQ(rc, 0) << text;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}
