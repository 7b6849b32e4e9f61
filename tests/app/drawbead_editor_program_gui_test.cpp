// Tools > Draw Bead... in the running program: a new draw-bead property is
// created through its page, its bending curve estimated by the force
// prediction from the curve chooser, and the saved model holds it; Modify
// and Delete reach the page and the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/db_tables.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

bool open(Program& p, const std::string& title) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title); });
  return has_window(s, title);
}
bool closed(Program& p, const std::string& title) {
  auto s = wait_state(p, [&](const auto& st) { return !has_window(st, title); });
  return !has_window(s, title);
}

}  // namespace

TEST(DrawBeadEditorProgram, NewPropertyTakesTheEstimatedBendingCurve) {
  Program p({patch_model::write()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu Tools/Draw Bead..."), "ok");
  ASSERT_TRUE(open(p, "Draw Bead"));
  // Without a property the bead button is inactive.
  EXPECT_NE(first_answer(p, "press New draw bead"), "ok");
  ASSERT_EQ(first_answer(p, "press New draw-bead property"), "ok");
  ASSERT_TRUE(open(p, "DRAW BEAD PROPERTIES"));
  // Full lock is on for new beads: switch it off to reach the curve chooser.
  ASSERT_EQ(first_answer(p, "press Full Lock Force"), "ok");
  ASSERT_EQ(first_answer(p, "press ..."), "ok");
  ASSERT_TRUE(open(p, "Drawbead Load Curve"));
  ASSERT_EQ(first_answer(p, "press Auto"), "ok");
  ASSERT_TRUE(open(p, "Draw Bead Force Prediction")) << "prediction dialog";
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(open(p, "Drawbead Load Curve"));
  auto s = wait_state(p, [](const auto& st) { return count_msg(st, "RESTRAINING-FORCE CURVE ADDED") == 1; });
  EXPECT_EQ(count_msg(s, "RESTRAINING-FORCE CURVE ADDED"), 1);
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(open(p, "DRAW BEAD PROPERTIES"));
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(closed(p, "DRAW BEAD PROPERTIES"));
  // The property is listed, current and editable: Modify opens its page.
  ASSERT_EQ(first_answer(p, "press Edit the current property"), "ok");
  ASSERT_TRUE(open(p, "DRAW BEAD PROPERTIES"));
  ASSERT_EQ(first_answer(p, "press Cancel"), "ok");
  ASSERT_TRUE(closed(p, "DRAW BEAD PROPERTIES"));
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(closed(p, "Draw Bead"));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "beadprop.kv"));
  ASSERT_EQ(NPROP, 1);
  EXPECT_EQ(PROPTYPE[1], 33);
  EXPECT_EQ(std::string(PROPNAME[1], 8), "bead1   ");
  EXPECT_EQ(std::string(PROPTITLE[1], 8), "bead1   ");
  EXPECT_EQ(PROPPID[1], 1);
  EXPECT_FLOAT_EQ(PROPREC[1][7], 1.0f);   // the new curve's number
  EXPECT_FLOAT_EQ(PROPREC[1][14], 0.0f);  // no full lock
  EXPECT_FLOAT_EQ(PROPREC[1][0], 0.1f);   // static friction
  EXPECT_FLOAT_EQ(PROPREC[1][12], 1e20f);
}

TEST(DrawBeadEditorProgram, DeleteRemovesTheOnlyPropertyAndDisablesItsButtons) {
  Program p({patch_model::write()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu Tools/Draw Bead..."), "ok");
  ASSERT_TRUE(open(p, "Draw Bead"));
  EXPECT_NE(first_answer(p, "press Delete the current property"), "ok");  // inactive
  ASSERT_EQ(first_answer(p, "press New draw-bead property"), "ok");
  ASSERT_TRUE(open(p, "DRAW BEAD PROPERTIES"));
  // Full lock with a force of 250 needs no curve.
  // The shown fields: title, two frictions, the force (the curve row is
  // inactive while full lock is on).
  ASSERT_EQ(first_answer(p, "input 4 250"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(closed(p, "DRAW BEAD PROPERTIES"));
  ASSERT_EQ(first_answer(p, "press Delete the current property"), "ok");
  EXPECT_NE(first_answer(p, "press Edit the current property"), "ok");
  EXPECT_NE(first_answer(p, "press New draw bead"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  ASSERT_TRUE(closed(p, "Draw Bead"));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "nobeadprop.kv"));
  EXPECT_EQ(NPROP, 0);
}
