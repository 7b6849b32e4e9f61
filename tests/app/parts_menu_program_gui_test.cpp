// The Parts menu of the running program: its entries reach the commands
// through the menu file and the command table, each dialog opens beside
// the view and closes again by its own button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

using kvtest::wait_state;

namespace {

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

// The first answer line of a command ("" when the program did not answer).
std::string answer(kvtest::Program& p, const std::string& command) {
  const auto lines = p.send(command);
  return lines.empty() ? std::string() : lines.front();
}

bool has_msg(const std::vector<std::string>& state, const std::string& text) {
  for (const auto& line : kvtest::lines_with(state, "msg "))
    if (line == text) return true;
  return false;
}

}  // namespace

TEST(PartsMenuProgram, CreateEditAndTurnOnOffOpenAndCloseFromTheMenu) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();

  ASSERT_EQ(answer(p, "menu Parts/Create..."), "ok") << p.stderr_text();
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Create Part"); });
  EXPECT_TRUE(has_window(s, "Create Part"));
  // OK with no name: nothing is created and the dialog ends.
  p.send("press OK");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Create Part"); });
  EXPECT_FALSE(has_window(s, "Create Part"));
  EXPECT_TRUE(has_msg(s, "ENTER A PART NAME"));

  ASSERT_EQ(answer(p, "menu Parts/Edit..."), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Edit Part"); });
  EXPECT_TRUE(has_window(s, "Edit Part"));
  p.send("press Close");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Edit Part"); });
  EXPECT_FALSE(has_window(s, "Edit Part"));

  ASSERT_EQ(answer(p, "menu Parts/Turn On/Off..."), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Part Turn On/Off"); });
  EXPECT_TRUE(has_window(s, "Part Turn On/Off"));
  p.send("press All Off");
  p.send("press OK");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Part Turn On/Off"); });
  EXPECT_FALSE(has_window(s, "Part Turn On/Off"));
  EXPECT_TRUE(has_msg(s, "ALL PARTS TURNED OFF"));

  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}
