// Hidden-surface drawing of a result frame in the real view: a near shell
// hides a far one at the pixel where they overlap, under depth buffering
// and in the painter's order, whatever their order in the element table.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window_state.h"
#include "graphics/graphics.h"
#include "graphics/result_hidden.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/structures.h"
#include "display_frame_fixture.h"
#include "model_display_fixture.h"
#include "support/kvtest.h"

namespace {

using dispfix::hex;
using dispfix::packed;

class ResultHiddenGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dispfix::show_black_frame());
    const int near_part = dispfix::add_part(1), far_part = dispfix::add_part(11);
    // The near shell (z 10) comes first in the table, the far one (z -10)
    // second: drawn in table order without hiding, the far one would win.
    int a[4], b[4];
    for (int k = 0; k < 4; ++k) {
      const float x = (k == 1 || k == 2) ? 40.0f : 0.0f, y = k >= 2 ? 40.0f : 0.0f;
      a[k] = dispfix::node(x, y, 10);
      b[k] = dispfix::node(x + 20, y, -10);
    }
    dispfix::elem(4, near_part, {a[0], a[1], a[2], a[3]});
    dispfix::elem(4, far_part, {b[0], b[1], b[2], b[3]});
    dispfix::filled_top_view(0, 80, 0, 80);
    FRAMEBASE = 0;
    make_view_current();
    gfx_check_gl_context();
    apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  }
  void TearDown() override { unsetenv("KESTROVA_HLHSR"); }

  // Colour at the view pixel of model point (x, y, 0), the view repainted.
  static int at(float x, float y) { return dispfix::colour_at(x, y); }
};

TEST_F(ResultHiddenGui, DepthBufferingHidesTheFarShell) {
  setenv("KESTROVA_HLHSR", "YES", 1);
  draw_result_hidden(ELEMREC, NODXYZ, nullptr);
  ASSERT_EQ(HIDDENON, 1);
  ASSERT_EQ(FRAMEBASE, 1000);
  glPostStructure(1, 1001);
  glPostStructure(1, 1002);
  const int on = 1;
  set_depth_test(on);
  EXPECT_EQ(at(30, 20), packed(1)) << hex(at(30, 20));
  EXPECT_EQ(at(50, 20), packed(11)) << "the far shell shows where nothing covers it";
}

TEST_F(ResultHiddenGui, PaintersOrderDrawsTheNearShellLast) {
  delete_part_structs();
  // The painter's order draws into whatever is open: here a structure of
  // the model space, as the post display opens it.
  glOpenStructure(1001);
  set_space_model();
  draw_result_hidden(ELEMREC, NODXYZ, nullptr);
  glCloseStructure();
  ASSERT_EQ(HIDDENON, 0);
  glPostStructure(1, 1001);
  const int off = 0;
  set_depth_test(off);
  EXPECT_EQ(at(30, 20), packed(1)) << hex(at(30, 20));
  EXPECT_EQ(at(50, 20), packed(11));
}

}  // namespace
