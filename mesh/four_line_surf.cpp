#include "mesh/four_line_surf.h"

#include <algorithm>
#include <vector>

#include "base/menus.h"
#include "blank/one_step_lines.h"
#include "edit/active_window.h"
#include "edit/boundary_lines.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/line_list_draw.h"
#include "geometry/boundary_surface.h"
#include "geometry/line_surfaces.h"
#include "geometry/surface_draw.h"
#include "geometry/thin_polylines.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/store.h"

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_CHOOSE = 102595;
constexpr int MSG_POOLS_FULL = 102462;
constexpr int MSG_NO_QUAD = 109810;

}  // namespace

void GETLINEQUAD(const int*, const float (*)[3], const int*, int* lines, float (*points)[3], int* ends,
                 int& ncurves, int& npoints, int* numbers, int& status, const int& cap) {
  status = 0;
  ncurves = npoints = 0;
  int record[4];
  get_line_quad(record);
  bool ok = true;
  for (int k = 0; k < 4; ++k) {
    lines[k + 1] = record[k];
    ok = ok && record[k] >= 1 && record[k] <= NLINE && LINEPK[record[k]] % 1000 > 0;
    for (int j = 0; j < k; ++j) ok = ok && record[j] != record[k];
  }
  float corners[5][3];
  if (!ok || !region_boundaries(lines, 4, points, ends, cap, corners)) {
    kernel_bell();
    kernel_msg(MSG_NO_QUAD);
    return;
  }
  const float size = 0;
  for (int k = 1; k <= 4; ++k) DRAWSTAR(corners[k], 15, size);
  redraw_graphics();
  for (int k = 1; k <= 4; ++k) numbers[k] = ends[k] - (k == 1 ? 0 : ends[k - 1]);
  ncurves = 4;
  npoints = ends[4];
  status = 1;
}

void SURF4LINES(const int* linepk, const float (*linexyz)[3]) {
  int lines[5] = {0, 0, 0, 0, 0};
  if (!current_part_for_new_geometry()) return;
  begin_highlight();
  IHILITE = 1;
  kernel_msg(MSG_CHOOSE);
  std::vector<float> buffer(3 * std::size_t(FOURLINE_OP_POINTS + 1));
  auto* pts = reinterpret_cast<float(*)[3]>(buffer.data());
  int ends[5] = {}, numbers[5] = {}, ncurves = 0, npoints = 0, status = 0;
  const int cap = FOURLINE_OP_POINTS;
  GETLINEQUAD(linepk, linexyz, NODEID, lines, pts, ends, ncurves, npoints, numbers, status, cap);
  if (status > 0) {
    const int count = 4, limit = 500;
    float tol = 1e-4f;
    int mode = 1;
    THINPOLYLINES(pts, ends, count, tol, mode, limit);
    int isou = 0, isov = 0, made = 0;
    COONSSURF(linepk, linexyz, pts, ends, isou, isov, made);
    DRAWLINELIST(linepk, linexyz, lines, 4);
    if (made == 0) {
      end_highlight();
      open_struct(1000 + CURPART);
      int n = NSURF;
      const int zero = 0, draw_mode = 2;
      DRAWSURF(n, zero, zero, CURPART, draw_mode);
      close_struct();
      begin_highlight();
    } else if (made >= 2) {
      kernel_bell();
      kernel_msg(MSG_POOLS_FULL);
    }
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  kernel_msg(MSG_READY);
}

void SURF4LINESCMD() {
  lock_menus_f(0);
  SURF4LINES(LINEPK, LINEXYZ);
  lock_menus_f(1);
}
