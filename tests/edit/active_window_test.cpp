// Active-window tests, markers sized in pixels and the shared-node display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "edit/active_window.h"
#include "edit_fixture.h"
#include "graphics/graphics.h"

namespace {

using namespace edit_test;

class ActiveWindow : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    const float box[6] = {0, 0, 0, 10, 20, 30};
    for (int k = 0; k < 6; ++k) CLIPBOX[k] = box[k];
  }
};

TEST_F(ActiveWindow, PointTestsUseInclusiveBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float p[3];
    int expect;
  } cases[] = {
      {{0, 0, 0}, 1},
      {{10, 20, 30}, 1},
      {{5, 20, 0}, 1},
      {{std::nextafter(10.0f, 11.0f), 5, 5}, -1},
      {{5, std::nextafter(0.0f, -1.0f), 5}, -1},
      {{5, 5, 31}, -1},
      {{nan, 5, 5}, -1},
      {{5, 5, nan}, -1},
  };
  for (const auto& c : cases) {
    float xyz[6] = {100, 100, 100, c.p[0], c.p[1], c.p[2]};
    int r = 0;
    PTINCLIP(xyz, 2, r);
    EXPECT_EQ(r, c.expect) << c.p[0] << " " << c.p[1] << " " << c.p[2];
  }
}

TEST_F(ActiveWindow, NodeListsNeedEveryNodeInsideAndAtLeastOne) {
  add_test_node(1, 1, 1, 1);
  add_test_node(2, 10, 20, 30);
  add_test_node(3, 11, 1, 1);
  const int in[] = {1, 2}, mixed[] = {1, 3, 2}, bad[] = {1, 2000000};
  int r = 0;
  NODESINCLIP(2, in, r);
  EXPECT_EQ(r, 1);
  NODESINCLIP(3, mixed, r);
  EXPECT_EQ(r, -1);
  NODESINCLIP(0, in, r);
  EXPECT_EQ(r, -1);
  NODESINCLIP(2, bad, r);
  EXPECT_EQ(r, -1);
}

TEST_F(ActiveWindow, SurfaceTestExaminesTheModelSpaceLoopsOnly) {
  // Five loops of one point each; only the last one lies inside.
  SLOOP.n = 5;
  SLPXYZ.n = 5;
  for (int l = 1; l <= 5; ++l) {
    SLOOP.v[l] = l;
    SLPXYZ.v[l][0] = SLPXYZ.v[l][1] = SLPXYZ.v[l][2] = 100.0f;
  }
  NSURF = 1;
  auto inside_loop = [](int l) {
    for (int k = 1; k <= 5; ++k) SLPXYZ.v[k][0] = SLPXYZ.v[k][1] = SLPXYZ.v[k][2] = 100.0f;
    SLPXYZ.v[l][0] = SLPXYZ.v[l][1] = SLPXYZ.v[l][2] = 1.0f;
  };
  const struct {
    int nloops, flag, inside, expect;
  } cases[] = {
      {4, 1, 2, 1},   // flag set: the first half (2 of 4) is examined
      {4, 1, 3, -1},  // loop 3 is a parameter-space loop
      {5, 1, 3, 1},   // 5 entries: three loops
      {5, 1, 4, -1},
      {4, 0, 1, 1},   // flag 0: the first loop only
      {4, 0, 2, -1},
      {1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SURFREC[1][6] = c.nloops;
    SURFREC[1][7] = 1;
    SURFREC[1][9] = c.flag;
    inside_loop(c.inside);
    int r = 0;
    SURFINCLIP(1, r);
    EXPECT_EQ(r, c.expect) << c.nloops << " " << c.flag << " " << c.inside;
  }
  int r = 0;
  SURFINCLIP(2, r);  // no such surface
  EXPECT_EQ(r, -1);
}

TEST_F(ActiveWindow, ScaleAboutTheCentreAndClear) {
  const float ext[6] = {0, 0, 5, 10, 20, 5};  // flat in z
  const struct {
    float factor;
    float expect[6];
  } cases[] = {
      {2.0f, {-5, -10, 5, 15, 30, 5}},
      {-1.0f, {0, 0, 5, 10, 20, 5}},
      {1.0f, {0, 0, 5, 10, 20, 5}},
      {0.5f, {2.5f, 5, 5, 7.5f, 15, 5}},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 6; ++k) ACTWINEXT[k] = ext[k];
    CLIPON = 0;
    ACTWINSCALE(c.factor);
    EXPECT_EQ(CLIPON, 1);
    for (int k = 0; k < 6; ++k) {
      EXPECT_FLOAT_EQ(ACTWINEXT[k], c.expect[k]) << c.factor << " " << k;
      EXPECT_FLOAT_EQ(CLIPBOX[k], c.expect[k]);
    }
  }
  ACTWINCLEAR();
  EXPECT_EQ(CLIPON, 0);
  EXPECT_EQ(ACTWINBUSY, 0);
  EXPECT_EQ(msg_numbers().back(), 101379);
  EXPECT_FLOAT_EQ(CLIPBOX[0], 2.5f);  // the box keeps its values

  const float p[3] = {100, -100, 3};
  for (int k = 0; k < 6; ++k) ACTWINEXT[k] = k < 3 ? 1e10f : -1e10f;
  ACTWINGROW(p, 1);
  EXPECT_FLOAT_EQ(ACTWINEXT[0], 100);
  EXPECT_FLOAT_EQ(ACTWINEXT[4], -100);
}

class Markers : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // A view window 1000 model units wide in a 500-pixel window: 2 units
    // per pixel. Screen axes tilted in model space.
    VIEWWIN[0] = -200;
    VIEWWIN[1] = 800;
    VIEWPIX[0] = 500;
    const float s = std::sqrt(0.5f);
    const float axes[3][3] = {{s, s, 0}, {-s, s, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) VIEWAXES[i][k] = axes[i][k];
    clear_captured_lines();
    set_draw_capture(true);
  }
  void TearDown() override {
    set_draw_capture(false);
    EditTest::TearDown();
  }
  static float dist(const float* a, const float* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  }
};

TEST_F(Markers, SizesAreScreenPixels) {
  const float p[3] = {1, 2, 3};
  DRAWSQUARE(p, 15, 5.0f);
  ASSERT_EQ(captured_lines().size(), 1u);
  const CapturedLine& sq = captured_lines()[0];
  EXPECT_EQ(sq.colour, 15);
  ASSERT_EQ(sq.xyz.size(), 15u);  // five points, closed
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(dist(&sq.xyz[3 * c], p), 10.0f, 1e-4f);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(sq.xyz[k], sq.xyz[12 + k]);

  clear_captured_lines();
  for (float size : {3.0f, 4.0f, 100.0f}) DRAWSTAR(p, 2, size);
  ASSERT_EQ(captured_lines().size(), 9u);  // three strokes per star
  for (const CapturedLine& l : captured_lines()) {
    EXPECT_EQ(l.colour, 2);
    EXPECT_NEAR(dist(&l.xyz[0], p), 7.0f, 1e-4f);
    EXPECT_NEAR(dist(&l.xyz[3], p), 7.0f, 1e-4f);
  }

  clear_captured_lines();
  DRAWCROSS(p, 4, 8.0f);
  ASSERT_EQ(captured_lines().size(), 2u);
  EXPECT_NEAR(dist(&captured_lines()[0].xyz[0], &captured_lines()[0].xyz[3]), 32.0f, 1e-3f);

  // A degenerate view basis (X = Y) draws no square.
  clear_captured_lines();
  for (int k = 0; k < 3; ++k) VIEWAXES[1][k] = VIEWAXES[0][k];
  DRAWSQUARE(p, 15, 5.0f);
  EXPECT_TRUE(captured_lines().empty());
}

TEST_F(Markers, SharedNodesConnectTwoShownParts) {
  NPART = 3;
  PARTON[1] = PARTON[2] = 1;
  PARTON[3] = 0;  // hidden
  for (int i = 1; i <= 8; ++i) add_test_node(i, float(i), 0, 0);
  add_test_elem(1, ELT_SHELL, 1, {1, 2, 3});
  add_test_elem(2, ELT_SHELL, 2, {3, 4, 5});        // node 3: parts 1 and 2
  add_test_elem(3, ELT_SHELL, 1, {1, 2, 6});        // nodes 1, 2: part 1 twice
  add_test_elem(4, ELT_SHELL, 3, {5, 6, 7});        // hidden part
  add_test_elem(5, ELT_SPOTWELD, 2, {6, 8});        // spotweld ignored
  add_test_elem(6, ELT_NODALRB, 2, {2, 7});         // nodal rigid body ignored
  add_test_elem(7, ELT_SHELL, 2, {8, 8, 8});
  DRAWSHAREDNODES(NODEID, NODXYZ, ELEMREC);
  ASSERT_EQ(SHNODLIST.count, 1);
  EXPECT_EQ(SHNODLIST.node[1], 3);
  EXPECT_EQ(SHNODEON, 1);
  EXPECT_EQ(captured_lines().size(), 1u);

  // Nothing shared: bell, message 102617, display off.
  PARTON[2] = 0;
  DRAWSHAREDNODES(NODEID, NODXYZ, ELEMREC);
  EXPECT_EQ(SHNODLIST.count, 0);
  EXPECT_EQ(SHNODEON, -1);
  EXPECT_EQ(kernel_bell_count(), 1);
  EXPECT_EQ(msg_numbers().back(), 102617);
}

}  // namespace
