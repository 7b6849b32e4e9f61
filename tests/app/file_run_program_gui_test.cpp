// The File menu's solver items in the running program: they reach their
// commands, which ask for the deck through the file chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

int msg_count(kvtest::Program& p, const std::string& text) {
  int n = 0;
  for (const auto& line : kvtest::lines_with(p.send("state"), "msg "))
    n += line == text;
  return n;
}

}  // namespace

static bool window_shown(kvtest::Program& p, const std::string& title) {
  for (int i = 0; i < 100; ++i) {
    for (const auto& line : kvtest::lines_with(p.send("state"), "window "))
      if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
        return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

TEST(FileRunProgram, RunItemsAskForTheirFile) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const std::pair<const char*, const char*> items[] = {{"File/Run LS-DYNA...", "Import File"},
                                                       {"File/Run Restart...", "Dyna Restart File"}};
  for (const auto& [path, title] : items) {
    ASSERT_EQ(p.send(std::string("menu ") + path).at(0), "ok") << path;
    EXPECT_TRUE(window_shown(p, title)) << path;
    ASSERT_EQ(p.send("press Cancel").at(0), "ok") << path;
  }
  EXPECT_EQ(msg_count(p, "KVMENUFILERUN IS NOT AVAILABLE YET"), 0);
  EXPECT_EQ(msg_count(p, "KVMENUFILERUNR IS NOT AVAILABLE YET"), 0);
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}
