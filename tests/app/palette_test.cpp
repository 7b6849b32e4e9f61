// The toolkit palette's lookups and the colour models of the colour map, the
// latter against
// Python's colorsys (the same hexcone model; the values below are its
// answers, to nine decimals).
#include <gtest/gtest.h>

#include "app/screen_menus.h"
#include "app/utilities/palette.h"
#include "graphics/primitives.h"
#include "model/palette.h"

namespace {

struct RgbHsv {
  int r, g, b;
  double h, s, v;
};

// colorsys.rgb_to_hsv(r / 255, g / 255, b / 255).
const RgbHsv kColorsys[] = {
    {255, 0, 0, 0.000000000, 1.000000000, 1.000000000},
    {0, 255, 0, 0.333333333, 1.000000000, 1.000000000},
    {0, 0, 255, 0.666666667, 1.000000000, 1.000000000},
    {255, 255, 0, 0.166666667, 1.000000000, 1.000000000},
    {0, 255, 255, 0.500000000, 1.000000000, 1.000000000},
    {255, 0, 255, 0.833333333, 1.000000000, 1.000000000},
    {128, 128, 128, 0.000000000, 0.000000000, 0.501960784},
    {255, 255, 255, 0.000000000, 0.000000000, 1.000000000},
    {200, 10, 10, 0.000000000, 0.950000000, 0.784313725},
    {12, 200, 90, 0.402482270, 0.940000000, 0.784313725},
    {30, 60, 250, 0.643939394, 0.880000000, 0.980392157},
    {250, 120, 180, 0.923076923, 0.520000000, 0.980392157},
    {1, 175, 79, 0.408045977, 0.994285714, 0.686274510},
    {150, 147, 143, 0.095238095, 0.046666667, 0.588235294},
    {165, 77, 202, 0.784000000, 0.618811881, 0.792156863},
    {24, 37, 48, 0.576388889, 0.500000000, 0.188235294},
    {187, 29, 109, 0.915611814, 0.844919786, 0.733333333},
    {19, 44, 222, 0.646141215, 0.914414414, 0.870588235},
    {214, 35, 123, 0.918063315, 0.836448598, 0.839215686},
    {46, 217, 30, 0.319073084, 0.861751152, 0.850980392},
};

TEST(ColourModels, RgbToHsvAgreesWithColorsysAndBlackHasSaturationOne) {
  for (const RgbHsv& c : kColorsys) {
    float h = -1, s = -1, v = -1;
    colour_map_rgb_to_hsv(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(s, c.s, 1e-6) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(v, c.v, 1e-6) << c.r << " " << c.g << " " << c.b;
  }
  // colorsys gives saturation 0 for black; the hexcone here gives 1.
  float h = -1, s = -1, v = -1;
  colour_map_rgb_to_hsv(0, 0, 0, h, s, v);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(s, 1.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST(ColourModels, HsvToRgbAgreesWithColorsysAndTheColourMapRoundTrips) {
  // colorsys.hsv_to_rgb(h, s, v).
  const struct {
    double h, s, v, r, g, b;
  } cases[] = {
      {0.000000000, 1.000000000, 1.000000000, 1.000000000, 0.000000000, 0.000000000},
      {0.333333333, 1.000000000, 1.000000000, 0.000000000, 1.000000000, 0.000000000},
      {0.500000000, 0.500000000, 0.800000000, 0.400000000, 0.800000000, 0.800000000},
      {0.950000000, 0.300000000, 0.600000000, 0.600000000, 0.420000000, 0.474000000},
      {0.083333333, 1.000000000, 0.500000000, 0.500000000, 0.250000000, 0.000000000},
      {0.700000000, 0.200000000, 1.000000000, 0.840000000, 0.800000000, 1.000000000},
  };
  for (const auto& c : cases) {
    float r = -1, g = -1, b = -1;
    hsv_to_rgb(float(c.h), float(c.s), float(c.v), r, g, b);
    EXPECT_NEAR(r, c.r, 1e-5) << c.h;
    EXPECT_NEAR(g, c.g, 1e-5) << c.h;
    EXPECT_NEAR(b, c.b, 1e-5) << c.h;
  }
  for (const RgbHsv& c : kColorsys) {
    float h, s, v, r = -1, g = -1, b = -1;
    colour_map_rgb_to_hsv(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, h, s, v);
    hsv_to_rgb(h, s, v, r, g, b);
    EXPECT_NEAR(r * 255, c.r, 1e-3);
    EXPECT_NEAR(g * 255, c.g, 1e-3);
    EXPECT_NEAR(b * 255, c.b, 1e-3);
  }
}

TEST(ToolkitPalette, LookupsClampAndBlackIsTheToolkitIndex) {
  EXPECT_EQ(palette_toolkit_colour(0, 0, 0), 56u);
  EXPECT_EQ(palette_toolkit_colour(255, 157, 146), 0xFF9D9200u);
  EXPECT_EQ(get_palette_color(0), 0xFF000000u);
  EXPECT_EQ(get_palette_color(14), 0xFFFFFF00u);  // white
  EXPECT_EQ(get_palette_color(15), get_palette_color(14));
  EXPECT_EQ(get_palette_color(-1), get_palette_color(14));
  EXPECT_EQ(palette_index_of(get_palette_color(9)), 9);
  EXPECT_EQ(palette_index_of(0x12345600u), 14);

  set_part_palette_color(7, 0x12345600u);  // no such colour: entry 15
  EXPECT_EQ(GATTR[7], 15);
  set_part_palette_color(7, get_palette_color(2));
  EXPECT_EQ(GATTR[7], 3);
  unsigned c = 0;
  get_part_palette_color(7, c);
  EXPECT_EQ(c, get_palette_color(2));
}

}  // namespace
