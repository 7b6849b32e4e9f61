#include "mesh/nodes_on_line.h"

#include <cmath>
#include <vector>

#include "base/menus.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surf_cmd_common.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_LINES = 100412;
constexpr int MSG_READY = 100226;
constexpr int MSG_PICK_LINE = 102073;
constexpr int MSG_NOTHING_BACK = 101847;
constexpr int MSG_PICK_NOW = 104076;
constexpr int MSG_HOW_MANY = 104075;
constexpr int MSG_NODES_FULL = 100333;
constexpr int MENU_PICK_LINE = 40005;

using P3 = std::array<float, 3>;

float dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

void star(int node, int colour) {
  const float size = 0;
  DRAWSTAR(NODXYZ[node], colour, size);
}

}  // namespace

std::vector<P3> nodes_along_polyline(const std::vector<P3>& pts, int n) {
  std::vector<P3> out;
  if (pts.empty() || n < 1) return out;
  const bool open = dist(pts.front(), pts.back()) >= 0.0001f;
  if (open && n == 1) return {pts.front()};
  double length = 0;
  for (std::size_t k = 1; k < pts.size(); ++k) length += dist(pts[k - 1], pts[k]);
  const int m = open ? n - 1 : n;
  const double step = length / m;
  std::size_t seg = 1;
  double start = 0;  // arc length at the start of segment seg
  for (int i = 1; i <= m; ++i) {
    const double s = (i - 1) * step;
    while (seg + 1 < pts.size() && start + dist(pts[seg - 1], pts[seg]) < s) start += dist(pts[seg - 1], pts[seg]), ++seg;
    const double len = pts.size() > 1 ? dist(pts[seg - 1], pts[seg]) : 0;
    if (pts.size() < 2) {
      out.push_back(pts.front());
      continue;
    }
    if (start + len == s) {
      out.push_back(pts[seg]);
      continue;
    }
    const double t = len > 0 ? (s - start) / len : 0;
    P3 p;
    for (int c = 0; c < 3; ++c) p[std::size_t(c)] = float(pts[seg - 1][std::size_t(c)] + t * (pts[seg][std::size_t(c)] - pts[seg - 1][std::size_t(c)]));
    out.push_back(p);
  }
  if (open) out.push_back(pts.back());
  return out;
}

void NODESONLINE(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10]) {
  const int first_new = NNODE + 1;
  begin_highlight();
  IHILITE = 1;
  int undo_nnode = -1, undo_maxnid = 0;
  for (;;) {
    kernel_msg(MSG_PICK_LINE);
    const int answer = surf_cmd_menu(MENU_PICK_LINE, 1);
    if (answer < 1) break;
    if (answer == 2) {
      if (undo_nnode < 0) {
        kernel_bell();
        kernel_msg(MSG_NOTHING_BACK);
        continue;
      }
      for (int k = undo_nnode + 1; k <= NNODE; ++k) star(k, 0);
      NNODE = undo_nnode, MAXNID = undo_maxnid;
      undo_nnode = -1;
      redraw_graphics();
      continue;
    }
    kernel_msg(MSG_PICK_NOW);
    if (PICKXY[0] == 0 && PICKXY[1] == 0) {
      int pick = 1;
      const int picking = 39;
      draw_menu_f(picking, pick);
      if (pick == -1) break;
      if (pick < -1) continue;
    }
    int line = 0;
    PICKLINE(line, LINEPK, LINEXYZ, PICKXY[0], PICKXY[1]);
    if (line < 1) break;
    const int a = line == 1 ? 1 : LINEPK[line - 1] / 1000 + 1, b = LINEPK[line] / 1000;
    std::vector<P3> pts;
    for (int i = a; i <= b; ++i) pts.push_back({LINEXYZ[i][0], LINEXYZ[i][1], LINEXYZ[i][2]});
    kernel_msg(MSG_HOW_MANY);
    int ints[1] = {b - a + 1}, result = 1;
    float floats[1] = {0};
    char texts[8] = {};
    const int types[1] = {0};
    static const char title[] = "NUMBER OF NODES";
    static const char labels[] = "NUM:    ";
    do {
      ask_values_f(title, int(sizeof title) - 1, labels, 8, 1, ints, floats, texts, 8, types, result);
    } while (result == 1 && ints[0] < 1);
    if (result == 2) {
      end_highlight();
      begin_highlight();
      redraw_graphics();
      continue;
    }
    if (result != 1) break;
    const std::vector<P3> nodes = nodes_along_polyline(pts, ints[0]);
    // The whole request or nothing: the node table keeps one slot free.
    if (NNODE + int(nodes.size()) > NODECAP - 1 || NNODE + int(nodes.size()) > NODE_SLOTS - 1) {
      kernel_bell();
      kernel_msg(MSG_NODES_FULL);
      continue;
    }
    undo_nnode = NNODE, undo_maxnid = MAXNID;
    for (const P3& p : nodes) {
      const int k = add_node(p.data());
      if (k < 1) break;
      NODEID[k] = NODEID[k] / 100 * 100;  // a free node
      star(k, 15);
    }
    redraw_graphics();
  }
  end_highlight();
  open_struct(2000);
  for (int k = first_new; k <= NNODE; ++k) star(k, 15);
  close_struct();
  redraw_graphics();
  IHILITE = 0;
}

void NDLINECREATE() {
  if (NLINE <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_LINES);
    return;
  }
  lock_menus_f(0);
  NODESONLINE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}
