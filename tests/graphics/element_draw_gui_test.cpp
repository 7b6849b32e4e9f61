// Filled and shaded shells in the real view: a flat shell square and one
// turned 60 degrees about the x axis are rebuilt and painted, and the
// pixels at their projected centroids are read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "edit/display_switches.h"
#include "graphics/element_draw.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "display_frame_fixture.h"
#include "model_display_fixture.h"
#include "support/kvtest.h"

namespace {

using dispfix::hex;
using dispfix::packed;

int pixel_at(const int* px, int w, int h, const float* p) {
  float u = 0, v = 0, x = 0, y = 0;
  project_to_view(p, u, v);
  view_to_pixel(u, v, x, y);
  ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
  return view_raster_pixel(raster, px, int(std::lround(x)), h - int(std::lround(y)));
}

struct Shot {
  int w = 0, h = 0;
  int* px = nullptr;
  Shot() {
    REDRAWMODEL();
    kvtest::settle();
    px = read_view_pixels_rgb(&w, &h);
  }
  ~Shot() { std::free(px); }
  int at(const float* p) const { return pixel_at(px, w, h, p); }
};

}  // namespace

TEST(ElementDrawGui, FilledAndShadedShells) {
  ASSERT_TRUE(dispfix::show_black_frame());
  const int part = dispfix::add_part(3);
  dispfix::elem(4, part, {dispfix::node(0, 0, 0), dispfix::node(40, 0, 0), dispfix::node(40, 40, 0),
                          dispfix::node(0, 40, 0)});
  const float c = 40 * std::cos(60 * 3.14159265f / 180), s = 40 * std::sin(60 * 3.14159265f / 180);
  dispfix::elem(4, part, {dispfix::node(60, 0, 0), dispfix::node(100, 0, 0), dispfix::node(100, c, s),
                          dispfix::node(60, c, s)});
  const float flat_c[3] = {20, 20, 0}, turned_c[3] = {80, c / 2, s / 2}, edge[3] = {40, 20, 0};

  dispfix::filled_top_view(-10, 110, -40, 80);
  const int saved_shade[2] = {ISHADE[0], ISHADE[1]};

  ISHADE[0] = 0;
  {
    Shot shot;
    ASSERT_NE(shot.px, nullptr);
    EXPECT_EQ(shot.at(flat_c), packed(3)) << hex(shot.at(flat_c));
    EXPECT_EQ(shot.at(turned_c), packed(3)) << "unlit fill ignores the tilt: " << hex(shot.at(turned_c));
    bool edge_seen = false;
    for (int dy = -2; dy <= 2 && !edge_seen; ++dy)
      for (int dx = -2; dx <= 2 && !edge_seen; ++dx) {
        const float q[3] = {edge[0] + dx * 0.1f, edge[1] + dy * 0.1f, 0};
        edge_seen = shot.at(q) == packed(15);
      }
    EXPECT_TRUE(edge_seen) << "the edge of a filled shell in colour 15";
  }

  // Lit (flat shading): both faces are painted, the one facing the viewer
  // brighter than the turned one.
  ISHADE[0] = 1;
  ISHADE[1] = 2;
  {
    Shot shot;
    ASSERT_NE(shot.px, nullptr);
    const int flat = shot.at(flat_c), turned = shot.at(turned_c);
    EXPECT_NE(flat, 0) << "the lit flat shell is painted";
    EXPECT_NE(turned, 0) << "the lit turned shell is painted";
    auto brightness = [](int v) { return (v & 255) + ((v >> 8) & 255) + ((v >> 16) & 255); };
    EXPECT_GT(brightness(flat), brightness(turned))
        << "the face turned away from the view takes less light: " << hex(flat) << " " << hex(turned);
  }
  ISHADE[0] = saved_shade[0];
  ISHADE[1] = saved_shade[1];
  REDRAWMODEL();
}

// Shaded solids of a transparent part let what lies behind them show;
// shading model 3 outlines every shaded face, except while the surface
// shading draws its faces.
TEST(ElementDrawGui, TransparentSolidsAndModelThreeOutlines) {
  ASSERT_TRUE(dispfix::show_black_frame());
  // A floor shell under the left half of a hexahedron of another part.
  const int floor = dispfix::add_part(3);
  dispfix::elem(4, floor, {dispfix::node(0, 0, -20), dispfix::node(40, 0, -20), dispfix::node(40, 40, -20),
                           dispfix::node(0, 40, -20)});
  const int glass = dispfix::add_part(5);
  int corner[8];
  for (int k = 0; k < 8; ++k) {
    const float x = (k % 4 == 1 || k % 4 == 2) ? 60.0f : 20.0f, y = (k % 4 >= 2) ? 40.0f : 0.0f;
    corner[k] = dispfix::node(x, y, k < 4 ? 0.0f : 10.0f);
  }
  dispfix::elem(5, glass, {corner[0], corner[1], corner[2], corner[3], corner[4], corner[5], corner[6], corner[7]});
  const float over[3] = {30, 20, 10}, bare[3] = {50, 20, 10};

  dispfix::filled_top_view(-10, 70, -20, 60);
  const int saved_shade[2] = {ISHADE[0], ISHADE[1]};
  ISHADE[0] = 1;
  ISHADE[1] = 2;

  PARTTRANSP[glass] = 0;
  {
    Shot shot;
    ASSERT_NE(shot.px, nullptr);
    EXPECT_NE(shot.at(bare), 0) << "the solid is painted";
    EXPECT_EQ(shot.at(over), shot.at(bare)) << "an opaque solid hides the floor: " << hex(shot.at(over));
  }
  PARTTRANSP[glass] = 0.5f;
  {
    Shot shot;
    ASSERT_NE(shot.px, nullptr);
    EXPECT_NE(shot.at(bare), 0) << "the transparent solid is painted";
    EXPECT_NE(shot.at(over), shot.at(bare))
        << "the floor shows through the transparent solid: " << hex(shot.at(over)) << " " << hex(shot.at(bare));
  }
  PARTTRANSP[glass] = 0;

  // Model 3: a white outline around each shaded face, drawn before the
  // face, so that it shows beside the face's edge; none while the surface
  // shading draws. Four strips whose left edges fall at different places
  // within a pixel.
  for (int k = 0; k < 4; ++k) {
    const float x0 = -8.0f + 0.02f * float(k), y0 = 10.0f * float(k);
    dispfix::elem(4, floor, {dispfix::node(x0, y0, -20), dispfix::node(x0 + 5, y0, -20),
                             dispfix::node(x0 + 5, y0 + 8, -20), dispfix::node(x0, y0 + 8, -20)});
  }
  ISHADE[1] = 3;
  // The outline's lit white is grey (r = g = b, bright); the faces keep
  // their part colour.
  auto white = [](int v) {
    const int r = v & 255, g = (v >> 8) & 255, b = (v >> 16) & 255;
    return r == g && g == b && r > 128;
  };
  auto white_near_edges = [&white](const Shot& shot) {
    int n = 0;
    for (int k = 0; k < 4; ++k)
      for (int dx = -8; dx <= 8; ++dx) {
        const float q[3] = {-8.0f + 0.02f * float(k) + dx * 0.02f, 10.0f * float(k) + 4, -20};
        n += white(shot.at(q));
      }
    return n;
  };
  const float inside[3] = {-5.5f, 4, -20};
  {
    Shot shot;
    ASSERT_NE(shot.px, nullptr);
    EXPECT_GT(white_near_edges(shot), 0) << "model 3 outlines the faces";
    EXPECT_FALSE(white(shot.at(inside))) << "the face keeps its colour: " << hex(shot.at(inside));
    EXPECT_NE(shot.at(inside), 0);
  }
  SURFSHADING = 1;
  {
    Shot shot;
    ASSERT_NE(shot.px, nullptr);
    EXPECT_EQ(white_near_edges(shot), 0) << "no outline while the surface shading draws";
    EXPECT_NE(shot.at(inside), 0);
  }
  SURFSHADING = 0;
  ISHADE[0] = saved_shade[0];
  ISHADE[1] = saved_shade[1];
  REDRAWMODEL();
}
