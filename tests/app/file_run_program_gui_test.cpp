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

TEST(FileRunProgram, RunItemsAskForTheirFile) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const std::string chooser = "FILE CHOOSER IS NOT AVAILABLE YET";
  int seen = 0;
  for (const char* path : {"File/Run LS-DYNA...", "File/Run Restart..."}) {
    ASSERT_EQ(p.send(std::string("menu ") + path).at(0), "ok") << path;
    ++seen;
    for (int i = 0; i < 50 && msg_count(p, chooser) < seen; ++i) kvtest::pump_sleep(0.1);
    EXPECT_EQ(msg_count(p, chooser), seen) << path;
  }
  EXPECT_EQ(msg_count(p, "KVMENUFILERUN IS NOT AVAILABLE YET"), 0);
  EXPECT_EQ(msg_count(p, "KVMENUFILERUNR IS NOT AVAILABLE YET"), 0);
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}
