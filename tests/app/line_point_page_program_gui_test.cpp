// The LINE/POINT page in the running program: Preprocess/Line/Points opens
// it, its Show Line button and the Utilities menu's line length reach their
// commands through the screen menu and the value dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::lines_with;
using kvtest::Program;
using kvtest::count_msg;
using kvtest::has_window;
using kvtest::wait_state;

namespace {


void quit(Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
}

// Chooses line 1 by number in the line menu and its value dialog.
void line_number_one(Program& p) {
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "SHOW LINE POINTS"); });
  ASSERT_TRUE(has_window(s, "SHOW LINE POINTS"));
  ASSERT_EQ(kvtest::first_answer(p, "press Line Number"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "LINE NUMBER"); });
  ASSERT_TRUE(has_window(s, "LINE NUMBER"));
  ASSERT_EQ(kvtest::first_answer(p, "input 1 1"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
}

}  // namespace

TEST(LinePointPageProgram, ShowLineAndLineLength) {
  Program p({patch_model::write_line("line.kv")});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Line/Points"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Line/Point"); });
  ASSERT_TRUE(has_window(s, "Line/Point"));

  ASSERT_EQ(kvtest::first_answer(p, "press Show Line"), "ok");
  line_number_one(p);
  s = wait_state(p, [](const auto& st) { return count_msg(st, " POINTS") == 1; });
  EXPECT_EQ(count_msg(s, "LINE 1 OF PART DIE     : 3 POINTS"), 1);
  ASSERT_EQ(kvtest::first_answer(p, "press Back"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "SHOW LINE POINTS"); });
  EXPECT_TRUE(has_window(s, "Line/Point")) << "the page stays open";

  ASSERT_EQ(kvtest::first_answer(p, "menu Utilities/Length of Line"), "ok");
  line_number_one(p);
  s = wait_state(p, [](const auto& st) { return count_msg(st, "LENGTH OF THE LINE:") == 1; });
  EXPECT_EQ(count_msg(s, "LENGTH OF THE LINE: 30.0000"), 1);
  ASSERT_EQ(kvtest::first_answer(p, "press Back"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "SHOW LINE POINTS"); });
  ASSERT_EQ(kvtest::first_answer(p, "press Close"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Line/Point"); });
  EXPECT_FALSE(has_window(s, "Line/Point"));
  quit(p);
}
