// "Create S-line" in the running program: the LINE/POINT page's button
// picks a surface, asks for the numbers of section lines and adds them as
// lines of the current part, which the saved model holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/pool_surface.h"

using kvtest::count_msg;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

// A database of part "DIE" holding one flat untrimmed 100 x 100 patch.
std::string write_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  pool_surface::Spec s = pool_surface::bilinear();
  for (auto& c : s.cps) c[0] *= 100, c[1] *= 100;
  s.loops = {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}}};
  s.part = part;
  pool_surface::put(s);
  const std::string db = kvtest::home_dir() + "/patch.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

// The left edge of the patch once it fills the view.
constexpr int EDGE_X = 140, EDGE_Y = 417;

int windows_titled(const std::vector<std::string>& state, const std::string& title) {
  int n = 0;
  for (const auto& line : lines_with(state, "window "))
    if (line.size() > title.size() && line.compare(line.size() - title.size() - 1, title.size() + 1, " " + title) == 0)
      ++n;
  return n;
}

}  // namespace

TEST(SectLinesProgram, CountsOneAndOneAddFourLines) {
  Program p({write_model()});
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
