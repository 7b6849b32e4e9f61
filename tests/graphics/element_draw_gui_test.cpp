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
