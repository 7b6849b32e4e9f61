// The display-list fonts in the real view: the bitmap "A" lands pixel for
// pixel, and stroke texts advance by themselves with no room for a
// character without a glyph.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/gl.h>

#include <vector>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "app/startup.h"
#include "graphics/text_fonts.h"
#include "support/kvtest.h"
#include "graphics/structures.h"

namespace {

// Pixel space of the view, black, white drawing colour.
void begin_pixels() {
  graphics_view->make_current();
  gfx_check_gl_context();
  const int w = graphics_view->w(), h = graphics_view->h();
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_LINE_STIPPLE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
}

std::vector<unsigned char> read_red(int x, int y, int w, int h) {
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::vector<unsigned char> red(std::size_t(w) * h);
  for (std::size_t k = 0; k < red.size(); ++k) red[k] = rgb[3 * k];
  return red;
}

}  // namespace

TEST(TextFontsGui, BitmapCapitalAPixelForPixel) {
  kvtest::show_frame();
  ASSERT_NE(bitmap_font_base(), 0u);
  begin_pixels();
  glRasterPos2i(20, 20);
  draw_bitmap_text("A");
  // The glyph origin is (0, 2): its bottom row lies two rows below y = 20.
  const std::vector<unsigned char> px = read_red(20, 18, 8, 13);
  const unsigned char* rows = bitmap_glyph('A');
  for (int r = 0; r < 13; ++r)
    for (int c = 0; c < 8; ++c) {
      const bool on = (rows[r] >> (7 - c)) & 1;
      EXPECT_EQ(px[std::size_t(r) * 8 + c] > 128, on) << "row " << r << " column " << c;
    }
  // The advance is 10 pixels: "AA" puts the second glyph at x = 30.
  begin_pixels();
  glRasterPos2i(20, 20);
  draw_bitmap_text("AA");
  const std::vector<unsigned char> second = read_red(30, 18, 8, 13);
  EXPECT_EQ(second[std::size_t(6) * 8 + 0] > 128, true) << "the bar of the second A";
}

TEST(TextFontsGui, StrokeTextSkipsCharactersWithoutGlyphs) {
  kvtest::show_frame();
  begin_pixels();
  glTranslatef(20, 20, 0);
  glScalef(4, 4, 1);
  draw_stroke_chars("A,B");
  glLoadIdentity();
  // A spans x 20..40, B (8 units on, 4 pixels a unit) 52..72; the comma
  // takes no room, so nothing lies beyond x 76.
  const std::vector<unsigned char> px = read_red(0, 0, 140, 70);
  auto column_lit = [&](int x) {
    for (int y = 0; y < 70; ++y)
      if (px[std::size_t(y) * 140 + x] > 128) return true;
    return false;
  };
  EXPECT_TRUE(column_lit(20));
  EXPECT_TRUE(column_lit(52)) << "the stem of B";
  for (int x = 80; x < 140; ++x) EXPECT_FALSE(column_lit(x)) << "x " << x;
}
