// The inverting figures as segments, the view bounds and the cursor clamp,
// without a display (the figures are only logged then).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/screen_interaction.h"
#include "graphics/graphics.h"

namespace {

bool same(const XorSegment& a, const XorSegment& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

TEST(XorFigures, RectangleEdgesByWidthAndHeight) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<XorSegment> want;
  } cases[] = {
      {10, 20, 40, 60, {{10, 20, 10, 60}, {10, 60, 40, 60}, {40, 60, 40, 20}, {40, 20, 10, 20}}},
      // Zero width: the left and right edges fall on each other.
      {10, 20, 10, 60, {{10, 20, 10, 60}, {10, 60, 10, 20}}},
      {10, 20, 40, 20, {{10, 20, 40, 20}, {40, 20, 10, 20}}},
      {10, 20, 10, 20, {}},
  };
  for (const Case& c : cases) {
    std::vector<XorSegment> got = xor_rect_segments(c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(got.size(), c.want.size()) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(same(got[k], c.want[k])) << k;
  }
  clear_xor_figure_log();
  draw_xor_rect(10, 20, 10, 20);
  draw_xor_line(5, 5, 5, 5);
  EXPECT_TRUE(xor_figure_log().empty()) << "figures without extent draw nothing";
  set_xor_mode();
  draw_xor_rect(10, 20, 40, 60);
  restore_draw_mode();
  draw_xor_line(1, 2, 3, 4);
  ASSERT_EQ(xor_figure_log().size(), 2u);
  EXPECT_EQ(xor_figure_log()[0].kind, XOR_RECT);
  EXPECT_EQ(xor_figure_log()[0].inverting, 1);
  EXPECT_EQ(xor_figure_log()[0].segments.size(), 4u);
  EXPECT_EQ(xor_figure_log()[1].inverting, 0);
}

TEST(XorFigures, CirclePolygonSegmentCount) {
  struct Case {
    double r;
    int h, n;
  } cases[] = {
      {0.05, 800, 0},  // below 0.1 pixel: nothing
      {0.5, 800, 4},   // a little above 0: a diamond
      {1.0, 800, 4},
      {7.0, 512, 8},
      {100.0, 512, 104},
      {100.0, 800, 68},
  };
  for (const Case& c : cases) EXPECT_EQ(xor_circle_segment_count(c.r, c.h), c.n) << c.r << " " << c.h;

  std::vector<XorSegment> s = xor_circle_segments(200, 100, 30.0, 800);
  ASSERT_EQ(s.size(), 20u);  // floor(19.2) = 19 -> 4 * (1 + 4)
  EXPECT_TRUE(same(s[0], {230, 100, s[0].x2, s[0].y2})) << "starts at (cx + r, cy)";
  for (std::size_t k = 1; k < s.size(); ++k) {
    EXPECT_EQ(s[k].x1, s[k - 1].x2);
    EXPECT_EQ(s[k].y1, s[k - 1].y2);
  }
  EXPECT_EQ(s.back().x2, 230) << "closes where it started";
  EXPECT_EQ(s.back().y2, 100);
  // A quarter of the way round: straight below the centre (y grows down).
  EXPECT_EQ(s[4].x2, 200);
  EXPECT_EQ(s[4].y2, 130);
  EXPECT_TRUE(xor_circle_segments(200, 100, 0.05, 800).empty());
}

TEST(ViewBounds, InsideTestAndCursorClamp) {
  WINPIXW[0] = 640;
  WINPIXW[1] = 480;
  EXPECT_EQ(is_in_view(0, 5), -1);
  EXPECT_EQ(is_in_view(640, 5), -1);
  EXPECT_EQ(is_in_view(1, 1), 1);
  EXPECT_EQ(is_in_view(639, 479), 1);
  EXPECT_EQ(is_in_view(5, 480), -1);

  struct Case {
    int x, y, cx, cy;
  } cases[] = {{0, 5, 1, 5}, {640, 5, 639, 5}, {-20, 900, 1, 479}, {300, 200, 300, 200}};
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    warp_view_cursor(x, y);
    EXPECT_EQ(x, c.cx) << c.x;
    EXPECT_EQ(y, c.cy) << c.y;
  }
}

}  // namespace
