// SKIN SURFACE in the running program: the SURFACE page's button, clicks on
// two lines (a second click on the first refused), Make And End; the
// skinning is not available yet and says so, and the command ends ready.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::count_msg;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;
using patch_model::windows_titled;

namespace {

// Part "DIE" with three lines along x at y = 10, 20, 30.
std::string write_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  for (int k = 1; k <= 3; ++k) {
    const float y = 10.0f * float(k);
    const float p[9] = {0, y, 0, 50, y, 0, 100, y, 0};
    add_line(part, 3, p, 0);
  }
  const std::string db = kvtest::home_dir() + "/skin.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

bool wait_msg(Program& p, const std::string& text, int count = 1) {
  const auto s = wait_state(p, [&](const auto& st) { return count_msg(st, text) >= count; });
  return count_msg(s, text) >= count;
}

}  // namespace

TEST(SurfSkinProgram, PickTwoLinesAndMakeFromTheSurfacePage) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "press Fill screen"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  auto s = wait_state(p, [](const auto& st) { return windows_titled(st, "Surface") == 1; });
  ASSERT_EQ(windows_titled(s, "Surface"), 1);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& l : lines_with(p.send("pixels"), "colour 255 0 0 ")) {
    long n = 0;
    std::sscanf(l.c_str(), "%ld %d %d %d %d", &n, &x0, &y0, &x1, &y1);
  }
  ASSERT_GT(x1 - x0, 100) << "the lines are drawn";
  // y = 10 at the bottom row of red pixels, 30 at the top.
  auto at_line = [&](int k) {
    const int py = y1 - (y1 - y0) * (k - 1) / 2;
    return "click " + std::to_string((x0 + x1) / 2 + 40) + " " + std::to_string(py);
  };
  ASSERT_EQ(kvtest::first_answer(p, "press Skin Surface"), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK THE LINES TO SKIN, ONE BY ONE."));
  ASSERT_EQ(kvtest::first_answer(p, at_line(1)), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK THE LINES TO SKIN, ONE BY ONE.", 2));
  ASSERT_EQ(kvtest::first_answer(p, at_line(1)), "ok");
  ASSERT_TRUE(wait_msg(p, "LINE     1 ALREADY PICKED"));
  ASSERT_EQ(kvtest::first_answer(p, at_line(3)), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK THE LINES TO SKIN, ONE BY ONE.", 4));
  ASSERT_EQ(kvtest::first_answer(p, "press Make And End"), "ok");
  ASSERT_TRUE(wait_msg(p, "build_skin_surf IS NOT AVAILABLE YET"));
  ASSERT_TRUE(wait_msg(p, "READY."));
  s = p.send("state");
  EXPECT_EQ(count_msg(s, "LINE     3 ALREADY PICKED"), 0);
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
}
