// Intersection curves stored on both surfaces, the room check before
// anything is written, and the chaining of store curves into loops.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "surf_fixture.h"
#include "surf_intersect_fixture.h"

using namespace ssi_fixture;

namespace {

class SurfCurvesIsec : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    reset_surf_curves();
    clear_kernel_msg_log();
    a = store(plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0)));
    b = store(plane_patch(gp_Pnt(4, -1, -5), gp_Vec(0, 12, 0), gp_Vec(0, 0, 10)));  // x = 4
  }
  // A store curve through the given model points (u, v = x / 10, y / 10).
  void add_curve(std::initializer_list<std::array<float, 3>> pts) {
    for (const auto& p : pts) {
      ++NSCRVPT;
      for (int c = 0; c < 3; ++c) SCRVXYZ[NSCRVPT][c] = p[std::size_t(c)];
      SCRVUV[NSCRVPT][0] = p[0] / 10, SCRVUV[NSCRVPT][1] = p[1] / 10;
    }
    ++NSCRV;
    SCRVREC[NSCRV][0] = a, SCRVREC[NSCRV][1] = NSCRVPT;
  }
  int a = 0, b = 0;
};

}  // namespace

TEST_F(SurfCurvesIsec, EachChainOnBothSurfacesFirstSurfaceFirst) {
  add_curve({{1, 1, 0}, {2, 2, 0}});  // a curve already there stays
  int out = 0, ierr = -1;
  SSCRVPAIR(a, b, out, ierr);
  ASSERT_EQ(ierr, 100);
  EXPECT_EQ(out, b);
  ASSERT_EQ(NSCRV, 3);
  const int n = SCRVREC[2][1] - SCRVREC[1][1];
  ASSERT_GE(n, 2);
  EXPECT_EQ(NSCRVPT, 2 + 2 * n);
  EXPECT_EQ(SCRVREC[2][0], a);
  EXPECT_EQ(SCRVREC[3][0], b);
  for (int j = 3; j <= 2 + n; ++j) {
    EXPECT_NEAR(SCRVXYZ[j][0], 4.0f, 1e-4);  // on the line x = 4, z = 0
    EXPECT_NEAR(SCRVUV[j][0], 0.4f, 1e-5);   // (u, v) on the first surface
    const int k = j + n;                     // its copy on the second surface
    EXPECT_NEAR(SCRVXYZ[k][1], SCRVXYZ[j][1], 1e-4);
    EXPECT_NEAR(SCRVUV[k][1], 0.5f, 1e-5);  // z = 0 halfway up the second patch
  }
  EXPECT_EQ(CURSURF.surf, a);
}

TEST_F(SurfCurvesIsec, NoRoomForBothCopiesLeavesTheStore) {
  add_curve({{1, 1, 0}, {2, 2, 0}});
  int out = 0, ierr = 0;
  SSCRVPAIR(a, b, out, ierr);
  const int n = SCRVREC[2][1] - SCRVREC[1][1];
  reset_surf_curves();
  add_curve({{1, 1, 0}, {2, 2, 0}});
  MAXSCRVPT = 2 + 2 * n - 1;  // room for one copy only
  const float before = SCRVXYZ[3][0];
  out = -7;
  SSCRVPAIR(a, b, out, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out, -7);
  EXPECT_TRUE(kernel_msg_shown(102864));
  EXPECT_EQ(NSCRV, 1);
  EXPECT_EQ(NSCRVPT, 2);
  EXPECT_EQ(SCRVXYZ[3][0], before);
  // No room even for the chains themselves: nothing is written either.
  MAXSCRVPT = 3;
  clear_kernel_msg_log();
  SSCRVPAIR(a, b, out, ierr);
  EXPECT_TRUE(kernel_msg_shown(102864));
  EXPECT_EQ(SCRVXYZ[3][0], before);
  MAXSCRVPT = SCRVPT_SLOTS;
  MAXSCRV = 2;
  SSCRVPAIR(a, b, out, ierr);
  EXPECT_TRUE(kernel_msg_shown(102884));
  EXPECT_EQ(NSCRV, 1);
}

TEST_F(SurfCurvesIsec, ChainingTurnsCurvesAndClosesTheLoop) {
  add_curve({{0, 0, 0}, {5, 0, 0}});   // 1
  add_curve({{5, 5, 0}, {5, 0, 0}});   // 2: its end touches the chain end
  add_curve({{0, 5, 0}, {0, 0, 0}});   // 3: touches the loop start only
  add_curve({{5, 5, 0}, {0, 5.2f, 0}});  // 4: closes within 0.5
  add_curve({{9, 9, 0}});              // 5: one point
  static float xyz[32][3], uv[32][2];
  int loopend[4] = {}, nloop = 0, npt = 0, flag = 1;
  CHAINSCRV(1, nloop, npt, xyz, uv, loopend, flag);
  EXPECT_EQ(npt, 2);
  EXPECT_EQ(flag, 0);
  CHAINSCRV(2, nloop, npt, xyz, uv, loopend, flag);
  ASSERT_EQ(npt, 4);
  EXPECT_EQ(xyz[3][1], 0.0f);  // reversed: (5, 0) then (5, 5)
  EXPECT_EQ(xyz[4][1], 5.0f);
  CHAINSCRV(3, nloop, npt, xyz, uv, loopend, flag);
  ASSERT_EQ(npt, 6);
  // The open loop was turned: it now runs (5, 5) ... (0, 0), then (0, 5).
  EXPECT_EQ(xyz[1][0], 5.0f);
  EXPECT_EQ(xyz[1][1], 5.0f);
  EXPECT_EQ(xyz[6][1], 5.0f);
  EXPECT_EQ(xyz[6][0], 0.0f);
  EXPECT_FLOAT_EQ(uv[6][1], 0.5f);
  CHAINSCRV(4, nloop, npt, xyz, uv, loopend, flag);
  EXPECT_EQ(flag, 2);
  ASSERT_EQ(nloop, 1);
  EXPECT_EQ(loopend[1], 8);
  flag = 0;
  CHAINSCRV(5, nloop, npt, xyz, uv, loopend, flag);  // a new open loop of one point
  EXPECT_EQ(npt, 9);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(nloop, 1);
  // The simpler variant closes only within 0.01.
  nloop = npt = 0;
  flag = 1;
  CHAINSCRV2(1, nloop, npt, xyz, uv, loopend, flag);
  CHAINSCRV2(2, nloop, npt, xyz, uv, loopend, flag);
  EXPECT_EQ(xyz[4][1], 5.0f);
  CHAINSCRV2(4, nloop, npt, xyz, uv, loopend, flag);
  CHAINSCRV2(3, nloop, npt, xyz, uv, loopend, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(loopend[1], 8);
}
