// Polylines, arrows and edge heads, read back from the drawing capture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "edit/active_window.h"
#include "graphics/graphics.h"

namespace {

class Pen : public ::testing::Test {
 protected:
  void SetUp() override {
    WINPIXW[0] = VIEWPIX[0] = 400;
    WINPIXW[1] = VIEWPIX[1] = 300;
    const float win[4] = {0, 400, 0, 300};
    std::memcpy(VIEWWIN, win, sizeof win);
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    CLIPON = 0;
    set_draw_capture(true);
    clear_captured_lines();
  }
  void TearDown() override {
    set_draw_capture(false);
    clear_captured_lines();
  }
  static std::vector<float> line(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.insert(v.end(), {float(i), 0, 0});
    return v;
  }
  static const float (*pts(const std::vector<float>& v))[3] {
    return reinterpret_cast<const float(*)[3]>(v.data());
  }
  static size_t points_of(size_t k) { return captured_lines().at(k).xyz.size() / 3; }
};

TEST_F(Pen, LongRunsAreDrawnWholeInTheLineColour) {
  GATTR[1522] = 9;
  for (int n : {2, 500, 501, 2000}) {
    clear_captured_lines();
    const auto v = line(n);
    // The routine may shorten a long run while it draws; the caller's
    // variable must come back as it went in.
    int first = 1, last = n;
    DRAWPOLYLINE(pts(v), first, last);
    ASSERT_EQ(captured_lines().size(), 1u) << n;
    EXPECT_EQ(points_of(0), size_t(n));
    EXPECT_EQ(captured_lines()[0].colour, 9);
    EXPECT_EQ(first, 1) << "the caller's first index is unchanged";
    EXPECT_EQ(last, n) << "the caller's last index is unchanged";
  }
  // A run from the middle of the array: points 3 .. 5.
  clear_captured_lines();
  const auto v = line(10);
  DRAWPOLYLINE(pts(v), 3, 5);
  ASSERT_EQ(captured_lines().size(), 1u);
  EXPECT_EQ(captured_lines()[0].xyz, (std::vector<float>{2, 0, 0, 3, 0, 0, 4, 0, 0}));
}

TEST_F(Pen, ClippingBoxSplitsTheRunAndDropsLonePoints) {
  // Box x 0.5 .. 3.5: points 2 .. 4 (x = i - 1) are inside.
  const auto v = line(10);
  CLIPON = 1;
  const float box[6] = {0.5f, -1, -1, 3.5f, 1, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  DRAWPOLYLINE(pts(v), 1, 10);
  ASSERT_EQ(captured_lines().size(), 1u);
  EXPECT_EQ(captured_lines()[0].xyz, (std::vector<float>{1, 0, 0, 2, 0, 0, 3, 0, 0}));
  // A single inside point between outside points is not drawn.
  clear_captured_lines();
  const float narrow[6] = {1.5f, -1, -1, 2.5f, 1, 1};
  std::memcpy(CLIPBOX, narrow, sizeof narrow);
  DRAWPOLYLINE(pts(v), 1, 10);
  EXPECT_TRUE(captured_lines().empty());
  // One point outside the box draws nothing.
  DRAWPOLYLINE(pts(v), 7, 7);
  EXPECT_TRUE(captured_lines().empty());
  // One point inside draws the cross of two strokes in the point colour.
  GATTR[1521] = 5;
  DRAWPOLYLINE(pts(v), 3, 3);
  ASSERT_EQ(captured_lines().size(), 2u);
  EXPECT_EQ(captured_lines()[0].colour, 5);
  CLIPON = 0;
}

TEST_F(Pen, ArrowHeadsAndSideVector) {
  struct Case {
    int kind;
    float length, head;
  } cases[] = {{2, 100, 5}, {2, 30, 3}, {1, 100, 20}, {0, 50, 10}};
  for (const Case& c : cases) {
    clear_captured_lines();
    const float p[3] = {10, 20, 0}, d[3] = {2, 0, 0};
    float length = c.length;
    DRAWARROW(p, d, length, c.kind);
    ASSERT_EQ(captured_lines().size(), 1u);
    const auto& x = captured_lines()[0].xyz;
    if (c.kind == 2) {
      ASSERT_EQ(x.size(), 30u);
      EXPECT_FLOAT_EQ(x[0], 10 + c.head) << "head base at the tail";
      EXPECT_FLOAT_EQ(x[15], 10 + c.length - c.head) << "head base at the tip";
      EXPECT_FLOAT_EQ(x[21], 10 + c.length) << "tip";
    } else {
      ASSERT_EQ(x.size(), 18u);
      const float tip = c.kind == 1 ? 10 + c.length : 10;
      EXPECT_FLOAT_EQ(x[9], tip);
      EXPECT_FLOAT_EQ(std::fabs(x[7] - 20), c.head / 3) << "half width, across the screen";
    }
  }
  // The length is raised to the head length (kind 2 below 50: L / 10 < L).
  // Along the viewing axis the side vector is (1, 0, 0).
  clear_captured_lines();
  const float p[3] = {0, 0, 0}, d[3] = {0, 0, 5};
  float length = 10;
  DRAWARROW(p, d, length, 1);
  const auto& x = captured_lines().at(0).xyz;
  EXPECT_FLOAT_EQ(x[6], 2.0f / 3.0f) << "H + w s along x";
  EXPECT_FLOAT_EQ(x[8], 8.0f);
}

TEST_F(Pen, EdgeHeadKindsAndZeroEdge) {
  const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, n[3] = {0, 0, 1};
  for (auto [kind, points] : {std::pair{0, 3u}, {2, 6u}, {1, 5u}}) {
    clear_captured_lines();
    EDGEHEAD(a, b, n, kind);
    ASSERT_EQ(captured_lines().size(), 1u);
    EXPECT_EQ(points_of(0), points);
  }
  clear_captured_lines();
  EDGEHEAD(b, b, n, 1);
  EXPECT_TRUE(captured_lines().empty());
}

TEST_F(Pen, VectorHelpers) {
  const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  float z[3];
  VCROSS(x, y, z);
  EXPECT_EQ(z[2], 1.0f);
  float out[3];
  const float v[3] = {3, 0, 4};
  VNORM(v, out);
  EXPECT_FLOAT_EQ(out[2], 0.8f);
  const float tiny[3] = {1e-9f, 0, 0};
  VNORM(tiny, out);
  EXPECT_FLOAT_EQ(out[0], 1e-9f) << "a length not above 1e-8 is taken as 1";
  MOVEPEN(1, 2, 3);
  EXPECT_EQ(PENXYZ[1], 2.0f);
}

}  // namespace
