// The SURFACE page in the running program: Preprocess/Surface opens it,
// its buttons reach the show-surface, iso-line respacing and surface
// intersection commands, and its display switches report themselves.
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
#include "tests/app/patch_model.h"
#include "tests/geometry/pool_surface.h"

using kvtest::count_msg;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

std::vector<std::string> msgs(const std::vector<std::string>& state) { return lines_with(state, "msg "); }


std::string write_model() { return patch_model::write(); }

}  // namespace

// The patch's red pixels (its iso lines in the part colour).
using patch_model::EDGE_X;
using patch_model::EDGE_Y;
using patch_model::windows_titled;

long red_pixels(Program& p) {
  for (const auto& l : lines_with(p.send("pixels"), "colour 255 0 0 ")) return std::atol(l.c_str());
  return 0;
}

// Starts the program on the patch, fills the view with it and opens the
// page from the menu.
void open_page(Program& p) {
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "press Fill screen"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  const auto s = wait_state(p, [](const auto& st) { return windows_titled(st, "Surface") == 1; });
  ASSERT_EQ(windows_titled(s, "Surface"), 1) << "the page opens";
}

void quit(Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
}

TEST(SurfacePageProgram, ShowSurfaceAndRespaceRunFromTheirButtons) {
  Program p({write_model()});
  open_page(p);
  const long before = red_pixels(p);
  ASSERT_GT(before, 0) << "the patch is drawn";

  // Show Surface: a click on the patch reports it, a typed number outside
  // the model is refused, OK ends the command.
  ASSERT_EQ(kvtest::first_answer(p, "press Show Surface"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Surface Number"); });
  ASSERT_TRUE(has_window(s, "Surface Number"));
  ASSERT_EQ(kvtest::first_answer(p, "click " + std::to_string(EDGE_X) + " " + std::to_string(EDGE_Y)), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SURFACE, PART: 1") == 1; });
  EXPECT_EQ(count_msg(s, "CONTROL POINTS IN U AND V: 2"), 1);
  ASSERT_EQ(kvtest::first_answer(p, "input 1 7"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press Show"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "THE SURFACE NUMBER MUST LIE IN 1 TO") == 1; });
  EXPECT_EQ(count_msg(s, "THE SURFACE NUMBER MUST LIE IN 1 TO 1."), 1) << msgs(s).back();
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Surface Number"); });
  EXPECT_FALSE(has_window(s, "Surface Number"));
  EXPECT_EQ(msgs(s).back(), "READY.");
  EXPECT_EQ(red_pixels(p), before) << "showing changes no drawing";

  // Respace U-V Line: pick the patch, ask for 20 x 20 lines; the patch is
  // drawn again with them. Cancel in the next pick ends the command.
  ASSERT_EQ(kvtest::first_answer(p, "press Respace U-V Line"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  ASSERT_EQ(kvtest::first_answer(p, "click " + std::to_string(EDGE_X) + " " + std::to_string(EDGE_Y)), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "NUMBER OF U-V LINES"); });
  ASSERT_TRUE(has_window(s, "NUMBER OF U-V LINES"));
  ASSERT_EQ(kvtest::first_answer(p, "input 1 20"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "input 2 20"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  const long after = red_pixels(p);
  EXPECT_GT(after, 2 * before) << "20 x 20 iso lines in place of 5 x 5, the boundary drawn with both";
  ASSERT_EQ(kvtest::first_answer(p, "press Cancel"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Surfaces"); });
  EXPECT_FALSE(has_window(s, "Select Surfaces"));
  EXPECT_EQ(windows_titled(s, "Surface"), 1) << "the page stays open";
  EXPECT_EQ(red_pixels(p), after);
  quit(p);
}

TEST(SurfacePageProgram, DisplaySwitchesReportAndTheSecondOpeningKeepsOnePage) {
  Program p({write_model()});
  open_page(p);
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  auto s = p.send("state");
  EXPECT_EQ(windows_titled(s, "Surface"), 1);

  // Normals on; then surfaces off takes the normals along and greys their
  // box out; surfaces on again makes it usable.
  ASSERT_EQ(kvtest::first_answer(p, "press Draw Normals"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SURFACE NORMALS ARE SHOWN.") == 1; });
  ASSERT_EQ(kvtest::first_answer(p, "press Draw Surfaces"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SURFACE NORMALS ARE HIDDEN.") == 1; });
  std::vector<std::string> m = msgs(s);
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], "SURFACES ARE DRAWN SHADED.");
  EXPECT_EQ(m.back(), "SURFACE NORMALS ARE HIDDEN.");
  EXPECT_EQ(kvtest::first_answer(p, "press Draw Normals"), "error no such button") << "inactive while surfaces are off";
  ASSERT_EQ(kvtest::first_answer(p, "press Draw Surfaces"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SURFACES ARE DRAWN AS LINES.") == 1; });
  EXPECT_EQ(kvtest::first_answer(p, "press Draw Normals"), "ok");

  ASSERT_EQ(kvtest::first_answer(p, "press Close"), "ok");
  s = wait_state(p, [](const auto& st) { return windows_titled(st, "Surface") == 0; });
  EXPECT_EQ(windows_titled(s, "Surface"), 0);
  // The menu opens it again after it closed.
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  s = wait_state(p, [](const auto& st) { return windows_titled(st, "Surface") == 1; });
  EXPECT_EQ(windows_titled(s, "Surface"), 1);
  quit(p);
}

// Two patches: a flat 100 x 100 one in part "DIE" and, in part "PUNCH",
// one sloping from x = 30 (z = -20) to x = 70 (z = 20): they meet along
// x = 50.
std::string write_two_patches() {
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

// Picks the surface under model x (at mid y) in the surface dialog.
void pick_at(Program& p, const Pixels& box, double x) {
  const int px = box.x0 + int((box.x1 - box.x0) * x / 100.0), py = (box.y0 + box.y1) / 2;
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  ASSERT_EQ(kvtest::first_answer(p, "click " + std::to_string(px) + " " + std::to_string(py)), "ok");
}

// Surface Intersect: a cancel in the first pick changes nothing; the two
// patches picked in the view give the line along x = 50, drawn in the
// current part's colour over the whole height.
TEST(SurfacePageProgram, SurfaceIntersectDrawsTheLineOfTwoPickedSurfaces) {
  Program p({write_two_patches()});
  open_page(p);
  const Pixels before = pixels(p);
  ASSERT_GT(before.x1, before.x0) << "the flat patch is drawn in red";

  ASSERT_EQ(kvtest::first_answer(p, "press Surface Intersect"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  EXPECT_EQ(count_msg(s, "SELECT THE FIRST SURFACE TO INTERSECT."), 1);
  ASSERT_EQ(kvtest::first_answer(p, "press Cancel"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Surfaces"); });
  EXPECT_EQ(msgs(s).back(), "READY.");
  EXPECT_EQ(pixels(p).count, before.count);

  // The sloping patch near its low edge, then the flat one near its left.
  ASSERT_EQ(kvtest::first_answer(p, "press Surface Intersect"), "ok");
  pick_at(p, before, 33);
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SELECT THE SECOND SURFACE") == 1; });
  EXPECT_EQ(count_msg(s, "SURFACE, PART: 2"), 1);
  pick_at(p, before, 3);
  s = wait_state(p, [](const auto& st) { return count_msg(st, "READY.") >= 2; });
  EXPECT_EQ(count_msg(s, "SURFACE, PART: 1"), 1);
  EXPECT_EQ(count_msg(s, "NO INTERSECTION FOUND"), 0);
  EXPECT_FALSE(has_window(s, "Select Surfaces"));
  EXPECT_GT(pixels(p).count.at("255 0 0"), before.count.at("255 0 0") + (before.y1 - before.y0) / 2);
  quit(p);
}
