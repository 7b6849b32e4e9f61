// View state: pixel <-> view plane <-> model conversions, the matrices and
// the triad window, the depth pass behind apply_view_change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "graphics/graphics.h"
#include "model/db_tables.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

class ViewState : public ::testing::Test {
 protected:
  void SetUp() override {
    WINPIXW[0] = VIEWPIX[0] = 400;
    WINPIXW[1] = VIEWPIX[1] = 300;
    const float win[4] = {-100, 300, 50, 350};
    std::memcpy(VIEWWIN, win, sizeof win);
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWZNF[0] = -1000;
    VIEWZNF[1] = 1000;
  }
  static void set_axes(const float (*a)[3]) { std::memcpy(VIEWAXES, a, sizeof VIEWAXES); }
};

TEST_F(ViewState, PixelToViewAndBack) {
  struct Case {
    float px, py, vx, vy;
  } cases[] = {
      {400, 0, 300, 350},    // (W, 0): top right
      {0, 300, -100, 50},    // (0, H): bottom left
      {200, 150, 100, 200},  // centre
      {100, 225, 0, 125},
  };
  for (const Case& c : cases) {
    float px = c.px, py = c.py, vx = 0, vy = 0;
    pixel_to_view(px, py, vx, vy);
    EXPECT_FLOAT_EQ(vx, c.vx);
    EXPECT_FLOAT_EQ(vy, c.vy);
    EXPECT_FLOAT_EQ(py, 300 - c.py) << "y is left counted from the bottom";
    float bx = 0, by = 0;
    view_to_pixel(vx, vy, bx, by);
    EXPECT_FLOAT_EQ(bx, c.px);
    EXPECT_FLOAT_EQ(by, 300 - c.py);
  }
  float du = 0, dv = 0;
  view_units_per_pixel(du, dv);
  EXPECT_FLOAT_EQ(du, 1.0f);
  EXPECT_FLOAT_EQ(dv, 1.0f);
}

TEST_F(ViewState, ModelToViewAndBackInATurnedView) {
  // Looking along -x: screen X = y, screen Y = z, viewing axis = x.
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  set_axes(axes);
  const float p[3] = {3, 4, 5};
  float u = 0, v = 0;
  project_to_view(p, u, v);
  EXPECT_FLOAT_EQ(u, 4);
  EXPECT_FLOAT_EQ(v, 5);
  const float view[3] = {4, 5, 3};
  float m[3];
  view_to_model(view, m);
  EXPECT_NEAR(m[0], 3, 1e-6f);
  EXPECT_NEAR(m[1], 4, 1e-6f);
  EXPECT_NEAR(m[2], 5, 1e-6f);
  EXPECT_FLOAT_EQ(dot3f(p, p), 50.0f);
  float z[3] = {0, 0, 0};
  normalize3f(z);  // a zero vector is left as it is
  EXPECT_EQ(z[0], 0.0f);
}

TEST_F(ViewState, AllZeroWindowChangesNothing) {
  build_view_matrices();
  float before[16];
  std::memcpy(before, VIEWMAT, sizeof before);
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  set_axes(axes);
  VIEWZNF[1] = 10;
  const float zero = 0.0f;
  apply_view_change(zero, zero, zero, zero);
  EXPECT_EQ(std::memcmp(before, VIEWMAT, sizeof before), 0);
  EXPECT_EQ(VIEWZNF[1], 10.0f);
}

TEST_F(ViewState, FarBoundRaisedNearUntouchedAndRotationInTheMatrices) {
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  set_axes(axes);
  VIEWZNF[0] = -5;
  VIEWZNF[1] = 5;
  build_view_matrices();
  EXPECT_EQ(VIEWZNF[1], 1000.0f);
  EXPECT_EQ(VIEWZNF[0], -5.0f);
  // Eye coordinates of p are (X.p, Y.p, Z.p): element (r, c) = axis r, c.
  EXPECT_EQ(VIEWMAT[0 * 4 + 0], 0.0f);
  EXPECT_EQ(VIEWMAT[1 * 4 + 0], 1.0f);
  EXPECT_EQ(VIEWMAT[2 * 4 + 1], 1.0f);
  EXPECT_EQ(VIEWMAT[0 * 4 + 2], 1.0f);
  EXPECT_EQ(VIEWMAT[15], 1.0f);
  EXPECT_EQ(VIEWMAT[12] + VIEWMAT[13] + VIEWMAT[14], 0.0f);
  EXPECT_EQ(TRIADMAT[14], 800.0f);
}

TEST_F(ViewState, TriadOriginAlwaysAtPixel100By75) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ang(-3.1f, 3.1f);
  for (int i = 0; i < 50; ++i) {
    // A random rotation from three angles.
    const float a = ang(rng), b = ang(rng), c = ang(rng);
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b),
                cc = std::cos(c), sc = std::sin(c);
    const float axes[3][3] = {{cb * cc, sa * sb * cc + ca * sc, -ca * sb * cc + sa * sc},
                              {-cb * sc, -sa * sb * sc + ca * cc, ca * sb * sc + sa * cc},
                              {sb, -sa * cb, ca * cb}};
    set_axes(axes);
    build_view_matrices();
    const float o[3] = {75, 75, 75};
    // Eye x and y of the origin through TRIADMAT, then the triad window to
    // pixels.
    const float ex = TRIADMAT[0] * o[0] + TRIADMAT[4] * o[1] + TRIADMAT[8] * o[2] + TRIADMAT[12];
    const float ey = TRIADMAT[1] * o[0] + TRIADMAT[5] * o[1] + TRIADMAT[9] * o[2] + TRIADMAT[13];
    const float px = (ex - TRIADWIN[0]) * 400 / (TRIADWIN[1] - TRIADWIN[0]);
    const float py = (ey - TRIADWIN[2]) * 300 / (TRIADWIN[3] - TRIADWIN[2]);
    EXPECT_NEAR(px, 100.0f, 1e-3f);
    EXPECT_NEAR(py, 75.0f, 1e-3f);
  }
}

TEST_F(ViewState, ViewChangeTakesDepthAndCentreFromVisibleNodes) {
  NODECAP = 1000;
  NNODE = 0;
  CLIPON = 0;
  SHOWLN = SHOWSF = 0;
  const float win[4] = {0, 10, 0, 10};
  std::memcpy(VIEWWIN, win, sizeof win);
  for (auto p : {std::array<float, 3>{1, 1, -3000}, {9, 9, 2000}, {50, 5, 9000}}) add_node(p.data());
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 3000.0f);
  EXPECT_FLOAT_EQ(VIEWZNF[0], -3000.0f);
  EXPECT_NEAR(VIEWCTR[0], 5, 1e-4f);
  EXPECT_NEAR(VIEWCTR[2], -500, 1e-3f);
  // A single visible point counts as found.
  NNODE = 0;
  const float one[3] = {5, 5, 4000};
  add_node(one);
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 4000.0f);
  EXPECT_NEAR(VIEWCTR[2], 4000, 1e-3f);
}

TEST_F(ViewState, PickOverEmptySpaceKeepsTheDepthOfTheCentre) {
  const float c[3] = {10, 20, 30};
  std::memcpy(VIEWCTR, c, sizeof c);
  float p[3];
  pick_model_point_at(200, 150, p);
  EXPECT_FLOAT_EQ(p[0], 100);
  EXPECT_FLOAT_EQ(p[1], 200);
  EXPECT_FLOAT_EQ(p[2], 30);
}

TEST_F(ViewState, StandardViewTurnedAboutTheModelZAxis) {
  NNODE = 0;
  for (int k = 0; k < 3; ++k) {
    VIEWTABX[2][k] = k == 0;
    VIEWTABY[2][k] = k == 1;
    VIEWTABZ[2][k] = k == 2;
  }
  turn_std_view(0.0f, 1);
  EXPECT_EQ(VIEWAXES[0][0], 1.0f);
  EXPECT_EQ(VIEWAXES[2][2], 1.0f);
  turn_std_view(float(M_PI / 2), 1);
  EXPECT_NEAR(VIEWAXES[0][0], 0, 1e-6f);
  EXPECT_NEAR(VIEWAXES[0][1], -1, 1e-6f);
  EXPECT_NEAR(VIEWAXES[1][0], 1, 1e-6f);
  EXPECT_NEAR(VIEWAXES[2][2], 1, 1e-6f);
}

TEST_F(ViewState, SavedViewRecentresAndComesBack) {
  const float c[3] = {1000, 2000, 7};
  std::memcpy(VIEWCTR, c, sizeof c);
  save_and_recentre_view();
  EXPECT_FLOAT_EQ(VIEWWIN[0], 800);
  EXPECT_FLOAT_EQ(VIEWWIN[1], 1200);
  EXPECT_FLOAT_EQ(VIEWWIN[2], 1850);
  EXPECT_FLOAT_EQ(VIEWWIN[3], 2150);
  VIEWCTR[0] = 0;
  restore_saved_view();
  EXPECT_FLOAT_EQ(VIEWWIN[0], -100);
  EXPECT_FLOAT_EQ(VIEWCTR[0], 1000);
}

}  // namespace
