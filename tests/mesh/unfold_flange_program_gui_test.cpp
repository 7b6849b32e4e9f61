// UNFOLD FLANGE in the running program: DFE > Preparation..., the Unfold
// tool, a click on the flange, Accept in the unfold menu and OK for the
// bent angle; the flange is measured on its scratch meshes and the
// command ends without changing the model. The scratch meshing leaves the
// grid tessellation on its angle test: the shaded display of a wavy
// surface is drawn from a different tessellation afterwards, while the
// line display stays as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/pool_surface.h"
#include "tests/geometry/surf_fixture.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

using pool_surface::Pt;

int put_patch(int part, Pt a, Pt b, Pt c, Pt d) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {a, b, d, c};
  s.loops = {{a, b, c, d, a}};
  s.part = part;
  return pool_surface::put(s);
}

// Part "BASE": a 100 x 100 plate tilted by 45 degrees about the x axis;
// part "FLANGE": a 30 wide flange bent off its upper edge by 90 degrees;
// part "WAVE": a wavy surface beside them. Seen from above, all three
// show as areas.
std::string write_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const float c = 70.710678f, f = 21.213203f;
  put_patch(add_part("BASE"), {0, 0, 0}, {100, 0, 0}, {100, c, c}, {0, c, c});
  put_patch(add_part("FLANGE"), {0, c, c}, {100, c, c}, {100, c + f, c - f}, {0, c + f, c - f});
  surf_fixture::Surf w = surf_fixture::wavy(10, 4, 3, 3, false);
  for (double &x : w.x) x = 140 + 8 * x;
  for (double &y : w.y) y *= 10;
  for (double &z : w.z) z *= 12;
  surf_fixture::store(w, add_part("WAVE"));
  const std::string db = kvtest::home_dir() + "/flange.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

std::vector<std::string> settled_pixels(Program &p) {
  std::vector<std::string> last;
  for (int i = 0; i < 40; ++i) {
    kvtest::pump_sleep(0.1);
    auto now = lines_with(p.send("pixels"), "colour ");
    if (!now.empty() && now == last) return now;
    last = now;
  }
  return last;
}

// Presses the button of the window once it is shown, and again while the
// window stays (a press that comes before the window's loop takes it is
// lost on a loaded machine); every button pressed here closes its window.
void press_in(Program &p, const std::string &window, const std::string &button) {
  auto s = wait_state(p, [&](const auto &st) { return has_window(st, window); });
  ASSERT_TRUE(has_window(s, window)) << window;
  ASSERT_EQ(first_answer(p, "press " + button), "ok") << window << ": " << button;
  for (int i = 0; i < 40; ++i) {
    kvtest::pump_sleep(0.25);
    if (!has_window(p.send("state"), window)) return;
    // The window is still up: the press may have been lost.
    if (i % 8 == 7) first_answer(p, "press " + button);
  }
}

std::string dump(const std::vector<std::string> &v) { return ::testing::PrintToString(v); }

}  // namespace

// The box of the pixels of one colour (x0, y0, x1, y1), all 0 when none.
std::vector<int> colour_box(const std::vector<std::string> &pixels, const std::string &rgb) {
  for (const std::string &l : pixels)
    if (l.rfind(rgb + " ", 0) == 0) {
      long n = 0;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (std::sscanf(l.c_str() + rgb.size(), "%ld %d %d %d %d", &n, &x0, &y0, &x1, &y1) == 5) return {x0, y0, x1, y1};
    }
  return {0, 0, 0, 0};
}

// The pixel line ("colour R G B COUNT box") whose box is `box`.
std::string line_with_box(const std::vector<std::string> &pixels, const std::vector<int> &box) {
  char tail[64];
  std::snprintf(tail, sizeof tail, " %d %d %d %d", box[0], box[1], box[2], box[3]);
  for (const std::string &l : pixels)
    if (l.size() > std::strlen(tail) && l.compare(l.size() - std::strlen(tail), std::string::npos, tail) == 0) return l;
  return "";
}

TEST(UnfoldFlangeProgram, MeasuresTheFlangeAndLeavesTheGridOnItsAngleTest) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "press Fill screen"), "ok");
  const auto lines_before = settled_pixels(p);
  ASSERT_EQ(first_answer(p, "press SHADE"), "ok");
  const auto shaded_before = settled_pixels(p);
  ASSERT_EQ(first_answer(p, "press SHADE"), "ok");
  ASSERT_EQ(settled_pixels(p), lines_before) << "the line display comes back as it was";
  ASSERT_NE(shaded_before, lines_before);
  // The flange and the wavy surface in the colours of their parts.
  const std::vector<int> flange = colour_box(lines_before, "124 216 131"),
                         wave = colour_box(lines_before, "77 174 255");
  ASSERT_GT(flange[2], flange[0]) << dump(lines_before);
  ASSERT_GT(wave[2], wave[0]) << dump(lines_before);
  const std::string flange_at =
      std::to_string((flange[0] + flange[2]) / 2) + " " + std::to_string((flange[1] + flange[3]) / 2);
  const std::string wave_before = line_with_box(shaded_before, wave);
  ASSERT_FALSE(wave_before.empty()) << dump(shaded_before);

  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  press_in(p, "Die Preparation", "Unfold");
  auto s = wait_state(p, [](const auto &st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  EXPECT_GE(count_msg(s, "SELECT FLANGE SURFACES TO BE UNFOLDED"), 1);
  ASSERT_EQ(first_answer(p, "click " + flange_at), "ok");
  press_in(p, "Select Surfaces", "OK");
  // The base and the unfold line found are shown for acceptance.
  press_in(p, "UNFOLD", "Accept");
  press_in(p, "Input Bent Angle", "OK");
  s = wait_state(p, [](const auto &st) { return count_msg(st, "UNFOLD FLANGE IS FINISHED.") > 0; });
  const auto msgs = lines_with(s, "msg ");
  ASSERT_EQ(count_msg(s, "UNFOLD FLANGE IS FINISHED."), 1) << dump(msgs);
  EXPECT_EQ(count_msg(s, "UNFOLDED SURFACE IS NOT AVAILABLE YET"), 1) << dump(msgs);
  EXPECT_EQ(count_msg(s, "FAIL TO UNFOLD"), 0) << dump(msgs);
  EXPECT_EQ(count_msg(s, "FAIL TO DETERMINATE THE BASE SURFACES."), 0) << dump(msgs);
  EXPECT_EQ(count_msg(s, "FILE OPERATION FAIL"), 0) << dump(msgs);
  // The preparation dialog comes back; it is left for the view.
  press_in(p, "Die Preparation", "Exit");
  s = wait_state(p, [](const auto &st) { return !has_window(st, "Die Preparation"); });

  // Lines as before; the shaded wavy surface from the angle test's grid.
  EXPECT_EQ(settled_pixels(p), lines_before) << "the model and the view are as they were";
  ASSERT_EQ(first_answer(p, "press SHADE"), "ok");
  const auto shaded_after = settled_pixels(p);
  const std::string wave_after = line_with_box(shaded_after, wave);
  ASSERT_FALSE(wave_after.empty()) << dump(shaded_after);
  EXPECT_NE(wave_after, wave_before) << "the wavy surface shaded from the angle test's grid";
  ASSERT_EQ(first_answer(p, "press SHADE"), "ok");
  settled_pixels(p);

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "after.kv"));
  EXPECT_EQ(NSURF, 3);
  EXPECT_EQ(NLINE, 0);
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(NNODE, 0);
}

// Two picked surfaces that do not touch are refused before any question,
// and a cancelled bent angle ends the command; the model is as it was.
TEST(UnfoldFlangeProgram, SeparateFlangesAndACancelledAngleEndTheCommand) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "press Fill screen"), "ok");
  const auto lines = settled_pixels(p);
  const std::vector<int> flange = colour_box(lines, "124 216 131"), wave = colour_box(lines, "77 174 255");
  auto centre = [](const std::vector<int>& b) {
    return std::to_string((b[0] + b[2]) / 2) + " " + std::to_string((b[1] + b[3]) / 2);
  };
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  press_in(p, "Die Preparation", "Unfold");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_EQ(first_answer(p, "click " + centre(flange)), "ok");
  ASSERT_EQ(first_answer(p, "click " + centre(wave)), "ok");
  press_in(p, "Select Surfaces", "OK");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "UNFOLD FLANGE IS ENDED.") > 0; });
  EXPECT_EQ(count_msg(s, "THE FLANGE SURFACES ARE NOT CONNECTED; PICK ONE FLANGE AT A TIME."), 1)
      << dump(lines_with(s, "msg "));
  EXPECT_FALSE(has_window(s, "UNFOLD"));

  press_in(p, "Die Preparation", "Unfold");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_EQ(first_answer(p, "click " + centre(flange)), "ok");
  press_in(p, "Select Surfaces", "OK");
  press_in(p, "UNFOLD", "Accept");
  press_in(p, "Input Bent Angle", "Cancel");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "UNFOLD FLANGE IS ENDED.") > 1; });
  EXPECT_EQ(count_msg(s, "UNFOLD FLANGE IS ENDED."), 2) << dump(lines_with(s, "msg "));
  EXPECT_EQ(count_msg(s, "IS NOT AVAILABLE YET"), 0);
  press_in(p, "Die Preparation", "Exit");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Die Preparation"); });
  EXPECT_EQ(settled_pixels(p), lines) << "no line of the command is left in the view";
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "after.kv"));
  EXPECT_EQ(NSURF, 3);
  EXPECT_EQ(NLINE, 0);
}
