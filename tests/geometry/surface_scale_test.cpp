// Points moved in the current local system, and the surface scale command
// on scripted choices: a scale by 2 and its reversal restore the surface,
// applying again scales by 4 in all, and factors of 0 are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "base/questions.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "geometry/surface_scale.h"
#include "graphics/primitives.h"
#include "graphics/view_commands.h"
#include "support/lcs_answers.h"
#include "kernel_scripts.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"
#include "value_answers.h"

namespace {

TEST(PointTransforms, TranslateAndRotateInTheLocalSystem) {
  // Origin (1, 2, 3); axes A1 = y, A2 = -x, A3 = z.
  const float o[3] = {1, 2, 3}, frame[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  std::memcpy(LCSPTS, o, sizeof o);
  std::memcpy(LCSFRM, frame, sizeof frame);
  float p[4][3] = {{}, {1, 3, 3}, {1, 2, 7}, {0, 0, 0}};
  const float off[3] = {1, 0, 0};
  TRANSLATEPTS(p, 3, 3, off);  // along A1, not along x
  EXPECT_EQ(p[3][1], 1.0f);
  EXPECT_EQ(p[3][0], 0.0f);
  TRANSLATEPTS(p, 3, 2, off);  // an empty range: nothing
  EXPECT_EQ(p[3][1], 1.0f);
  ROTATEPTS(p, 1, 2, 1.5707964f);  // O + A1 goes to O + A2; the axis stays
  EXPECT_NEAR(p[1][0], 0.0f, 1e-6);
  EXPECT_NEAR(p[1][1], 2.0f, 1e-6);
  EXPECT_NEAR(p[2][0], 1.0f, 1e-6);
  EXPECT_NEAR(p[2][2], 7.0f, 1e-6);
}


class SurfaceScale : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    IDRAW = -1;
    pool_surface::Spec s = pool_surface::bilinear();
    s.loops = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}};
    pool_surface::put(s);
    saved_ = QUESTIONSVC;
    QUESTIONSVC.define_lcs = kvtest::accept_global_lcs;
    QUESTIONSVC.ask_accept_lcs = kvtest::accept_lcs;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    QUESTIONSVC = saved_;
    clear_scripts();
    kvtest::clear_value_answers();
  }
  QuestionService saved_{};
};

TEST_F(SurfaceScale, ScaleReverseAndAgain) {
  const float before = SCPXYZ.v[SURFREC[1][5] + 3][0];
  ASSERT_EQ(before, 1.0f);
  // A factor of 0 is refused first; then 2, 3, 4; reverse; new selection
  // cancelled.
  script_surface_dialog({{10, 1}, {1, 0}});
  script_value_answers({{1, {0, 0, 0}, {0, 3, 4}}, {1, {0, 0, 0}, {2, 3, 4}}});
  script_menu_answers({2, -1});
  SFSCALE();
  EXPECT_TRUE(kernel_msg_shown(101385));
  EXPECT_NEAR(SCPXYZ.v[SURFREC[1][5] + 3][0], 1.0f, 1e-6);
  EXPECT_NEAR(SCPXYZ.v[SURFREC[1][5] + 3][1], 1.0f, 1e-6);
  EXPECT_NEAR(SLPXYZ.v[3][0], 1.0f, 1e-6);
  // Apply again: 2 x 2 = 4 along x; the loop too; knots unchanged.
  script_surface_dialog({{10, 1}, {1, 0}});
  script_value_answers({{1, {0, 0, 0}, {2, 1, 1}}});
  script_menu_answers({1, -1});
  SFSCALE();
  EXPECT_EQ(SCPXYZ.v[SURFREC[1][5] + 3][0], 4.0f);
  EXPECT_EQ(SLPXYZ.v[3][0], 4.0f);
  EXPECT_EQ(SRPOOL.v[SURFREC[1][4] + 3], 1.0f);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  EXPECT_EQ(IHILITE, 0);
}

}  // namespace
