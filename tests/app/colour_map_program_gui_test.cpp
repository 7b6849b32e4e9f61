// View, Color Map in the running program: the menu entry reaches the
// dialog through the menu file and the command table; its buttons end it.
#include <gtest/gtest.h>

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

bool has_msg(const std::vector<std::string>& state, const std::string& text) {
  for (const auto& line : kvtest::lines_with(state, "msg "))
    if (line == text) return true;
  return false;
}

std::vector<std::string> wait_state(kvtest::Program& p, bool want_window) {
  std::vector<std::string> s;
  for (int i = 0; i < 50; ++i) {
    s = p.send("state");
    if (has_window(s, "Color Map") == want_window) break;
    kvtest::pump_sleep(0.1);
  }
  return s;
}

}  // namespace

TEST(ColourMapProgram, TheViewMenuOpensTheColourMapAndOkClosesIt) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const auto lines = p.send("menu View/Color Map...");
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.front(), "ok") << p.stderr_text();
  auto s = wait_state(p, true);
  ASSERT_TRUE(has_window(s, "Color Map"));
  EXPECT_EQ(p.send("press Palette colour 3").front(), "ok");
  EXPECT_EQ(p.send("press Set").front(), "ok");
  EXPECT_EQ(p.send("press Default").front(), "ok");
  EXPECT_EQ(p.send("press OK").front(), "ok");
  s = wait_state(p, false);
  EXPECT_FALSE(has_window(s, "Color Map"));
  EXPECT_TRUE(has_msg(s, "READY."));
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}
