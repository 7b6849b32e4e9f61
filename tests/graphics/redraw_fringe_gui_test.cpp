// The whole-model redraw behind the busy cursor, the model box of the fits
// and the fringe kinds that paint whole elements (2: one band colour per
// element from its value, 3: the elements filled in the current colours),
// read back from the real view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "edit/display_switches.h"
#include "graphics/element_draw.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/standins_frame.h"
#include "model/compaction.h"
#include "model/fringe.h"
#include "model/model_services.h"
#include "display_frame_fixture.h"
#include "model_display_fixture.h"
#include "support/kvtest.h"

namespace {

using dispfix::hex;
using dispfix::packed;

class RedrawFringeGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dispfix::show_black_frame());
    part = dispfix::add_part(1);
    // Two shells side by side: x 0..40 and 40..80, y 0..40.
    int n[6];
    for (int k = 0; k < 6; ++k) n[k] = dispfix::node(40.0f * float(k % 3), 40.0f * float(k / 3), 0);
    left = dispfix::elem(4, part, {n[0], n[1], n[4], n[3]});
    right = dispfix::elem(4, part, {n[1], n[2], n[5], n[4]});
    dispfix::filled_top_view(0, 1, 0, 1);
  }
  static int at(float x, float y) { return dispfix::colour_at(x, y); }

  int part = 0, left = 0, right = 0;
};

TEST_F(RedrawFringeGui, BusyRedrawRebuildsTheModelAndTheFitComputesTheModelBox) {
  REDRAWMODEL();
  FITMODELVIEW();
  EXPECT_FLOAT_EQ(MODELMIN[0], 0.0f);
  EXPECT_FLOAT_EQ(MODELMAX[0], 80.0f);
  EXPECT_FLOAT_EQ(MODELMAX[1], 40.0f);
  EXPECT_FLOAT_EQ(MODELMIN[2], 0.0f) << "a flat model has no depth";
  redraw_graphics();
  kvtest::pump(0.2);
  ASSERT_EQ(at(20, 20), packed(1)) << hex(at(20, 20));

  // The part structures emptied, the picture loses the part; the busy
  // redraw builds them again.
  delete_part_structs();
  redraw_graphics();
  kvtest::pump(0.2);
  EXPECT_NE(at(20, 20), packed(1));
  redraw_model_busy();
  redraw_graphics();
  kvtest::pump(0.2);
  EXPECT_EQ(at(20, 20), packed(1)) << hex(at(20, 20));
  EXPECT_EQ(at(60, 20), packed(1)) << hex(at(60, 20));
}

TEST_F(RedrawFringeGui, KindTwoPaintsEachElementInTheBandOfItsValue) {
  REDRAWMODEL();
  FITMODELVIEW();
  ALLOCWORK();
  ASSERT_NE(WORK4M, nullptr);
  // Element values: 9 on the left, 1 on the right; levels 10 .. 0 in two
  // bands (band 1 at or above 5, band 2 below).
  const float values[3] = {0, 9.0f, 1.0f};
  for (int e : {left, right}) {
    WORK4M[WORK4M_WORDS / 2 + e] = 1;
    std::memcpy(&WORK4M[3 * (WORK4M_WORDS / 4) + e], &values[e], sizeof(float));
  }
  DISPOPT[5] = 2;
  CONTSTATE = 0;
  BANDCOL[1] = 4;
  BANDCOL[2] = 6;
  FRINGEPLOT(2, 10.0f, 0.0f);
  redraw_graphics();
  kvtest::pump(0.2);
  EXPECT_EQ(at(20, 20), packed(4)) << hex(at(20, 20));
  EXPECT_EQ(at(60, 20), packed(6)) << hex(at(60, 20));
  DISPOPT[5] = 0;
}

TEST_F(RedrawFringeGui, KindThreeFillsTheElementsInTheCurrentColours) {
  REDRAWMODEL();
  FITMODELVIEW();
  ALLOCWORK();
  DISPOPT[5] = 3;
  DISPOPT[4] = 0;  // the fringe fills whatever the display option says
  set_fill_colour(11);
  FRINGEPLOT(2, 10.0f, 0.0f);
  redraw_graphics();
  kvtest::pump(0.2);
  EXPECT_EQ(at(20, 20), packed(11)) << hex(at(20, 20));
  EXPECT_EQ(at(60, 20), packed(11)) << hex(at(60, 20));
  DISPOPT[5] = 0;
}

}  // namespace
