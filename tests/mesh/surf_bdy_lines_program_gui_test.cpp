// The boundary of a surface in the running program: a patch without iso
// lines is shown by its boundary alone, drawn as temporary lines that leave
// the saved model's line table empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "geometry/pool_surface.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::lines_with;
using kvtest::Program;

namespace {

// Part "DIE" with a flat 100 x 100 patch and a square hole of 40 in its
// middle; word 9 below 0 turns its iso lines off.
std::string write_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  s.loops = {pool_surface::square(0, 100, 0, 100), pool_surface::square(30, 70, 30, 70), pool_surface::square(0, 1, 0, 1),
             pool_surface::square(0.3f, 0.7f, 0.3f, 0.7f)};
  s.loop_flag = 1;
  s.grid = -1;
  s.part = part;
  pool_surface::put(s);
  const std::string db = kvtest::home_dir() + "/bdy.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

struct Box {
  long count = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Box red(Program& p) {
  Box b;
  for (const auto& l : lines_with(p.send("pixels"), "colour 255 0 0 "))
    std::sscanf(l.c_str(), "%ld %d %d %d %d", &b.count, &b.x0, &b.y0, &b.x1, &b.y1);
  return b;
}

}  // namespace

TEST(SurfBdyLinesProgram, APatchWithoutIsoLinesIsShownByItsBoundary) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "press Fill screen"), "ok");
  Box b;
  for (int i = 0; i < 100 && b.x1 - b.x0 < 100; ++i) {
    kvtest::pump_sleep(0.05);
    b = red(p);
  }
  ASSERT_GT(b.x1 - b.x0, 100) << "the outer boundary spans the view";
  ASSERT_GT(b.y1 - b.y0, 100);
  // Outline pixels only: the four sides and the hole, far fewer than the
  // filled box.
  EXPECT_LT(b.count, long(b.x1 - b.x0 + 1) * long(b.y1 - b.y0 + 1) / 10);
  EXPECT_EQ(kvtest::count_msg(p.send("state"), "DRAWSURFBDY IS NOT AVAILABLE YET"), 0);
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "bdy_saved.kv"));
  EXPECT_EQ(NLINE, 0) << "the boundary lines were taken out again";
  EXPECT_EQ(NLPT, 0);
}
