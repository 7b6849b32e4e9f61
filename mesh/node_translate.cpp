#include "mesh/node_translate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/menus.h"
#include "base/picks.h"
#include "edit/active_window.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "model/selection.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_NODES = 100484;
constexpr int MSG_READY = 100226;
constexpr int MSG_SELECT = 101674;
constexpr int MSG_FIRST = 104072;
constexpr int MSG_SECOND = 104073;
constexpr int MSG_TOO_CLOSE = 104074;
constexpr int MSG_NO_POINT_YET = 101155;
constexpr int MENU_NEXT = 20033;

std::vector<int> g_parts;  // parts whose elements moved during the command

void star(const float* p, int colour) {
  const float size = 0;
  DRAWSTAR(p, colour, size);
}

// The panel's point: 1 a point, 0 step back, -1 cancelled.
int panel_point(int mode, float* point) {
  for (;;) {
    int node = 0, code = 0, how = 0, m = mode;
    ask_grid_point_f(node, point, code, how, m);
    if (code == -1) return -1;
    if (code == -2) return 0;
    if (code == 1 || code == 2 || code == 10) return 1;
  }
}

}  // namespace

void MOVENODESBY(const int*, float (*)[3], const int (*)[10], const int& count, const int* list,
                 const float* vector) {
  const int held = IDRAW;
  IDRAW = 1;
  std::vector<char> moved(std::size_t(NNODE) + 1, 0);
  for (int k = 0; k < count; ++k) {
    const int v = list[k];
    if (v < 1 || v > NNODE) continue;
    const bool free_node = NODEID[v] % 100 == 0;
    if (free_node) star(NODXYZ[v], 0);
    for (int c = 0; c < 3; ++c) NODXYZ[v][c] += vector[c];
    if (free_node)
      star(NODXYZ[v], 15);
    else
      moved[std::size_t(v)] = 1;
  }
  // The parts of the elements on moved nodes, in one pass over the
  // elements.
  for (int e = 1; e <= NELEM; ++e) {
    int n = 0, nodes[32];
    if (get_elem_node_count(e) > 32 || get_elem_nodes(e, n, nodes) < 0) continue;
    for (int i = 0; i < n && i < 32; ++i)
      if (nodes[i] >= 1 && nodes[i] <= NNODE && moved[std::size_t(nodes[i])]) {
        const int part = get_elem_part(e);
        if (part > 0 && std::find(g_parts.begin(), g_parts.end(), part) == g_parts.end()) g_parts.push_back(part);
        break;
      }
  }
  IDRAW = held;
  REDRAWMODEL();
}

void NODETRANSLATE() {
  g_parts.clear();
  std::vector<int> list(std::size_t(NNODE) + 2, 0);
  begin_highlight();
  bool done = false;
  while (!done) {
    kernel_msg(MSG_SELECT);
    int count = 0;
    SELNODES(count, list.data());
    if (count < 1) break;
    float first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    int have = 0;  // points given
    while (have < 2) {
      kernel_msg(have == 0 ? MSG_FIRST : MSG_SECOND);
      float* p = have == 0 ? first : second;
      const int got = panel_point(have == 0 ? 3 : 4, p);
      if (got < 0) {
        done = true;
        break;
      }
      if (got == 0) {
        if (have == 0) kernel_msg(MSG_NO_POINT_YET);
        have = std::max(have - 1, 0);
        continue;
      }
      if (have == 1 && std::hypot(second[0] - first[0], second[1] - first[1], second[2] - first[2]) <= 0.01f) {
        kernel_msg(MSG_TOO_CLOSE);
        continue;
      }
      ++have;
    }
    if (done) break;
    float vector[3] = {second[0] - first[0], second[1] - first[1], second[2] - first[2]};
    end_highlight();
    MOVENODESBY(NODEID, NODXYZ, ELEMREC, count, list.data(), vector);
    for (;;) {
      int answer = 1;
      IPICKST[1] = IPICKST[2] = 0;
      draw_menu_f(MENU_NEXT, answer);
      IPICKST[1] = IPICKST[2] = 1;
      if (answer == -1 || answer == -3) {
        done = true;
        break;
      }
      if (answer != 2) break;
      for (float& c : vector) c = -c;
      MOVENODESBY(NODEID, NODXYZ, ELEMREC, count, list.data(), vector);
    }
    begin_highlight();
  }
  end_highlight();
  IHILPRT = 1;
  for (int p : g_parts) {
    const int rebuild = 2;
    DRAWPART(p, rebuild);
  }
  IHILPRT = -1;
  g_parts.clear();
  DRAWNODES();
  redraw_graphics();
}

void NDTRANSLATE() {
  if (NNODE <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_NODES);
    return;
  }
  NODETRANSLATE();
  kernel_msg(MSG_READY);
}
