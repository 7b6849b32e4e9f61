#include "mesh/node_move_pick.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/menus.h"
#include "base/picks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/element_queries.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "mesh/midsurf_points.h"
#include "mesh/node_pick_frame.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_PROMPT = 100621;
constexpr int MAX_ELEM_NODES = 32;
constexpr int MSG_NO_NODES = 100484;
constexpr int MSG_READY = 100226;

void elements_of(int node, int mode) { ELEMSOFNODE(0, NODXYZ, ELEMREC, node, mode); }

// The structure of the part of the last element changed rebuilt.
void rebuild_last(const std::vector<int>& elems) {
  if (elems.empty()) return;
  end_highlight();
  const int part = get_elem_part(elems.back()), rebuild = 2;
  if (part > 0) DRAWPART(part, rebuild);
  redraw_graphics();
  begin_highlight();
}

}  // namespace

bool merge_node_into(int n, int m, std::vector<int>& changed) {
  std::vector<int> users;
  for (int e = 1; e <= NELEM; ++e) {
    int count = 0, nodes[MAX_ELEM_NODES];
    if (get_elem_part(e) < 1 || get_elem_node_count(e) > MAX_ELEM_NODES || get_elem_nodes(e, count, nodes) < 0)
      continue;
    if (std::find(nodes, nodes + count, n) == nodes + count) continue;
    if (std::find(nodes, nodes + count, m) != nodes + count) return false;
    users.push_back(e);
  }
  for (int e : users) {
    int count = 0, nodes[MAX_ELEM_NODES];
    get_elem_nodes(e, count, nodes);
    std::replace(nodes, nodes + count, n, m);
    set_elem_nodes(e, nodes);
    changed.push_back(e);
  }
  return true;
}

void NODEMOVEPICK(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10]) {
  // The last step, for the undo: the node, its old place, and after a
  // merge the target and the elements changed.
  int last_node = 0, last_target = 0;
  std::array<float, 3> last_xyz{};
  std::vector<int> last_elems;
  auto undo = [&] {
    if (last_node < 1) return false;
    if (last_target > 0) {
      for (int e : last_elems) {
        int count = 0, nodes[MAX_ELEM_NODES];
        if (get_elem_nodes(e, count, nodes) < 0) continue;
        std::replace(nodes, nodes + count, last_target, last_node);
        set_elem_nodes(e, nodes);
      }
    } else {
      std::copy(last_xyz.begin(), last_xyz.end(), NODXYZ[last_node]);
    }
    rebuild_last(last_elems);
    last_node = last_target = 0;
    last_elems.clear();
    return true;
  };
  auto on_node = [&](int n) {
    elements_of(n, 0);
    redraw_graphics();
    const std::array<float, 3> old = {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
    float point[3] = {old[0], old[1], old[2]};
    int target = 0, code = 0, how = 0;
    const int held = IDRAW;
    for (;;) {
      int mode = 4;
      code = 10;
      how = 0;
      target = 0;
      ask_grid_point_f(target, point, code, how, mode);
      if (code == 1) {
        IDRAW = -2;
        continue;
      }
      if (code != -2) break;
    }
    IDRAW = held;
    if (code == -1) return false;
    std::vector<int> changed;
    const bool merge = target >= 1 && target <= NNODE && target != n && how == 0;
    if (merge && merge_node_into(n, target, changed)) {
      last_target = target;
    } else {
      std::copy(point, point + 3, NODXYZ[n]);
      last_target = 0;
      for (int k = 1; k <= NODEELEMS[0]; ++k) changed.push_back(NODEELEMS[k]);
    }
    last_node = n;
    last_xyz = old;
    last_elems = changed;
    rebuild_last(changed);
    return true;
  };
  node_pick_frame([] { return MSG_PROMPT; }, on_node, undo, true);
}

void NODETOSURFPT(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10],
                  const int& mode) {
  int last_node = 0;
  std::array<float, 3> last_xyz{};
  auto undo = [&] {
    if (last_node < 1) return false;
    elements_of(last_node, -1);
    std::copy(last_xyz.begin(), last_xyz.end(), NODXYZ[last_node]);
    elements_of(last_node, 1);
    redraw_graphics();
    last_node = 0;
    return true;
  };
  auto on_node = [&](int n) {
    elements_of(n, 0);
    redraw_graphics();
    int surface = 0, error = 0;
    float point[3];
    if (mode == 1)
      select_pt_on_surf_bdy(surface, point, error);
    else
      select_pt_on_surf(surface, point, error);
    if (error != 0) return false;
    elements_of(n, -1);
    last_node = n;
    last_xyz = {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
    std::copy(point, point + 3, NODXYZ[n]);
    elements_of(n, 1);
    redraw_graphics();
    return true;
  };
  node_pick_frame([] { return MSG_PROMPT; }, on_node, undo, false);
}

void NDMOVESURF() {
  if (NNODE <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_NODES);
    return;
  }
  const int on_surface = 0;
  NODETOSURFPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, on_surface);
  kernel_msg(MSG_READY);
}

void NDMOVESURFBDY() {
  if (NNODE <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_NODES);
    return;
  }
  const int on_boundary = 1;
  NODETOSURFPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, on_boundary);
  kernel_msg(MSG_READY);
}
