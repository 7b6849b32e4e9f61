// Element drawing by type, seen through the drawing capture: shrink, the
// fixed colours, beam and joint arrows, rigid-body labels, and the shading
// normals.
#include <gtest/gtest.h>

#include <cmath>

#include "edit/display_switches.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/primitives.h"
#include "model_display_fixture.h"

namespace {

class ElementDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    dispfix::clear_model();
    dispfix::top_view(-50, 50, -50, 50, 100, 100);  // one unit per pixel
    part = dispfix::add_part(7);
    for (int k = 1524; k <= 1528; ++k) GATTR[k] = 3;
    DISPOPT[3] = 0;
    DISPOPT[4] = 0;
    SHRINK = 0;
    PLNORM = -1;
    set_draw_capture(true);
    clear_captured_lines();
  }
  void TearDown() override {
    set_draw_capture(false);
    SHRINK = 0;
  }
  void draw(int e, int lab = 0) { draw_element_by_type(NODXYZ, ELEMREC, e, lab, true); }
  int part = 0;
};

int hexahedron(int part, float size) {
  const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  int n[8];
  for (int k = 0; k < 8; ++k) n[k] = dispfix::node(c[k][0] * size, c[k][1] * size, c[k][2] * size);
  return dispfix::elem(5, part, {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
}

}  // namespace

TEST_F(ElementDraw, SolidsAsOnePolylineWithShrinkAndFixedColours) {
  const int hex = hexahedron(part, 10);
  SHRINK = 0.2f;
  draw(hex);
  ASSERT_EQ(captured_lines().size(), 1u);
  const CapturedLine& l = captured_lines()[0];
  EXPECT_EQ(l.xyz.size(), 16u * 3);
  EXPECT_EQ(l.colour, 3) << "the solid colour entry";
  // Corner 1 (0, 0, 0) lies 80 % of the way from the centroid (5, 5, 5).
  EXPECT_FLOAT_EQ(l.xyz[0], 1.0f);
  EXPECT_FLOAT_EQ(l.xyz[1], 1.0f);
  EXPECT_FLOAT_EQ(l.xyz[2], 1.0f);
  SHRINK = 0;

  struct Case {
    int type;
    int count;
    int colour;
    std::size_t points;
  };
  const Case cases[] = {{5, 6, 12, 13}, {5, 4, 14, 8}, {3, 3, 10, 3}};
  for (const Case& c : cases) {
    clear_captured_lines();
    dispfix::clear_model();
    dispfix::add_part(7);
    int n[6];
    for (int k = 0; k < c.count; ++k) n[k] = dispfix::node(float(k), float(k % 2), float(k / 3));
    const int e = c.count == 6 ? dispfix::elem(c.type, 1, {n[0], n[1], n[2], n[3], n[4], n[5]})
                  : c.count == 4 ? dispfix::elem(c.type, 1, {n[0], n[1], n[2], n[3]})
                                 : dispfix::elem(c.type, 1, {n[0], n[1], n[2]});
    draw(e);
    ASSERT_FALSE(captured_lines().empty()) << "type " << c.type;
    EXPECT_EQ(captured_lines()[0].colour, c.colour) << "type " << c.type << " of " << c.count;
    EXPECT_EQ(captured_lines()[0].xyz.size(), 3 * c.points);
  }
}

TEST_F(ElementDraw, BeamArrowOnlyWithADirection) {
  const int a = dispfix::node(0, 0, 0), b = dispfix::node(20, 0, 0);
  const int beam = dispfix::elem(1, part, {a, b});
  PLNORM = 1;
  draw(beam);
  EXPECT_EQ(captured_lines().size(), 1u) << "no orientation vector: the beam line alone";
  ELEMREC[beam][7] = 0;
  ELEMREC[beam][8] = 1000;
  clear_captured_lines();
  draw(beam);
  ASSERT_EQ(captured_lines().size(), 2u);
  const CapturedLine& arrow = captured_lines()[0];
  float ymax = 0;
  for (std::size_t k = 1; k < arrow.xyz.size(); k += 3) ymax = std::max(ymax, arrow.xyz[k]);
  EXPECT_NEAR(ymax, 40.0f, 1e-4) << "40 pixels along the orientation vector";
}

TEST_F(ElementDraw, JointArrowsByKind) {
  int n[6];
  for (int k = 0; k < 6; ++k) n[k] = dispfix::node(float(10 * k), float(k % 2), 0);
  const int j = dispfix::elem(32, part, {n[0], n[1], n[2], n[3], n[4], n[5]});
  auto arrows = [&](int kind) {
    ELEMREC[j][8] = kind;
    clear_captured_lines();
    draw(j);
    int count = 0;
    for (const CapturedLine& l : captured_lines()) count += l.xyz.size() == 6 * 3 ? 1 : 0;
    return count;
  };
  EXPECT_EQ(arrows(1), 0);
  EXPECT_EQ(arrows(2), 2);
  EXPECT_EQ(arrows(6), 4);
  clear_captured_lines();
  ELEMREC[j][8] = 7;
  draw(j);
  EXPECT_TRUE(captured_lines().empty()) << "a joint kind outside 1..6 draws nothing";
}

TEST_F(ElementDraw, RigidLinksAreTwoOffsetLinesAndADisc) {
  const int a = dispfix::node(0, 0, 0), b = dispfix::node(20, 0, 0);
  const int r = dispfix::elem(2, part, {a, b});
  draw(r);
  ASSERT_EQ(captured_lines().size(), 3u);
  EXPECT_FLOAT_EQ(captured_lines()[0].xyz[1], 4.0f) << "4 pixels to one side";
  EXPECT_FLOAT_EQ(captured_lines()[1].xyz[1], -4.0f) << "and to the other";
  EXPECT_EQ(captured_lines()[2].xyz.size(), 13u * 3) << "the disc outline at the midpoint";
  const int lone = dispfix::elem(2, part, {a});
  clear_captured_lines();
  draw(lone);
  EXPECT_TRUE(captured_lines().empty()) << "fewer than two nodes draw nothing";
}

TEST(ElementLabels, DigitsOfAnId) {
  char t[9];
  EXPECT_EQ(label_text(7, t), 1);
  EXPECT_STREQ(t, "7");
  EXPECT_EQ(label_text(99999999, t), 8);
  EXPECT_STREQ(t, "99999999");
  EXPECT_EQ(label_text(100000000, t), 0) << "nine digits are not written";
  EXPECT_EQ(label_text(1000, t), 4);
  EXPECT_STREQ(t, "1000");
}

TEST_F(ElementDraw, ShadingNormalsLeaveTheElementTableAlone) {
  hexahedron(part, 1);
  const int a = dispfix::node(5, 5, 0), b = dispfix::node(6, 5, 0), c = dispfix::node(6, 6, 0);
  dispfix::elem(4, part, {a, b, c});
  const int before = NELEM;
  ELEMNORMALS(NODXYZ, ELEMREC);
  EXPECT_EQ(NELEM, before);
  EXPECT_FLOAT_EQ(NODENORMS[3 * a + 2], 1.0f);
  // A corner of the hexahedron: the mean of three outward face normals.
  const float k = 1.0f / std::sqrt(3.0f);
  EXPECT_NEAR(NODENORMS[3 * 1 + 0], -k, 1e-5);
  EXPECT_NEAR(NODENORMS[3 * 1 + 1], -k, 1e-5);
  EXPECT_NEAR(NODENORMS[3 * 1 + 2], -k, 1e-5);
  EXPECT_EQ(NODENCOUNT[1], 3);
}
