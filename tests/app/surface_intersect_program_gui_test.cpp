// SURFACE INTERSECT in the running program: the Surface page's button
// starts it, the two surfaces are picked in the view through the surface
// dialog, and the intersection line is drawn into the current part; a
// cancel leaves the drawing as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/pool_surface.h"

using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

int count_msg(const std::vector<std::string>& state, const std::string& text) {
  int n = 0;
  for (const auto& m : lines_with(state, "msg "))
    if (m.find(text) != std::string::npos) ++n;
  return n;
}

std::string first(Program& p, const std::string& command) {
  const auto lines = p.send(command);
  return lines.empty() ? std::string() : lines.front();
}

// A flat 100 x 100 patch in part "DIE" and, in part "PUNCH", a patch
// sloping from x = 30 (z = -20) to x = 70 (z = 20): they meet along x = 50.
std::string write_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int die = add_part("DIE");
  const int punch = add_part("PUNCH");
  pool_surface::Spec s = pool_surface::bilinear();
  for (auto& c : s.cps) c[0] *= 100, c[1] *= 100;
  s.loops = {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}}};
  s.part = die;
  pool_surface::put(s);
  pool_surface::Spec t = pool_surface::bilinear();
  for (auto& c : t.cps) c = {30 + 40 * c[0], 100 * c[1], -20 + 40 * c[0]};
  t.loops = {{{30, 0, -20}, {70, 0, 20}, {70, 100, 20}, {30, 100, -20}, {30, 0, -20}}};
  t.part = punch;
  pool_surface::put(t);
  CURPART = die;
  const std::string db = kvtest::home_dir() + "/two_patches.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

// Pixel counts of each colour and the box of the red one (the DIE part).
struct Pixels {
  std::map<std::string, long> count;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Pixels pixels(Program& p) {
  Pixels out;
  for (const auto& l : lines_with(p.send("pixels"), "colour ")) {
    std::istringstream in(l);
    int r, g, b;
    long n;
    in >> r >> g >> b >> n;
    const std::string key = std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
    out.count[key] = n;
    if (key == "255 0 0") in >> out.x0 >> out.y0 >> out.x1 >> out.y1;
  }
  return out;
}

void quit(Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
}

// Picks the surface under model x (at mid y) in the open surface dialog.
void pick_at(Program& p, const Pixels& box, double x) {
  const int px = box.x0 + int((box.x1 - box.x0) * x / 100.0), py = (box.y0 + box.y1) / 2;
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  ASSERT_EQ(first(p, "click " + std::to_string(px) + " " + std::to_string(py)), "ok");
}

}  // namespace

TEST(SurfaceIntersectProgram, TwoPickedSurfacesGiveALineAndACancelNothing) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first(p, "press Fill screen"), "ok");
  ASSERT_EQ(first(p, "menu Preprocess/Surface"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Surface"); });
  const Pixels before = pixels(p);
  ASSERT_GT(before.x1, before.x0) << "the flat patch is drawn in red";

  // A cancel in the first pick.
  ASSERT_EQ(first(p, "press Surface Intersect"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  EXPECT_EQ(count_msg(s, "SELECT THE FIRST SURFACE TO INTERSECT."), 1);
  ASSERT_EQ(first(p, "press Cancel"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Surfaces"); });
  EXPECT_EQ(lines_with(s, "msg ").back(), "READY.");
  EXPECT_EQ(pixels(p).count, before.count);

  // The sloping patch near its low edge, then the flat one near its left.
  ASSERT_EQ(first(p, "press Surface Intersect"), "ok");
  pick_at(p, before, 33);
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SELECT THE SECOND SURFACE") == 2; });
  EXPECT_EQ(count_msg(s, "SURFACE, PART: 2"), 1);
  pick_at(p, before, 3);
  s = wait_state(p, [](const auto& st) { return count_msg(st, "READY.") >= 2; });
  EXPECT_EQ(count_msg(s, "SURFACE, PART: 1"), 1);
  EXPECT_EQ(count_msg(s, "NO INTERSECTION FOUND"), 0);
  EXPECT_FALSE(has_window(s, "Select Surfaces"));
  // The line along x = 50 in the DIE part's red, over the whole height.
  const Pixels after = pixels(p);
  EXPECT_GT(after.count.at("255 0 0"), before.count.at("255 0 0") + (before.y1 - before.y0) / 2);
  quit(p);
}
