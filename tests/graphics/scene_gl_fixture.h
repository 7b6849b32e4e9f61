// A small OpenGL window of its own for the graphics tests: the context is
// made current, the view size words are set to the window, and the picture
// drawn by draw_gl_scene is read back from the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include <array>
#include <vector>

#include "graphics/graphics.h"
#include "support/kvtest.h"
#include "graphics/structures.h"

namespace gfxtest {

class PlainGlWindow : public Fl_Gl_Window {
 public:
  PlainGlWindow(int w, int h) : Fl_Gl_Window(w, h, "graphics test") {
    mode(FL_RGB | FL_DOUBLE | FL_DEPTH | FL_STENCIL | FL_ALPHA);
  }
  void draw() override {}
};

using Rgb = std::array<int, 3>;

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 150;

  void SetUp() override {
    win_ = new PlainGlWindow(kW, kH);
    win_->show();
    ASSERT_TRUE(kvtest::wait_until([this] { return win_->shown() && win_->visible(); }, 20.0));
    kvtest::settle();
    win_->make_current();
    gfx_check_gl_context();
    ASSERT_TRUE(gfx_gl_ready());
    WINPIXW[0] = VIEWPIX[0] = kW;
    WINPIXW[1] = VIEWPIX[1] = kH;
    WINASPECT = float(kH) / float(kW);
    SUBVIEWS[0] = {kW, kH, WINASPECT};
    glViewport(0, 0, kW, kH);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    build_colour_table();
    init_view_matrices();
    // Model units = pixels: window 0..W, 0..H.
    const float win[4] = {0, float(kW), 0, float(kH)};
    std::copy(win, win + 4, VIEWWIN);
    VIEWZNF[0] = -1000;
    VIEWZNF[1] = 1000;
    build_view_matrices();
    SCENEFLAG = 1;
  }

  void TearDown() override {
    glCloseStructure();
    release_structures();
    win_->hide();
    delete win_;
  }

  // Repaints with draw_gl_scene and reads the back buffer.
  void paint() {
    win_->make_current();
    gfx_check_gl_context();
    draw_gl_scene();
    glFinish();
    pixels_.assign(size_t(kW) * kH * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
  }

  // Pixel (x, y), rows counted from the bottom.
  Rgb at(int x, int y) const {
    const unsigned char* p = &pixels_[3 * (size_t(y) * kW + x)];
    return {p[0], p[1], p[2]};
  }

  // A filled quad from (x0, y0) to (x1, y1) at depth z in colour index c.
  static void quad(float x0, float y0, float x1, float y1, int c, float z = 0) {
    set_colour(c);
    const float pts[12] = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
    set_polygon_mode(2);
    draw_ngon(4, pts);
    end_primitive();
  }

  PlainGlWindow* win_ = nullptr;
  std::vector<unsigned char> pixels_;
};

inline const Rgb kBlack{0, 0, 0};
inline const Rgb kRed{255, 0, 0};

}  // namespace gfxtest
