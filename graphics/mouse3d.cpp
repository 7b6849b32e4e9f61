// View motion by a 3-D mouse.
#include "graphics/mouse3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/dynamic_view.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/structures.h"
#include "graphics/view_state.h"
#include "post/results_display.h"

namespace {

bool post_draws() { return FRAMESON == 1 && FRAMEMODE != 1; }

double degrees_of(int value) { return std::clamp(double(value) / 1800.0, -1.0, 1.0) * 180.0; }

int view_width() { return WINPIXW[0] > 0 ? WINPIXW[0] : (VIEWPIX[0] > 0 ? VIEWPIX[0] : 1); }

}  // namespace

float mouse3d_zoom_factor(int tz, int w) {
  float f = 1.0f + 0.1f * float(tz) / float(w > 0 ? w : 1);
  if (f > 11.0f) f = 11.0f;
  if (f <= 0.0f) f = 0.0001f;
  return f;
}

void mouse3d_begin_step(int& open, int& number) {
  open = 0;
  number = 0;
  if (post_draws()) return;
  int list = 0;
  inquire_open_structure(open, number, list);
  if (open) glCloseStructure();
}

void mouse3d_rotate_axis(const int& axis, const int& value) {
  if (axis < 1 || axis > 3) return;
  float m0[16];
  std::memcpy(m0, VIEWMAT, sizeof m0);
  const double u[3] = {VIEWAXES[axis - 1][0], VIEWAXES[axis - 1][1], VIEWAXES[axis - 1][2]};
  float c[3];
  std::memcpy(c, VIEWCTR, sizeof c);
  const double theta = degrees_of(value);
  double r[16];
  rotation_about_point(u, theta, c, r);
  mult_view_matrix(m0, r, VIEWMAT);
  const float triad[3] = {75.0f, 75.0f, 75.0f};
  rotation_about_point(u, theta, triad, r);
  mult_view_matrix(m0, r, TRIADMAT);
  read_back_view_axes();
  centre_window_on(c);
}

void mouse3d_motion(const int* record) {
  float c[3];
  std::memcpy(c, VIEWCTR, sizeof c);
  double axes[3][3];
  for (int a = 0; a < 3; ++a)
    for (int k = 0; k < 3; ++k) axes[a][k] = VIEWAXES[a][k];
  float m[16];
  std::memcpy(m, VIEWMAT, sizeof m);
  for (int a = 0; a < 3; ++a) {
    const int value = a == 2 ? -record[5] : record[3 + a];
    if (value == 0) continue;
    double r[16];
    rotation_about_point(axes[a], degrees_of(value), c, r);
    mult_view_matrix(m, r, m);
  }
  std::memcpy(VIEWMAT, m, sizeof m);
  read_back_view_axes();
  const float f = mouse3d_zoom_factor(record[2], view_width());
  const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2 * f, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2 * f;
  const float u = view_plane(c, 0) - 0.1f * float(record[0]);
  const float v = view_plane(c, 1) - 0.1f * float(record[1]);
  VIEWWIN[0] = u - hw;
  VIEWWIN[1] = u + hw;
  VIEWWIN[2] = v - hh;
  VIEWWIN[3] = v + hh;
}

void mouse3d_end_step(const int& open, const int& number) {
  if (open == 1 && !post_draws()) {
    glOpenStructure(number);
    set_white();
  }
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  if (post_draws())
    draw_result_frame();
  else
    redraw_graphics();
  view_change_hook(&VIEWAXES[0][0], VIEWWIN, nullptr, nullptr);
}
