// Surface copies on scripted selections: translated copies one step apart
// with IDs of their own, a move, a rotation against OpenCASCADE's gp_Trsf,
// the undo after a move, and the refusals.
#include <gtest/gtest.h>

#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "geometry/surface_copy.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

class SurfaceCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    IDRAW = -1;
    pool_surface::Spec s = pool_surface::bilinear();
    s.loops = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}};
    pool_surface::put(s);
    clear_kernel_msg_log();
  }
  void TearDown() override { clear_scripts(); }
  int act(int action, int kind = 1, float a = 0, float b = 0, float c = 0, int copies = 1, int part_option = 1,
          int move = 0) {
    int two = 0, frame = 0;
    if (action == 2) script_surface_dialog({{10, 1}, {1, 0}});
    SFCOPY(kind, a, b, c, copies, part_option, move, two, frame, action);
    return kind;
  }
  static float x_of(int s, int k) { return SCPXYZ.v[SURFREC[s][5] + k][0]; }
};

TEST_F(SurfaceCopy, TranslatedCopiesMoveAndUndo) {
  EXPECT_EQ(act(2), -1);
  const int maxsid = MAXSID;
  EXPECT_EQ(act(1, 1, 10, 0, 0, 2), -1);
  ASSERT_EQ(NSURF, 3);
  EXPECT_EQ(x_of(2, 0), 10.0f);
  EXPECT_EQ(x_of(3, 0), 20.0f);
  EXPECT_EQ(SLPXYZ.v[SLOOP.v[SURFREC[3][7]]][0], 20.0f);
  EXPECT_EQ(SURFREC[2][0], maxsid + 1);
  EXPECT_EQ(SURFREC[3][0], maxsid + 2);
  // A move with three copies: one surface left, three steps along.
  EXPECT_EQ(act(1, 1, 1, 0, 0, 3, 1, 1), -1);
  ASSERT_EQ(NSURF, 6);
  EXPECT_EQ(SURFREC[3][1], 0);
  EXPECT_EQ(SURFREC[4][1], 0);
  EXPECT_EQ(SURFREC[5][1], 0);
  EXPECT_EQ(x_of(6, 0), 23.0f);
  // Undo after the move: the source back, the copies gone.
  act(3);
  EXPECT_EQ(NSURF, 3);
  EXPECT_EQ(MAXSID, maxsid + 2);
  EXPECT_EQ(SURFREC[3][1], 1);
  // The selection was emptied by the move: apply refuses.
  act(1, 1, 1, 0, 0);
  EXPECT_TRUE(kernel_msg_shown(101662));
  EXPECT_EQ(NSURF, 3);
}

TEST_F(SurfaceCopy, RotationAgreesWithGpTrsfAndRefusals) {
  act(2);
  act(1, 2, 30.0f);
  ASSERT_EQ(NSURF, 2);
  gp_Trsf t;
  t.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 30.0 * M_PI / 180.0);
  for (int k = 0; k < 4; ++k) {
    const float* a = SCPXYZ.v[SURFREC[1][5] + k];
    const float* b = SCPXYZ.v[SURFREC[2][5] + k];
    const gp_Pnt p = gp_Pnt(a[0], a[1], a[2]).Transformed(t);
    EXPECT_NEAR(b[0], p.X(), 1e-5);
    EXPECT_NEAR(b[1], p.Y(), 1e-5);
  }
  // Copies below 1; no current part with the part option 2.
  act(2);
  act(1, 1, 1, 0, 0, 0);
  EXPECT_TRUE(kernel_msg_shown(100068));
  CURPART = 0;
  act(1, 1, 1, 0, 0, 1, 2);
  EXPECT_TRUE(kernel_msg_shown(102594));
  EXPECT_EQ(NSURF, 2);
  // An undo record overtaken by another command's surface does nothing.
  CURPART = 1;
  act(1, 1, 1, 0, 0, 1, 1);
  ASSERT_EQ(NSURF, 3);
  pool_surface::put(pool_surface::bilinear());
  act(3);
  EXPECT_EQ(NSURF, 4);
}

}  // namespace
