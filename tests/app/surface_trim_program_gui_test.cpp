// TRIM SURFACE and REMOVE HOLE in the running program, from the buttons of
// the SURFACE page, through their screen menus, a click on the patch and
// the size dialog; the saved model is read back and checked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/lines.h"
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

using pool_surface::Pt;

std::vector<Pt> diamond(float cx, float cy, float r) {
  return {{cx - r, cy, 0}, {cx, cy - r, 0}, {cx + r, cy, 0}, {cx, cy + r, 0}, {cx - r, cy, 0}};
}

// Part "DIE" with a flat 100 x 100 patch (parameters = model x, y) and,
// with holes, its outer loop and three diamond holes of diameters 10, 30
// and 60; without, a closed circle line of radius 20 about the centre.
std::string write_model(bool holes) {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 100, 100};
  s.range[1] = s.range[3] = 100;
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  const auto outer = pool_surface::square(0, 100, 0, 100);
  if (holes) {
    const std::vector<std::vector<Pt>> h = {diamond(15, 15, 5), diamond(50, 75, 15), diamond(70, 30, 30)};
    s.loops.push_back(outer);
    s.loops.insert(s.loops.end(), h.begin(), h.end());
    s.loops.push_back(outer);
    s.loops.insert(s.loops.end(), h.begin(), h.end());
    s.loop_flag = 1;
  } else {
    s.loops = {outer};
    std::vector<float> c;
    for (int i = 0; i <= 120; ++i) {
      const double a = 2 * M_PI * i / 120;
      c.insert(c.end(), {50 + float(20 * std::cos(a)), 50 + float(20 * std::sin(a)), 0.0f});
    }
    add_line(part, 121, c.data(), 0);
  }
  s.part = part;
  pool_surface::put(s);
  const std::string db = kvtest::home_dir() + (holes ? "/holes.kv" : "/circle.kv");
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

int windows_titled(const std::vector<std::string>& state, const std::string& title) {
  int n = 0;
  for (const auto& line : lines_with(state, "window "))
    if (line.size() > title.size() && line.compare(line.size() - title.size() - 1, title.size() + 1, " " + title) == 0)
      ++n;
  return n;
}

void open_page(Program& p) {
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "press Fill screen"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  const auto s = wait_state(p, [](const auto& st) { return windows_titled(st, "Surface") == 1; });
  ASSERT_EQ(windows_titled(s, "Surface"), 1);
}

bool wait_msg(Program& p, const std::string& text) {
  const auto s = wait_state(p, [&](const auto& st) { return count_msg(st, text) >= 1; });
  return count_msg(s, text) >= 1;
}

bool wait_window(Program& p, const std::string& title) {
  const auto s = wait_state(p, [&](const auto& st) { return has_window(st, title); });
  return has_window(s, title);
}

// The view pixel of model point (x, y) once the patch fills the view: the
// patch's box in red pixels.
struct Mapper {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string at(float x, float y) const {
    const int px = x0 + int(std::lround((x1 - x0) * x / 100.0)), py = y1 - int(std::lround((y1 - y0) * y / 100.0));
    return "click " + std::to_string(px) + " " + std::to_string(py);
  }
};
Mapper mapper(Program& p) {
  Mapper m;
  for (const auto& l : lines_with(p.send("pixels"), "colour 255 0 0 ")) {
    long n = 0;
    std::sscanf(l.c_str(), "%ld %d %d %d %d", &n, &m.x0, &m.y0, &m.x1, &m.y1);
  }
  return m;
}

TEST(SurfaceTrimProgram, RemoveHoleBySizeFromThePage) {
  Program p({write_model(true)});
  open_page(p);
  const Mapper m = mapper(p);
  ASSERT_GT(m.x1 - m.x0, 100) << "the patch is drawn";
  ASSERT_EQ(kvtest::first_answer(p, "press Remove Hole"), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK A SURFACE, OR CHOOSE ALL SURFACES."));
  ASSERT_EQ(kvtest::first_answer(p, m.at(30, 55)), "ok");
  ASSERT_TRUE(wait_msg(p, "CHOOSE HOLES OR BOUNDARY CUT."));
  ASSERT_EQ(kvtest::first_answer(p, "press Holes"), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK THE HOLES TO REMOVE; OK REMOVES THEM."));
  ASSERT_EQ(kvtest::first_answer(p, "press By Size"), "ok");
  ASSERT_TRUE(wait_window(p, "SIZE CRITERION OF HOLE"));
  ASSERT_EQ(kvtest::first_answer(p, "input 1 30"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(wait_msg(p, "2 HOLES WERE ADDED TO THE SELECTION."));
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  const auto s = wait_state(p, [](const auto& st) { return count_msg(st, "PICK A SURFACE, OR CHOOSE ALL SURFACES.") >= 2; });
  ASSERT_EQ(count_msg(s, "PICK A SURFACE, OR CHOOSE ALL SURFACES."), 2);
  ASSERT_EQ(kvtest::first_answer(p, "press Back"), "ok");
  ASSERT_TRUE(wait_msg(p, "READY."));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "removed.kv"));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 4) << "outer loops and the hole of 60";
}

TEST(SurfaceTrimProgram, TrimSurfaceByACircleLineFromThePage) {
  Program p({write_model(false)});
  open_page(p);
  const Mapper m = mapper(p);
  ASSERT_GT(m.x1 - m.x0, 100);
  ASSERT_EQ(kvtest::first_answer(p, "press Trim Surface"), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK A SURFACE."));
  ASSERT_EQ(kvtest::first_answer(p, m.at(10, 10)), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK CLOSED LINES AS TRIMMING LOOPS."));
  ASSERT_EQ(kvtest::first_answer(p, m.at(70, 50.5f)), "ok");
  ASSERT_TRUE(wait_msg(p, "THE LOOP IS ACCEPTED."));
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(wait_msg(p, "DEFINE TRIMMING LOOPS ON THE SURFACE, OR OK TO TRIM."));
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(wait_window(p, "Kestrova Question"));
  ASSERT_EQ(kvtest::first_answer(p, "press Yes"), "ok");
  const auto s = wait_state(p, [](const auto& st) { return count_msg(st, "PICK A SURFACE.") >= 2; });
  ASSERT_EQ(count_msg(s, "PICK A SURFACE."), 2);
  ASSERT_EQ(kvtest::first_answer(p, "press Back"), "ok");
  ASSERT_TRUE(wait_msg(p, "READY."));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "trimmed.kv"));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 3) << "the plate with a hole, no parameter outer loop";
}

}  // namespace
