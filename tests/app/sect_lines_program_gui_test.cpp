// "Create S-line" in the running program: the LINE/POINT page's button
// picks a surface, asks for the numbers of section lines and adds them as
// lines of the current part, which the saved model holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::count_msg;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

using patch_model::EDGE_X;
using patch_model::EDGE_Y;
using patch_model::windows_titled;

TEST(SectLinesProgram, CountsOneAndOneAddFourLines) {
  Program p({patch_model::write()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "press Fill screen"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Line/Points"), "ok");
  auto s = wait_state(p, [](const auto& st) { return windows_titled(st, "Line/Point") == 1; });
  ASSERT_EQ(windows_titled(s, "Line/Point"), 1);
  ASSERT_EQ(kvtest::first_answer(p, "press Create S-line"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  ASSERT_EQ(kvtest::first_answer(p, "click " + std::to_string(EDGE_X) + " " + std::to_string(EDGE_Y)), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "NUMBER OF SECTION LINES"); });
  ASSERT_TRUE(has_window(s, "NUMBER OF SECTION LINES"));
  EXPECT_EQ(count_msg(s, "SURFACE, PART: 1"), 1);
  EXPECT_EQ(count_msg(s, "PICK A SURFACE."), 1);
  // 200 is refused and the dialog comes back.
  ASSERT_EQ(kvtest::first_answer(p, "input 1 200"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "MUST BE BELOW 200") == 1; });
  s = wait_state(p, [](const auto& st) { return has_window(st, "NUMBER OF SECTION LINES"); });
  ASSERT_TRUE(has_window(s, "NUMBER OF SECTION LINES"));
  ASSERT_EQ(kvtest::first_answer(p, "input 1 1"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "input 2 1"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  ASSERT_EQ(kvtest::first_answer(p, "press Cancel"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "slines.kv"));
  ASSERT_EQ(NLINE, 4);
  // Two lines of constant u (x = 0, x = 100), then two of constant v.
  const float want[4][2][2] = {{{0, 0}, {0, 100}}, {{100, 0}, {100, 100}}, {{0, 0}, {100, 0}}, {{0, 100}, {100, 100}}};
  for (int l = 1; l <= 4; ++l) {
    const int first = l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1, last = IDIV1000(LINEPK[l]);
    ASSERT_EQ(last - first + 1, 2) << "line " << l;
    EXPECT_EQ(IMOD1000(LINEPK[l]), 1);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(LINEXYZ[first + k][0], want[l - 1][k][0], 1e-3) << "line " << l;
      EXPECT_NEAR(LINEXYZ[first + k][1], want[l - 1][k][1], 1e-3) << "line " << l;
    }
  }
}
