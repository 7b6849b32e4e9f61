#include "mesh/midsurf_points.h"

#include <cmath>
#include <cstring>

#include "base/menus.h"
#include "base/messages.h"
#include "geometry/surf_project.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_pick.h"
#include "graphics/view_state.h"
#include "mesh/point_helpers.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

// The prompt, then a pick in the view: the surface under it and the pick's
// view-plane position; false when the pick was cancelled or hit nothing.
bool pick_surface(const char* prompt, int& surface, float& x, float& y) {
  const int length = int(std::strlen(prompt));
  print_text_f(prompt, length);
  PICKXY[0] = PICKXY[1] = 0;
  int answer = 1;
  const int picking = 39;
  draw_menu_f(picking, answer);
  if (answer < 1) return false;
  x = PICKXY[0], y = PICKXY[1];
  float px = x, py = y;
  const int no_highlight = 1;
  PICKSURFPT(surface, px, py, no_highlight);
  return surface >= 1;
}

}  // namespace

void point_from_two_points(const float* p, const float* q, const float* r, float* result, const int& mode) {
  if (mode == 1) {
    for (int k = 0; k < 3; ++k) result[k] = float((double(p[k]) + q[k]) / 2);
    return;
  }
  double d[3], len2 = 0, t = 0;
  for (int k = 0; k < 3; ++k) d[k] = double(q[k]) - p[k], len2 += d[k] * d[k], t += d[k] * (double(r[k]) - p[k]);
  if (std::sqrt(len2) <= 0.05) {
    for (int k = 0; k < 3; ++k) result[k] = p[k];
    return;
  }
  t /= len2;
  if (!std::isfinite(t)) {
    double dp = 0, dq = 0;
    for (int k = 0; k < 3; ++k) dp += (double(r[k]) - p[k]) * (r[k] - p[k]), dq += (double(r[k]) - q[k]) * (r[k] - q[k]);
    const float* s = dp < dq ? p : q;
    for (int k = 0; k < 3; ++k) result[k] = s[k];
    return;
  }
  for (int k = 0; k < 3; ++k) result[k] = float(p[k] + t * d[k]);
}

void select_pt_on_surf(int& surface, float* point, int& error) {
  error = -1;
  float x = 0, y = 0;
  if (!pick_surface("SELECT A POINT ON SURFACE", surface, x, y)) return;
  float params[2], none[3] = {0, 0, 0};
  int status = 1;
  const int no_marker = 2;
  PROJPTONSURF(x, y, surface, point, params, status, none, no_marker);
  if (status == 0) error = 0;
}

void select_pt_on_surf_bdy(int& surface, float* point, int& error) {
  error = -1;
  float x = 0, y = 0;
  if (!pick_surface("SELECT A POINT ON SURFACE BOUNDARY", surface, x, y)) return;
  const int loops = surface_model_loops(surface), first_loop = SURFREC[surface][7];
  float best = -1;
  for (int k = 0; k < loops; ++k) {
    const int loop = first_loop + k;
    const int a = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, b = SLOOP.v[loop];
    if (b <= a || b > SLPXYZ.n) continue;
    int seg = a;
    float t = 0;
    NEARSEGVIEW(SLPXYZ.v, a, b, x, y, seg, t);
    if (seg < a || seg >= b) continue;
    float q[3];
    for (int c = 0; c < 3; ++c) q[c] = SLPXYZ.v[seg][c] + t * (SLPXYZ.v[seg + 1][c] - SLPXYZ.v[seg][c]);
    const float d = std::hypot(view_plane(q, 0) - x, view_plane(q, 1) - y);
    if (best < 0 || d < best) {
      best = d;
      std::memcpy(point, q, sizeof q);
      error = 0;
    }
  }
}
