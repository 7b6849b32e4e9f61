// UNTRIM SURFACE in the running program: the SURFACE page's button, a click
// on the holed patch, Yes at the question; the saved model holds the
// untrimmed copy and the two trim loops as lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "geometry/pool_surface.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::count_msg;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;
using patch_model::windows_titled;

namespace {

// Part "DIE": a flat 100 x 100 patch trimmed to 10..90 with a hole 40..60.
std::string write_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  s.loops = {pool_surface::square(10, 90, 10, 90), pool_surface::square(40, 60, 40, 60),
             pool_surface::square(0.1f, 0.9f, 0.1f, 0.9f), pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
  s.loop_flag = 1;
  s.part = part;
  pool_surface::put(s);
  const std::string db = kvtest::home_dir() + "/untrim.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

// The view pixel of model point (x, y): the red box of the trimmed patch
// spans 10..90.
struct Mapper {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string at(float x, float y) const {
    const float fx = (x - 10) / 80, fy = (y - 10) / 80;
    const int px = x0 + int((x1 - x0) * fx + 0.5f), py = y1 - int((y1 - y0) * fy + 0.5f);
    return "click " + std::to_string(px) + " " + std::to_string(py);
  }
};

}  // namespace

TEST(SurfUntrimProgram, UntrimFromTheSurfacePageKeepsTheLoopsAsLines) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "press Fill screen"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  auto s = wait_state(p, [](const auto& st) { return windows_titled(st, "Surface") == 1; });
  ASSERT_EQ(windows_titled(s, "Surface"), 1);
  Mapper m;
  for (const auto& l : lines_with(p.send("pixels"), "colour 255 0 0 ")) {
    long n = 0;
    std::sscanf(l.c_str(), "%ld %d %d %d %d", &n, &m.x0, &m.y0, &m.x1, &m.y1);
  }
  ASSERT_GT(m.x1 - m.x0, 100) << "the patch is drawn";
  ASSERT_EQ(kvtest::first_answer(p, "press Untrim Surface"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  ASSERT_EQ(kvtest::first_answer(p, m.at(25, 50)), "ok");
  bool asked = false;
  for (int i = 0; i < 200 && !asked; ++i) {
    asked = kvtest::first_answer(p, "press Yes") == "ok";
    if (!asked) kvtest::pump_sleep(0.05);
  }
  ASSERT_TRUE(asked) << "the question whether to keep the loops";
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces")) << "the next pick";
  ASSERT_EQ(kvtest::first_answer(p, "press Cancel"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "READY.") >= 1 && !has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "untrimmed.kv"));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][9], 0);
  EXPECT_EQ(SURFREC[1][6], 1);
  EXPECT_EQ(SURFREC[1][0], 2) << "a new surface ID";
  const int last = SLOOP.v[SURFREC[1][7]], first = SURFREC[1][7] == 1 ? 1 : SLOOP.v[SURFREC[1][7] - 1] + 1;
  EXPECT_EQ(last - first + 1, 60);
  EXPECT_EQ(NLINE, 2) << "the outer trim loop and the hole as lines";
  EXPECT_EQ(NLPT, 10);
}
