// Primitives and attributes on a real OpenGL context: the colour cache,
// depth test with polygon offset, the point marker and the filled polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "scene_gl_fixture.h"

using gfxtest::kBlack;
using gfxtest::kRed;
using gfxtest::Rgb;

namespace {

class Primitives : public gfxtest::GlTest {
 protected:
  static std::array<float, 3> current_colour() {
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2]};
  }
  static std::array<float, 3> entry(int n) { return {COLRGB[0][n], COLRGB[1][n], COLRGB[2][n]}; }
};

TEST_F(Primitives, RepeatedColourIsNotSentAgainUntilTheCacheIsReset) {
  set_colour(7);
  EXPECT_EQ(current_colour(), entry(7));
  glColor3f(0, 0, 0);
  set_colour(7);
  EXPECT_EQ(current_colour(), (std::array<float, 3>{0, 0, 0})) << "the same index sends nothing";
  apply_colour(3);  // cache still holds 7
  EXPECT_EQ(current_colour(), entry(3));
  set_colour(7);
  EXPECT_EQ(current_colour(), entry(3));
  RESETGATTR();
  set_colour(7);
  EXPECT_EQ(current_colour(), entry(7));
  set_white();
  EXPECT_EQ(current_colour(), (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(GLCOLCUR[0], 7);
}

TEST_F(Primitives, DepthTestSwitchesPolygonOffsetInOffsetMode) {
  POLYOFFMODE = 2;
  set_depth_test(1);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  float factor = 0, units = 0;
  glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
  glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
  EXPECT_FLOAT_EQ(factor, 1.5f);
  EXPECT_FLOAT_EQ(units, 1e-6f);
  set_depth_test(0);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  set_depth_test(5);  // unknown: nothing
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  POLYOFFMODE = 0;
  set_depth_test(1);
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  set_depth_test(0);
  POLYOFFMODE = 2;
  set_blending(1);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  set_blending(0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Primitives, MarkerRingAndPolygonsOfAnyCountAreDrawn) {
  glOpenStructure(1001);
  glSetStructureSpace(1);
  set_colour(1);
  const float p[3] = {50, 50, 0};
  draw_marker(p);
  // A polygon of 40 corners: a circle of radius 20 round (140, 75).
  std::vector<float> circle;
  for (int i = 0; i < 40; ++i) {
    const double t = 2 * M_PI * i / 40;
    circle.insert(circle.end(), {float(140 + 20 * std::cos(t)), float(75 + 20 * std::sin(t)), 0});
  }
  fill_polygon(40, circle.data());
  glCloseStructure();
  glPostStructure(1, 1001);
  paint();
  EXPECT_EQ(at(50, 50), kBlack) << "the ring's centre";
  // Row 3 from the bottom of the 8 x 8 ring (0x81) has its end pixels set:
  // origin (4, 4), so columns 46 and 53 of row 49.
  EXPECT_EQ(at(46, 49), kRed);
  EXPECT_EQ(at(53, 49), kRed);
  EXPECT_EQ(at(140, 75), kRed);
  EXPECT_EQ(at(140, 93), kRed);
  EXPECT_EQ(at(140, 97), kBlack);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
