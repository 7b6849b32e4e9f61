#include "model/elem_pick.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/picks.h"
#include "base/messages.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "edit/freehand_pick.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/nodes_elements.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

constexpr int MSG_SELECTED = 101999;
constexpr int W_ID = 0;
constexpr int W_WORD2 = 1;
constexpr int W_NODE1 = 2;
constexpr int MAX_NODES = ELEMREC_WORDS - W_NODE1;  // 8
constexpr float START_DIST = 1e10f;
constexpr float START_DEPTH = -1e10f;

inline float along(const float* axis, const float* p) {
  return axis[0] * p[0] + axis[1] * p[1] + axis[2] * p[2];
}

bool part_shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] >= 1; }

// Node count of a candidate element (0 when it is none): shown part, type
// 32 or below, at least one node, every node in the table and, while the
// clipping box is on, inside it.
int candidate_nodes(int e) {
  const unsigned char* code = ELCODE[e];
  if (!part_shown(ELPART(code)) || ELTYPE(code) > ELT_LASTGEOM) return 0;
  int nn = ELNNODE(code);
  if (nn <= 0) return 0;
  if (nn > MAX_NODES) nn = MAX_NODES;
  const int* nodes = ELEMREC[e] + W_NODE1;
  for (int k = 0; k < nn; ++k)
    if (nodes[k] < 1 || nodes[k] > NNODE || nodes[k] > NODE_SLOTS) return 0;
  if (CLIPON == 1) {
    int r = -1;
    NODESINCLIP(nn, nodes, r);
    if (r != 1) return 0;
  }
  return nn;
}

// Projections of the element's nn nodes.
void project_nodes(int e, int nn, float* sx, float* sy) {
  for (int k = 0; k < nn; ++k) {
    const float* p = NODXYZ[ELEMREC[e][W_NODE1 + k]];
    sx[k] = along(VIEWAXES[0], p);
    sy[k] = along(VIEWAXES[1], p);
  }
}

// The screen polygon of the polygon routines is borrowed for the tests
// below; the one recorded before is put back when the scope ends.
struct BorrowedPolygon {
  float saved[POLY_MAX + 1][2];
  int saved_n;
  BorrowedPolygon() : saved_n(NPOLY) { std::memcpy(saved, POLYXY, sizeof saved); }
  ~BorrowedPolygon() {
    std::memcpy(POLYXY, saved, sizeof saved);
    NPOLY = saved_n;
  }
  BorrowedPolygon(const BorrowedPolygon&) = delete;
  BorrowedPolygon& operator=(const BorrowedPolygon&) = delete;
  static void set(const float* x, const float* y, int n) {
    if (n > POLY_MAX) n = POLY_MAX;
    for (int k = 0; k < n; ++k) {
      POLYXY[k + 1][0] = x[k];
      POLYXY[k + 1][1] = y[k];
    }
    NPOLY = n;
  }
};

// (x, y) inside the outline sx/sy of n corners: bounding box first, then
// the polygon test (the outline must already be borrowed by the caller).
bool outline_contains(const float* sx, const float* sy, int n, float x, float y) {
  float xa = sx[0], xb = sx[0], ya = sy[0], yb = sy[0];
  for (int k = 1; k < n; ++k) {
    xa = std::fmin(xa, sx[k]);
    xb = std::fmax(xb, sx[k]);
    ya = std::fmin(ya, sy[k]);
    yb = std::fmax(yb, sy[k]);
  }
  if (x < xa || x > xb || y < ya || y > yb) return false;
  BorrowedPolygon::set(sx, sy, n);
  return point_in_screen_polygon(x, y) == 1;
}

// Segment (ax, ay)-(bx, by) meets the rectangle (clipping by the slabs).
bool segment_meets_rect(float ax, float ay, float bx, float by, float xa, float xb, float ya,
                        float yb) {
  double t0 = 0.0, t1 = 1.0;
  const double d[2] = {double(bx) - ax, double(by) - ay};
  const double lo[2] = {double(xa) - ax, double(ya) - ay};
  const double hi[2] = {double(xb) - ax, double(yb) - ay};
  for (int i = 0; i < 2; ++i) {
    if (d[i] == 0.0) {
      if (lo[i] > 0.0 || hi[i] < 0.0) return false;
      continue;
    }
    double u = lo[i] / d[i], v = hi[i] / d[i];
    if (u > v) std::swap(u, v);
    if (u > t0) t0 = u;
    if (v < t1) t1 = v;
    if (t0 > t1) return false;
  }
  return true;
}

struct AreaTest {
  const ElemPickArea& a;
  float xa, xb, ya, yb;  // bounding box of the figure
  float r2;

  explicit AreaTest(const ElemPickArea& area) : a(area), r2(area.r * area.r) {
    if (a.kind == ELEM_AREA_POLYGON && (a.n < 1 || !a.px || !a.py)) {
      xa = ya = 1.0f;  // no figure: nothing lies inside
      xb = yb = 0.0f;
    } else if (a.kind == ELEM_AREA_POLYGON) {
      const int n = a.n < POLY_MAX ? a.n : POLY_MAX;
      xa = xb = a.px[0];
      ya = yb = a.py[0];
      for (int k = 1; k < n; ++k) {
        xa = std::fmin(xa, a.px[k]);
        xb = std::fmax(xb, a.px[k]);
        ya = std::fmin(ya, a.py[k]);
        yb = std::fmax(yb, a.py[k]);
      }
    } else if (a.kind == ELEM_AREA_CIRCLE) {
      xa = a.x0 - a.r;
      xb = a.x0 + a.r;
      ya = a.y0 - a.r;
      yb = a.y0 + a.r;
    } else {
      xa = std::fmin(a.x0, a.x1);
      xb = std::fmax(a.x0, a.x1);
      ya = std::fmin(a.y0, a.y1);
      yb = std::fmax(a.y0, a.y1);
    }
  }

  bool in_box(float x, float y) const { return x >= xa && x <= xb && y >= ya && y <= yb; }

  bool point_inside(float x, float y) const {
    if (!in_box(x, y)) return false;
    switch (a.kind) {
      case ELEM_AREA_POLYGON:
        return point_in_screen_polygon(x, y) == 1;
      case ELEM_AREA_CIRCLE: {
        const float dx = x - a.x0, dy = y - a.y0;
        return dx * dx + dy * dy < r2;
      }
      default:
        return true;
    }
  }

  // Item k of the element: node k, or for the box the edge k -> k + 1.
  bool item_inside(const float* sx, const float* sy, int n, int k, bool any) const {
    if (a.kind != ELEM_AREA_BOX) return point_inside(sx[k], sy[k]);
    const int j = k + 1 < n ? k + 1 : 0;
    if (!any) return in_box(sx[k], sy[k]) && in_box(sx[j], sy[j]);
    return segment_meets_rect(sx[k], sy[k], sx[j], sy[j], xa, xb, ya, yb);
  }

  bool takes(int e, int nn, bool any) const {
    float sx[MAX_NODES], sy[MAX_NODES];
    project_nodes(e, nn, sx, sy);
    for (int k = 0; k < nn; ++k) {
      const bool in = item_inside(sx, sy, nn, k, any);
      if (any && in) return true;
      if (!any && !in) return false;
    }
    return !any;
  }
};

void set_colour_for(int mode, int e) {
  if (mode != 1) SETPARTCOLOR(ELPART(ELCODE[e]));
}

void report_count(int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", count);
  print_msg(MSG_SELECTED, text);
}

void to_view(int px, int py, float& vx, float& vy) {
  float x = float(px), y = float(py);
  pixel_to_view(x, y, vx, vy);
}

}  // namespace

int find_nearest_elem(float x, float y) {
  if (NELEM <= 0 || SHOWEL == 0) return 0;
  BorrowedPolygon borrowed;
  const int ne = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  int shell = 0, nearest = 0;
  float shell_depth = START_DEPTH, shell_dist = START_DIST, near_dist = START_DIST;
  for (int e = 1; e <= ne; ++e) {
    const int nn = candidate_nodes(e);
    if (nn == 0) continue;
    const bool is_shell = ELTYPE(ELCODE[e]) == ELT_SHELL;
    if (is_shell) {
      float sx[MAX_NODES], sy[MAX_NODES];
      project_nodes(e, nn, sx, sy);
      if (!outline_contains(sx, sy, nn, x, y)) continue;
    }
    float c[3];
    get_elem_centroid_n(e, nn, c);
    const float dx = along(VIEWAXES[0], c) - x, dy = along(VIEWAXES[1], c) - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (is_shell) {
      const float depth = along(VIEWAXES[2], c);
      if (depth > shell_depth) {
        shell = e;
        shell_depth = depth;
        shell_dist = d;
      }
    }
    if (d < near_dist) {
      nearest = e;
      near_dist = d;
    }
  }
  if (shell == 0) return nearest;
  if (nearest == 0 || nearest == shell) return shell;
  if (near_dist > 1e-7f) return shell_dist / near_dist > 1.01f ? nearest : shell;
  return shell_dist <= near_dist ? shell : nearest;
}

int find_elem_at_pt_in_list(float x, float y, int count, const int* list) {
  if (!list || count <= 0) return 0;
  BorrowedPolygon borrowed;
  int nearest = 0;
  float near_dist = START_DIST;
  for (int i = 0; i < count; ++i) {
    const int e = list[i];
    if (e < 1 || e > NELEM || e > ELEM_SLOTS) continue;
    int nn = ELNNODE(ELCODE[e]);
    if (nn <= 0) continue;
    if (nn > MAX_NODES) nn = MAX_NODES;
    bool valid = true;
    for (int k = 0; k < nn && valid; ++k) {
      const int a = ELEMREC[e][W_NODE1 + k];
      valid = a >= 1 && a <= NNODE && a <= NODE_SLOTS;
    }
    if (!valid) continue;
    float sx[MAX_NODES], sy[MAX_NODES];
    project_nodes(e, nn, sx, sy);
    if (ELTYPE(ELCODE[e]) == ELT_SHELL) {
      if (outline_contains(sx, sy, nn, x, y)) return e;
      continue;
    }
    float cx = 0, cy = 0;
    for (int k = 0; k < nn; ++k) {
      cx += sx[k];
      cy += sy[k];
    }
    const float dx = cx / float(nn) - x, dy = cy / float(nn) - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < near_dist) {
      nearest = e;
      near_dist = d;
    }
  }
  return nearest;
}

void pick_elem_at_pt(const int& mode, int& picked, int& index, const float& x, const float& y,
                     int& id) {
  picked = 0;
  id = 0;
  const int e = find_nearest_elem(x, y);
  if (e == 0 || elem_type_filtered(ELTYPE(ELCODE[e])) == 1) return;
  picked = 1;
  index = e;
  id = ELEMREC[e][W_ID];
  SETPARTCOLOR(mode == 1 ? PARTCAP : ELPART(ELCODE[e]));
  EDITVIEW.draw_elem(e);
  if (IDRAW == -1) redraw_graphics();
}

int select_elems_in_area(const ElemPickArea& area, int any_node, const int& mode, int& count,
                         int* list) {
  count = 0;
  BorrowedPolygon borrowed;
  if (area.kind == ELEM_AREA_POLYGON && area.px && area.py) BorrowedPolygon::set(area.px, area.py, area.n);
  const AreaTest test(area);
  const bool any = any_node != 0;
  const int saved_idraw = IDRAW;
  IDRAW = 1;
  if (mode == 1) SETPARTCOLOR(PARTCAP);
  const int ne = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  for (int e = 1; e <= ne; ++e) {
    const int nn = candidate_nodes(e);
    if (nn == 0) continue;
    const int type = ELTYPE(ELCODE[e]);
    int extra = 0;
    if (type == ELT_RBE3) {
      // Taken through its first slot only, with the slots word 2 counts.
      extra = ELEMREC[e][W_WORD2];
      if (ELBYTE4(ELCODE[e]) != 0 || extra < 1) continue;
      if (extra > ne - e) extra = ne - e;
    }
    if (elem_type_filtered(type) == 1 || !test.takes(e, nn, any)) continue;
    for (int j = 0; j <= extra; ++j) {
      set_colour_for(mode, e + j);
      EDITVIEW.draw_elem_outline(e + j);
      list[count++] = e + j;
    }
    e += extra;  // the continuation slots are never taken by themselves
  }
  report_count(count);
  IDRAW = saved_idraw;
  redraw_graphics();
  return 1;
}

int select_elems_in_region(const int& mode, int& count, int* list, const int& kind) {
  count = 0;
  if (kind == 1) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pick_screen_line_or_rect(1, x0, y0, x1, y1);
    ElemPickArea area;
    area.kind = ELEM_AREA_RECT;
    to_view(x0, y0, area.x0, area.y0);
    to_view(x1, y1, area.x1, area.y1);
    return select_elems_in_area(area, PICKALT, mode, count, list);
  }
  static int pixels[2 * POLYLINE_ROW];
  int status = 0, n = 0;
  if (kind == 2)
    pick_freehand_polygon(pixels, status, n);
  else
    pick_screen_polyline(pixels, status, n);
  if (status == PICK_ABORTED || n < 3) return -1;
  if (n > POLY_MAX) n = POLY_MAX;
  static float corners[2 * POLY_MAX];
  for (int k = 0; k < n; ++k)
    to_view(pixels[k], pixels[POLYLINE_ROW + k], corners[k], corners[POLY_MAX + k]);
  ElemPickArea area;
  area.kind = ELEM_AREA_POLYGON;
  area.px = corners;
  area.py = corners + POLY_MAX;
  area.n = n;
  // The lasso keeps the Alt state of its own last event.
  const int any = kind == 2 ? FREEHANDALT : 0;
  return select_elems_in_area(area, any, mode, count, list);
}

int select_elems_in_polygon(const float* polygon, const int& abort, const int& npoints,
                            const int& mode, int& count, int* list) {
  count = 0;
  if (abort == PICK_ABORTED || npoints < 3 || !polygon) return -1;
  ElemPickArea area;
  area.kind = ELEM_AREA_POLYGON;
  area.px = polygon;
  area.py = polygon + POLY_MAX;
  area.n = npoints < POLY_MAX ? npoints : POLY_MAX;
  return select_elems_in_area(area, 1, mode, count, list);
}

int select_elems_in_box(const float& x1, const float& y1, const float& x2, const float& y2,
                        const int& mode, int& count, int* list) {
  ElemPickArea area;
  area.kind = ELEM_AREA_BOX;
  area.x0 = x1;
  area.y0 = y1;
  area.x1 = x2;
  area.y1 = y2;
  return select_elems_in_area(area, PICKALT, mode, count, list);
}

int select_elems_in_circle(const float& cx, const float& cy, const float& px, const float& py,
                           const int& mode, int& count, int* list) {
  ElemPickArea area;
  area.kind = ELEM_AREA_CIRCLE;
  area.x0 = cx;
  area.y0 = cy;
  area.r = std::hypot(px - cx, py - cy);
  return select_elems_in_area(area, PICKALT, mode, count, list);
}
