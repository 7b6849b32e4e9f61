// Colour table, contrast colours, display options, the light frame and
// what the primitives hand to the batcher and the drawing capture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "app/config.h"
#include "graphics/graphics.h"

namespace {

struct Entry {
  int index;
  float r, g, b;
};

TEST(ColourTable, EntriesOfPaletteSpectrumScaleAndGreyRamp) {
  build_colour_table();
  const Entry cases[] = {
      {1, 1, 0, 0},
      {2, 1, 157 / 255.0f, 146 / 255.0f},
      {14, 150 / 255.0f, 147 / 255.0f, 143 / 255.0f},
      {16, 0.6f, 0.6f, 0.6f},
      {17, 1, 0, 0},
      {80, 1, 252 / 255.0f, 0},
      {81, 1, 1, 0},
      {142, 11 / 255.0f, 1, 0},
      {143, 0, 1, 0},
      {206, 0, 1, 252 / 255.0f},
      {207, 0, 1, 1},
      {256, 0, 59 / 255.0f, 1},
      {20, 0, 0, 0},
      {21, 1, 0, 0},
      {33, 0, 0.95f, 0.7f},
      {45, 1, 0, 1},
      {46, 0.75f, 0.75f, 0.74f},
      {48, 0.33f, 0.31f, 0.31f},
      {49, 1, 128 / 255.0f, 0},
      {50, 26 / 255.0f, 26 / 255.0f, 26 / 255.0f},
      {61, 148 / 255.0f, 148 / 255.0f, 148 / 255.0f},
      {62, 149 / 255.0f, 148 / 255.0f, 146 / 255.0f},
      {63, 168 / 255.0f, 168 / 255.0f, 168 / 255.0f},
      {71, 245 / 255.0f, 245 / 255.0f, 245 / 255.0f},
      {72, 1, 220 / 255.0f, 0},  // spectrum again after the ramp: 17..80 red to yellow
      {257, 0, 0, 0},
      {259, 0, 0, 0},
  };
  for (const Entry& e : cases) {
    SCOPED_TRACE(e.index);
    EXPECT_NEAR(COLRGB[0][e.index], e.r, 1e-6f);
    EXPECT_NEAR(COLRGB[1][e.index], e.g, 1e-6f);
    EXPECT_NEAR(COLRGB[2][e.index], e.b, 1e-6f);
  }
}

struct Contrast {
  unsigned char top[3];
  int fade;
  unsigned char bottom[3];
  float zero, fifteen;
};

TEST(ColourTable, ContrastColoursFollowTheBackground) {
  const Contrast cases[] = {
      {{220, 230, 240}, 0, {0, 0, 0}, 0.9f, 0.1f},
      {{220, 230, 150}, 0, {0, 0, 0}, 0.0f, 1.0f},
      {{201, 201, 201}, 0, {0, 0, 0}, 0.9f, 0.1f},
      {{200, 255, 255}, 0, {0, 0, 0}, 0.0f, 1.0f},  // exactly 200 counts as dark
      {{201, 201, 201}, 1, {199, 199, 199}, 0.0f, 1.0f},  // average 200
      {{255, 255, 255}, 1, {210, 210, 210}, 0.9f, 0.1f},
      {{0, 0, 0}, 1, {255, 255, 255}, 0.0f, 1.0f},  // average 127
  };
  for (const Contrast& c : cases) {
    FADEBG = c.fade;
    set_background_bottom(c.bottom);
    set_background_top(c.top);
    build_colour_table();
    SCOPED_TRACE(int(c.top[0]) * 1000 + c.fade);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(COLRGB[k][0], c.zero);
      EXPECT_FLOAT_EQ(COLRGB[k][15], c.fifteen);
    }
  }
  FADEBG = 0;
}

TEST(DisplayOptions, OutsideOneToTwelveIgnored) {
  EXPECT_EQ(set_display_option(4, 2), 1);
  EXPECT_EQ(get_display_option(4), 2);
  EXPECT_EQ(get_display_option(13), -1);
  EXPECT_EQ(get_display_option(0), -1);
  EXPECT_EQ(set_display_option(13, 1), 1);
  EXPECT_EQ(get_display_option(13), -1);
  int type = 0;
  get_gfx_device_type(type);
  EXPECT_EQ(type, 61);
}

TEST(ColourCache, KindsRecordTheirIndexAndThePreviousValues) {
  RESETGATTR();
  set_colour(7);
  set_text_colour(3);
  EXPECT_EQ(GLCOLCUR[0], 3);
  EXPECT_EQ(GLCOLCUR[2], 3);
  EXPECT_EQ(GATTR[1542], 7);
  EXPECT_EQ(GATTR[1541], -1);
  set_marker_colour(4);
  set_edge_colour(5);
  EXPECT_EQ(GLCOLCUR[1], 4);
  EXPECT_EQ(GLCOLCUR[3], 5);
  apply_colour(9);  // neither consults nor changes the cache
  EXPECT_EQ(GLCOLCUR[0], 5);
  RESETGATTR();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(GLCOLCUR[k], -1);
  EXPECT_EQ(GATTR[1541], -1);
  EXPECT_EQ(GATTR[1548], -1);
}

TEST(LightDirection, TwentyDegreeStepsAboutTheFrameAxes) {
  set_light_direction(19);
  set_light_direction(19);
  const float a = 40.0f * float(M_PI) / 180.0f;
  EXPECT_NEAR(LIGHTFRAME[2][0], 0, 1e-6f);
  EXPECT_NEAR(LIGHTFRAME[2][1], -std::sin(a), 1e-6f);
  EXPECT_NEAR(LIGHTFRAME[2][2], std::cos(a), 1e-6f);
  EXPECT_NEAR(LIGHT0[0][1], -std::sin(a), 1e-6f);
  EXPECT_EQ(LIGHT0[0][3], 0.0f);
  set_light_direction(5);  // any other code turns nothing
  EXPECT_NEAR(LIGHTFRAME[2][2], std::cos(a), 1e-6f);
  set_light_direction(-1);
  EXPECT_FLOAT_EQ(LIGHTFRAME[2][2], 1.0f);
  EXPECT_FLOAT_EQ(LIGHT0[0][0], 0.0f);
  // About y: the frame's own y axis after the reset.
  set_light_direction(21);
  EXPECT_NEAR(LIGHTFRAME[2][0], std::sin(20 * float(M_PI) / 180), 1e-6f);
}

TEST(Primitives, NgonsBatchTrianglesAndQuadsAndEndOtherCounts) {
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const long long before = batch_begin_count();
  draw_ngon(3, tri);
  draw_ngon(3, tri);
  EXPECT_EQ(batch_begin_count() - before, 1) << "two triangles, one begin";
  EXPECT_EQ(GPRIMST[0], 1);
  EXPECT_EQ(GPRIMST[1], GL_TRIANGLES);
  EXPECT_FLOAT_EQ(PENXYZ[1], 0.0f) << "pen on the first point";
  set_draw_capture(true);
  const float five[15] = {5, 0, 0, 6, 0, 0, 7, 1, 0, 6, 2, 0, 5, 2, 0};
  draw_ngon(5, five);
  EXPECT_EQ(GPRIMST[0], 0) << "a strip of five ends the batch and itself";
  ASSERT_EQ(captured_lines().size(), 1u);
  EXPECT_EQ(captured_lines()[0].xyz.size(), 15u) << "open strip: not closed";
  set_draw_capture(false);
  clear_captured_lines();
}

TEST(Primitives, FacesWithNormalsChooseTheirPrimitiveByCount) {
  float pts[18] = {0}, nrm[18] = {0};
  draw_face_with_normals(5, pts, nrm);
  EXPECT_EQ(GPRIMST[1], GL_QUADS);
  EXPECT_EQ(GPRIMST[0], 1);
  draw_face_with_normals(4, pts, nrm);
  EXPECT_EQ(GPRIMST[1], GL_TRIANGLES);
  draw_face_with_normals(6, pts, nrm);
  EXPECT_EQ(GPRIMST[0], 0) << "a polygon is ended: polygons cannot share a begin";
  const long long before = batch_begin_count();
  draw_face_with_normals(6, pts, nrm);
  draw_face_with_normals(6, pts, nrm);
  EXPECT_EQ(batch_begin_count() - before, 2);
  end_primitive();
}

TEST(Primitives, FlaggedEdgesDrawOnlyTheFlaggedRuns) {
  const float sq[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  struct Case {
    int flags[4];
    std::vector<std::vector<float>> strips;
  } cases[] = {
      {{1, 1, 0, 0}, {{0, 0, 0, 1, 0, 0, 1, 1, 0}}},
      {{0, 0, 0, 1}, {{0, 1, 0, 0, 0, 0}}},
      {{1, 0, 1, 0}, {{1, 1, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0}}},  // not joined
      {{1, 0, 0, 1}, {{0, 1, 0, 0, 0, 0, 1, 0, 0}}},  // one run through point 0
      {{1, 1, 1, 1}, {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0}}},
      {{0, 0, 0, 0}, {}},
  };
  set_draw_capture(true);
  for (const Case& c : cases) {
    clear_captured_lines();
    draw_flagged_edges(4, sq, c.flags);
    std::vector<std::vector<float>> got;
    for (const CapturedLine& l : captured_lines()) got.push_back(l.xyz);
    EXPECT_EQ(got, c.strips) << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3];
  }
  set_draw_capture(false);
  clear_captured_lines();
}

TEST(Primitives, PenMovesWithLinesAndPolylines) {
  MOVEPEN(1, 2, 3);
  set_draw_capture(true);
  line_to(4, 5, 6);
  ASSERT_EQ(captured_lines().size(), 1u);
  EXPECT_EQ(captured_lines()[0].xyz, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  const float pts[6] = {7, 7, 7, 8, 9, 10};
  polyline(2, pts);
  EXPECT_FLOAT_EQ(PENXYZ[2], 10.0f);
  const float x[2] = {1, 2}, y[2] = {3, 4}, z[2] = {5, 6};
  polyline_xyz(2, x, y, z);
  EXPECT_FLOAT_EQ(PENXYZ[0], 2.0f);
  const float sq[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  polygon_outline(3, sq);
  EXPECT_EQ(captured_lines().back().xyz.size(), 12u) << "closed back to the first point";
  EXPECT_FLOAT_EQ(PENXYZ[0], 0.0f);
  set_draw_capture(false);
  clear_captured_lines();
}

}  // namespace
