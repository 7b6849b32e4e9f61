// Node markers by status, direction arrows, closed polygons and surface
// labels, seen through the drawing capture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "graphics/node_draw.h"
#include "graphics/primitives.h"
#include "graphics/standins_display.h"
#include "model_display_fixture.h"

namespace {

class NodeDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    dispfix::clear_model();
    dispfix::top_view(-50, 50, -50, 50, 100, 100);  // one unit per pixel
    DISPOPT[1] = 0;
    SHRINK = 0;
    CLIPON = 0;
    set_draw_capture(true);
    clear_captured_lines();
  }
  void TearDown() override { set_draw_capture(false); }
};

// Markers in the capture: stars are three 2-point strokes, dots one closed
// 5-point square.
void count_markers(int& stars, int& dots) {
  stars = dots = 0;
  int strokes = 0;
  for (const CapturedLine& l : captured_lines()) {
    if (l.xyz.size() == 2 * 3) ++strokes;
    if (l.xyz.size() == 5 * 3) ++dots;
  }
  stars = strokes / 3;
}

}  // namespace

TEST_F(NodeDraw, MarkersByStatus) {
  const int codes[5] = {0, 1, 2, 3, 10};
  for (int k = 0; k < 5; ++k) {
    const int n = dispfix::node(float(k), 0, 0);
    NODEID[n] = n * 100 + codes[k];
  }
  SHOWNOD = 1;
  SHOWEL = 1;
  DRAWNODES();
  int stars = 0, dots = 0;
  count_markers(stars, dots);
  EXPECT_EQ(stars, 1) << "a star for the free node";
  EXPECT_EQ(dots, 0) << "no dots while elements are shown without shrink";

  clear_captured_lines();
  SHRINK = 0.2f;
  DRAWNODES();
  count_markers(stars, dots);
  EXPECT_EQ(stars, 1);
  EXPECT_EQ(dots, 3) << "dots for the status 1 to 3 with shrink";
  SHRINK = 0;

  // The clipping box hides the star of a node outside it, never a dot.
  clear_captured_lines();
  SHOWEL = 0;
  const float box[6] = {2, -1, -1, 4, 1, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  CLIPON = 1;
  DRAWNODES();
  CLIPON = 0;
  count_markers(stars, dots);
  EXPECT_EQ(stars, 0);
  EXPECT_EQ(dots, 3);
}

TEST_F(NodeDraw, DirectionArrowHeads) {
  struct Case {
    float length;
    int kind;
    std::size_t points;
    float head;
  };
  const Case cases[] = {{12, 1, 6, 5}, {6, 2, 10, 2}, {6, 0, 6, 6 / 2.6f}};
  const float p[3] = {0, 0, 0}, d[3] = {2, 0, 0};
  for (const Case& c : cases) {
    clear_captured_lines();
    DRAWDIRARROW(p, d, c.length, c.kind);
    ASSERT_EQ(captured_lines().size(), 1u);
    const std::vector<float>& v = captured_lines()[0].xyz;
    ASSERT_EQ(v.size(), 3 * c.points);
    // The first side point of the head lies head/3 off the shaft.
    float side = 0;
    for (std::size_t k = 1; k < v.size(); k += 3) side = std::max(side, std::fabs(v[k]));
    EXPECT_NEAR(side, c.head / 3, 1e-5) << "kind " << c.kind << " length " << c.length;
  }
  // Along the viewing axis the side vector is (1, 0, 0).
  clear_captured_lines();
  const float z[3] = {0, 0, 1};
  DRAWDIRARROW(p, z, 30, 1);
  float xmax = 0;
  for (std::size_t k = 0; k < captured_lines()[0].xyz.size(); k += 3)
    xmax = std::max(xmax, captured_lines()[0].xyz[k]);
  EXPECT_NEAR(xmax, 5.0f / 3, 1e-5);
}

TEST_F(NodeDraw, ClosedOutlineAndSegmentsOfALinePath) {
  float x[4] = {0, 1, 1, -7}, y[4] = {0, 0, 1, -7}, z[4] = {0, 0, 0, -7};
  const int n = 3, outline = 0;
  DRAWPOLYXYZ(n, x, y, z, outline);
  ASSERT_EQ(captured_lines().size(), 1u);
  EXPECT_EQ(captured_lines()[0].xyz.size(), 4u * 3) << "n + 1 points ending on the first";
  EXPECT_EQ(x[3], -7.0f) << "nothing is written behind the caller's n points";
  EXPECT_EQ(captured_lines()[0].xyz[9], 0.0f);

  // A path of five points, the first two outside the clipping box: heads on
  // the segments 3-4 and 4-5 only, no start marker.
  clear_captured_lines();
  clear_captured_markers();
  const float pts[6][3] = {{0, 0, 0}, {-20, 0, 0}, {-10, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const float box[6] = {0.5f, -1, -1, 10, 1, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  CLIPON = 1;
  DRAWLNDIR(pts, 1, 5);
  CLIPON = 0;
  EXPECT_TRUE(captured_markers().empty());
  ASSERT_EQ(captured_lines().size(), 2u);
  EXPECT_FLOAT_EQ(captured_lines()[0].xyz[0], 1.0f);
  EXPECT_FLOAT_EQ(captured_lines()[0].xyz[3], 2.0f);
  // The head keeps its 11.2 pixels even on a segment of 1.
  EXPECT_NEAR(captured_lines()[0].xyz[6], 2.0f - 11.2f, 1e-4);
}

TEST_F(NodeDraw, SurfaceLabelAveragesTheLoopPoints) {
  // Two model-space loops of 5 and 4 points, each repeating its first
  // point (three loop entries with the layout flag: the first two are the
  // model-space loops).
  NSURF = 1;
  const int p = dispfix::add_part(2);
  std::memset(SURFREC[1], 0, sizeof SURFREC[1]);
  SURFREC[1][1] = p;
  SURFREC[1][6] = 3;
  SURFREC[1][7] = 1;
  SURFREC[1][9] = 1;
  const float loop[9][3] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0},
                            {10, 10, 0}, {13, 10, 0}, {10, 13, 0}, {10, 10, 0}};
  std::memcpy(SLPXYZ.v[1], loop, sizeof loop);
  SLOOP.v[1] = 5;
  SLOOP.v[2] = 9;
  SLOOP.v[3] = 9;
  PENXYZ[0] = PENXYZ[1] = -1;
  LABELSURFS();
  EXPECT_NEAR(PENXYZ[0], 41.0f / 7, 1e-5) << "4 + 3 points averaged";
  EXPECT_NEAR(PENXYZ[1], 41.0f / 7, 1e-5);
  PARTON[p] = 0;
  PENXYZ[0] = -1;
  LABELSURFS();
  EXPECT_EQ(PENXYZ[0], -1.0f) << "surfaces of hidden parts are not labelled";
}
