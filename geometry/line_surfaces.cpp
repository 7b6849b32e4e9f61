#include "geometry/line_surfaces.h"

#include <array>
#include <vector>

#include "edit/boundary_lines.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/line_list_draw.h"
#include "geometry/boundary_surface.h"
#include "geometry/line_tools.h"
#include "geometry/surf_project.h"
#include "geometry/surface_draw.h"
#include "geometry/thin_polylines.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_SURF_TABLE_FULL = 101013;
constexpr int MSG_LINE_TWICE = 101240;
constexpr int MSG_POOL_FULL = 102462;
constexpr int MSG_POOL_FULL_2L = 102603;
constexpr int MSG_FOUR_LINES = 102595;
constexpr int MSG_THREE_LINES = 102604;
constexpr int MSG_SURFACE_MADE = 102597;

using Pts = std::vector<std::array<float, 3>>;
float (*raw(Pts& v))[3] { return reinterpret_cast<float(*)[3]>(v.data()); }

// The current part checked and shown, then the highlight opened; false
// when there is no current part.
bool current_part_ready() {
  if (!current_part_for_new_geometry()) return false;
  begin_highlight();
  IHILITE = 1;
  return true;
}

// The new surface NSURF drawn into the current part's structure, between
// two highlights.
void draw_new_surface() {
  end_highlight();
  redraw_graphics();
  open_struct(1000 + CURPART);
  int n = NSURF;
  const int zero = 0, mode = 2;
  DRAWSURF(n, zero, zero, CURPART, mode);
  close_struct();
  redraw_graphics();
  begin_highlight();
}

void finish() {
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  kernel_msg(MSG_READY);
}

}  // namespace

bool current_part_for_new_geometry() {
  if (line_current_part()) return true;
  kernel_msg(MSG_READY);
  return false;
}

void FOURLINESURF(const int* linepk, const float (*linexyz)[3]) {
  int lines[5] = {};
  if (!current_part_ready()) return;
  Pts pts(FOURLINE_MAX_POINTS + 1);
  for (;;) {
    kernel_msg(MSG_FOUR_LINES);
    int ends[5] = {}, numbers[5] = {};
    int nbdy = 0, total = 0, status = 0;
    const int cap = FOURLINE_MAX_POINTS;
    SEL4BDYLINES(linepk, linexyz, NODEID, lines, raw(pts), ends, nbdy, total, numbers, status,
                 NODXYZ, ELEMREC, cap);
    if (status <= 0) break;
    const int count = 4, limit = 500;
    float tol = 1e-4f;
    int mode = 1;
    THINPOLYLINES(raw(pts), ends, count, tol, mode, limit);
    int isou = 0, isov = 0;
    COONSSURF(linepk, linexyz, raw(pts), ends, isou, isov, status);
    DRAWLINELIST(linepk, linexyz, lines, 4);
    if (status == 1) break;
    if (status == 2 || status == 3) {
      kernel_bell();
      kernel_msg(MSG_POOL_FULL);
      break;
    }
    draw_new_surface();
    kernel_msg(MSG_SURFACE_MADE);
  }
  finish();
}

void THREELINESURF(const int* linepk, const float (*linexyz)[3]) {
  int lines[4] = {};
  if (!current_part_ready()) return;
  Pts pts(THREELINE_MAX_POINTS + 1);
  for (;;) {
    kernel_msg(MSG_THREE_LINES);
    int ends[4] = {};
    int nbdy = 0, total = 0, status = 0;
    const int cap = THREELINE_MAX_POINTS;
    SEL3BDYLINES(linepk, linexyz, NODEID, lines, raw(pts), ends, nbdy, total, status, NODXYZ,
                 ELEMREC, cap);
    if (status < 1) break;
    store_three_sided_surface(raw(pts), ends, status);
    if (status == 1) break;
    DRAWLINELIST(linepk, linexyz, lines, 3);
    if (status == 2 || status == 3) {
      kernel_bell();
      kernel_msg(MSG_POOL_FULL);
      break;
    }
    draw_new_surface();
    kernel_msg(MSG_SURFACE_MADE);
  }
  finish();
}

void TWOLINESURF() {
  if (!current_part_ready()) return;
  const int nline0 = NLINE, nlpt0 = NLPT;
  Pts a(TWOLINE_MAX_POINTS + 1), b(TWOLINE_MAX_POINTS + 1);
  const int cap = TWOLINE_MAX_POINTS;
  for (;;) {
    int list[3] = {};
    float dir[3] = {0, 0, 0};
    int l1 = 0, n1 = 0, status = 1;
    PICKBDYLINE(l1, raw(a), n1, dir, status, cap);
    if (status == -2) continue;
    if (status < 0) break;
    list[1] = l1;
    LABELLINE(LINEPK, LINEXYZ, l1, 1);
    redraw_graphics();
    int l2 = 0, n2 = 0;
    bool restart = false, stop = false;
    for (;;) {
      status = 2;
      PICKBDYLINE(l2, raw(b), n2, dir, status, cap);
      if (status == -2) {
        // The first line taken back: drawn again in its part colour.
        const int one[2] = {0, l1};
        DRAWLINELIST(LINEPK, LINEXYZ, one, 1);
        redraw_graphics();
        restart = true;
        break;
      }
      if (status < 0) {
        stop = true;
        break;
      }
      if (l2 == l1) {
        kernel_bell();
        kernel_msg(MSG_LINE_TWICE);
        continue;
      }
      break;
    }
    if (stop) break;
    if (restart) continue;
    list[2] = l2;
    LABELLINE(LINEPK, LINEXYZ, l2, 2);
    store_ruled_surface(raw(a), n1, raw(b), n2, status);
    if (status == 1) break;
    if (status == 2 || status == 3) {
      kernel_bell();
      kernel_msg(MSG_POOL_FULL_2L);
      DRAWLINELIST(LINEPK, LINEXYZ, list, 2);
      break;
    }
    DRAWLINELIST(LINEPK, LINEXYZ, list, 2);
    draw_new_surface();
    NLINE = nline0;
    NLPT = nlpt0;
    kernel_msg(MSG_SURFACE_MADE);
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  NLINE = nline0;
  NLPT = nlpt0;
  kernel_msg(MSG_READY);
}
