// The transformation page in the running program. From the LINE/POINT
// page: the line of part DIE is selected by part, three Apply presses of a
// translation copy by 10 make copies at 10, 20 and 30 (each Apply works on
// the copies of the one before), Undo removes the newest, and the saved
// model holds the line and its two remaining copies. From the SURFACE page:
// a two-point translation moves the patch by 7 and leaves its offset in the
// Translate fields, a translation by those values moves it again, Undo
// takes that back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {


void press(Program& p, const std::string& text) { ASSERT_EQ(kvtest::first_answer(p, "press " + text), "ok") << text; }

}  // namespace

TEST(TransformPageProgram, TranslationCopiesFollowTheSelectionAndUndo) {
  Program p({patch_model::write_line("xform.kv")});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Line/Points"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Line/Point"); });
  ASSERT_TRUE(has_window(s, "Line/Point"));
  press(p, "Transformation");
  s = wait_state(p, [](const auto& st) { return has_window(st, "TRANSFORMATION"); });
  ASSERT_TRUE(has_window(s, "TRANSFORMATION"));

  press(p, "Select Lines");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Lines"); });
  ASSERT_TRUE(has_window(s, "Select Lines"));
  press(p, "All lines of a part");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Part"); });
  ASSERT_TRUE(has_window(s, "Select Part"));
  press(p, "DIE        1   ");  // the part row: name, then its ID from column 12
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Part"); });
  press(p, "OK");
  s = wait_state(p, [](const auto& st) { return has_window(st, "TRANSFORMATION") && !has_window(st, "Select Lines"); });
  ASSERT_TRUE(has_window(s, "TRANSFORMATION"));

  // By input values, copy, distance 10 along X (the default direction).
  press(p, "Translate by the values entered");
  press(p, "Translate: copy the selection");
  ASSERT_EQ(kvtest::first_answer(p, "input 1 10"), "ok");
  for (int i = 0; i < 3; ++i) press(p, "Apply the transformation");
  press(p, "Undo the last apply");
  press(p, "Close the transformation page");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "TRANSFORMATION"); });
  ASSERT_FALSE(has_window(s, "TRANSFORMATION"));

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "xformed.kv"));
  ASSERT_EQ(NLINE, 3);
  for (int l = 1; l <= 3; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(get_line_part(l), 1);
    ASSERT_EQ(get_line_pt_count(l), 3);
    float pts[9];
    copy_line_pts(l, pts);
    const float dx = 10.0f * float(l - 1);
    EXPECT_NEAR(pts[0], dx, 1e-4);
    EXPECT_NEAR(pts[6], 10 + dx, 1e-4);
    EXPECT_NEAR(pts[7], 20, 1e-4);
  }
}

namespace {

// Typed points one after another through the point input.
void type_point(Program& p, const std::vector<std::string>& xyz) {
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Input Point"); });
  ASSERT_TRUE(has_window(s, "Input Point"));
  for (std::size_t k = 0; k < xyz.size(); ++k)
    ASSERT_EQ(kvtest::first_answer(p, "input " + std::to_string(k + 1) + " " + xyz[k]), "ok");
  press(p, "Apply");
}

bool has_field(Program& p, const std::string& line) {
  for (const auto& f : p.send("fields"))
    if (f == line) return true;
  return false;
}

}  // namespace

TEST(TransformPageProgram, TwoPointTranslationOfASurfaceAndUndo) {
  Program p({patch_model::write("xform_patch.kv")});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Surface"), "ok");
  auto s = wait_state(p, [](const auto& st) { return patch_model::windows_titled(st, "Surface") == 1; });
  press(p, "Transform");
  s = wait_state(p, [](const auto& st) { return has_window(st, "TRANSFORMATION"); });
  ASSERT_TRUE(has_window(s, "TRANSFORMATION"));
  EXPECT_TRUE(has_field(p, "field Apply|0|0")) << "no selection yet";
  press(p, "Select Surfaces");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  press(p, "All displayed surfaces");
  press(p, "OK");
  s = wait_state(p, [](const auto& st) { return has_window(st, "TRANSFORMATION") && !has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "TRANSFORMATION"));

  // Point to point is the first mode: Apply asks for the two points.
  press(p, "Apply the transformation");
  type_point(p, {"0", "0", "0"});
  type_point(p, {"0", "0", "7"});
  s = wait_state(p, [](const auto& st) { return has_window(st, "TRANSFORMATION") && !has_window(st, "Input Point"); });
  EXPECT_TRUE(has_field(p, "field Distance|7.000000|0"));
  EXPECT_TRUE(has_field(p, "field XYZ|1|0"));
  EXPECT_TRUE(has_field(p, "field DZ|1.000000|0"));
  press(p, "Translate by the values entered");
  EXPECT_TRUE(has_field(p, "field DZ|1.000000|1")) << "free direction: the components are active";
  // A distance that is not a number applies nothing.
  ASSERT_EQ(kvtest::first_answer(p, "input 4 7x"), "ok");
  press(p, "Apply the transformation");
  s = wait_state(p, [](const auto& st) { return kvtest::count_msg(st, "IS NOT A NUMBER") > 0; });
  EXPECT_EQ(kvtest::count_msg(s, "DISTANCE IS NOT A NUMBER; NOTHING IS APPLIED"), 1);
  ASSERT_EQ(kvtest::first_answer(p, "input 4 7"), "ok");
  press(p, "Apply the transformation");
  press(p, "Undo the last apply");
  press(p, "Undo the last apply");  // the first move
  press(p, "Apply the transformation");
  press(p, "Close the transformation page");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "TRANSFORMATION"); });
  ASSERT_FALSE(has_window(s, "TRANSFORMATION"));

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "xformed_patch.kv"));
  ASSERT_EQ(NSURF, 1);
  const int first = SURFREC[1][5];
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(SCPXYZ.v[first + c][2], 7, 1e-5) << c;
    EXPECT_NEAR(SCPXYZ.v[first + c][0], c % 2 ? 100 : 0, 1e-5) << c;
  }
  const int loop_first = SLOOP.v[SURFREC[1][7] - 1] + 1;
  EXPECT_NEAR(SLPXYZ.v[loop_first][2], 7, 1e-5) << "the boundary loop moves along";
}
