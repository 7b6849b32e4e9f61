// Surface shading in the real view: the shaded plate with its hole is
// painted lit in its part's colour with the background showing through
// the hole; the command with nothing picked makes the part "SHADING ".
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/picks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/window_state.h"
#include "graphics/display/shading/shade_kernel.h"
#include "graphics/display/shading/shade_surfaces.h"
#include "graphics/element_draw.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "call_logs.h"
#include "display_frame_fixture.h"
#include "model_display_fixture.h"
#include "shade_fixture.h"
#include "support/kvtest.h"

namespace {

using dispfix::hex;

int pixel_at(const int* px, int w, int h, float x, float y) {
  const float p[3] = {x, y, 0};
  float u = 0, v = 0, wx = 0, wy = 0;
  project_to_view(p, u, v);
  view_to_pixel(u, v, wx, wy);
  ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
  return view_raster_pixel(raster, px, int(std::lround(wx)), h - int(std::lround(wy)));
}

int count_parts_named(const char* name) {
  int n = 0;
  for (int p = 1; p <= NPART; ++p) n += std::memcmp(PARTNAME[p], name, 8) == 0;
  return n;
}

}  // namespace

TEST(ShadingGui, PlateWithHoleIsPaintedLitAroundItsHole) {
  ASSERT_TRUE(dispfix::show_black_frame());
  surf_fixture::reset_store();
  NPART = 0;
  const int part = dispfix::add_part(1);  // red
  const shadefix::Fixture plate{"plate", shadefix::flat(100),
                                {shadefix::rect(0, 1, 0, 1), shadefix::circle(0.5, 0.5, 0.22, 0.22, 64)}};
  const int surf = shadefix::store(plate, part);
  ShadeContext c;
  init_shade_ctx(&c);
  tessellate_surfs_to_shells(&c, 1, &surf);
  ASSERT_GT(NELEM, 16);

  dispfix::filled_top_view(-20, 120, -20, 120);
  const int saved[2] = {ISHADE[0], ISHADE[1]};
  ISHADE[0] = 1;
  ISHADE[1] = 2;
  REDRAWMODEL();
  kvtest::settle();
  int w = 0, h = 0;
  int* px = read_view_pixels_rgb(&w, &h);
  ASSERT_NE(px, nullptr);
  const int corner = pixel_at(px, w, h, 12, 12), side = pixel_at(px, w, h, 88, 50);
  const int hole = pixel_at(px, w, h, 50, 50), off = pixel_at(px, w, h, 110, 50);
  const auto r = [](int v) { return v & 255; };
  const auto g = [](int v) { return (v >> 8) & 255; };
  const auto b = [](int v) { return (v >> 16) & 255; };
  for (int v : {corner, side}) {
    EXPECT_GT(r(v), 60) << "the plate is painted in its red part colour, lit: " << hex(v);
    EXPECT_LT(g(v), r(v) / 2) << hex(v);
    EXPECT_LT(b(v), r(v) / 2) << hex(v);
  }
  EXPECT_EQ(hole, 0) << "the background shows through the hole: " << hex(hole);
  EXPECT_EQ(off, 0) << "nothing beside the plate: " << hex(off);
  std::free(px);
  ISHADE[0] = saved[0];
  ISHADE[1] = saved[1];
}

// The surface selection answers from a script: "all displayed" then OK,
// or Cancel.
std::vector<std::pair<int, int>> g_surface_runs;
void scripted_surface_dialog(int& surface, int& mode) {
  if (g_surface_runs.empty()) {
    mode = -1;
    return;
  }
  mode = g_surface_runs.front().first;
  surface = g_surface_runs.front().second;
  g_surface_runs.erase(g_surface_runs.begin());
}

TEST(ShadingGui, CommandShadesThePickedSurfacesIntoThePartShading) {
  ASSERT_TRUE(dispfix::show_black_frame());
  surf_fixture::reset_store();
  NPART = 0;
  dispfix::add_part(2);
  shadefix::store({"plate", shadefix::flat(100), {}}, 1);
  SHOWSF = 1;
  auto* const frame_dialog = PICKSVC.select_surfs_dlg;
  PICKSVC.select_surfs_dlg = scripted_surface_dialog;
  g_surface_runs = {{6, 0}, {1, 0}};
  shade_selected_surfs();
  EXPECT_EQ(count_parts_named("SHADING "), 1);
  EXPECT_GT(NELEM, 0) << "the picked plate is shaded";
  const int elements = NELEM, parts = NPART;
  g_surface_runs.clear();  // cancelled: nothing picked
  shade_selected_surfs();
  PICKSVC.select_surfs_dlg = frame_dialog;
  EXPECT_EQ(NELEM, elements) << "nothing picked, nothing tessellated";
  EXPECT_EQ(NPART, parts) << "a later run finds the part by name";
  EXPECT_EQ(count_parts_named("SHADING "), 1);
}
