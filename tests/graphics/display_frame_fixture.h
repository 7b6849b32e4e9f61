// The running program's main window for the model display GUI tests: shown
// on a black background, with an empty model whose nodes are not drawn.
#pragma once

#include <cmath>
#include <cstdlib>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "edit/display_switches.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "graphics/view_state.h"
#include "model_display_fixture.h"
#include "support/kvtest.h"

namespace dispfix {

// True once the view has drawn for the first time.
inline bool show_black_frame() {
  kvtest::show_frame();
  const unsigned char black[3] = {0, 0, 0};
  set_background_top(black);
  set_background_bottom(black);
  clear_model();
  SHOWNOD = 0;
  return FIRSTDRAWDONE == 1;
}

// Elements filled in their part colours with edges in colour 15, no labels,
// shrink or normals; the view from the top on the window x0..x1, y0..y1;
// a rebuild repaints at its end.
inline void filled_top_view(float x0, float x1, float y0, float y1) {
  DISPOPT[3] = 1;
  DISPOPT[4] = 1;
  DISPOPT[2] = 0;
  SHRINK = 0;
  PLNORM = -1;
  const int zup = 3, no = 0;
  SETSTDVIEWS(zup, no);
  top_view(x0, x1, y0, y1, graphics_view->w(), graphics_view->h());
  NOREPAINT = -1;
}

// The colour (packed as `packed` gives it) of the view's pixel over model
// point (x, y, 0), read from the picture drawn afresh; -1 without a view.
inline int colour_at(float x, float y) {
  int w = 0, h = 0;
  int* px = read_view_pixels_rgb(&w, &h);
  if (!px) return -1;
  const float p[3] = {x, y, 0};
  float u = 0, v = 0, fx = 0, fy = 0;
  project_to_view(p, u, v);
  view_to_pixel(u, v, fx, fy);
  ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
  const int c = view_raster_pixel(raster, px, int(std::lround(fx)), h - int(std::lround(fy)));
  std::free(px);
  return c;
}

}  // namespace dispfix
