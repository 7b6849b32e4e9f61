#include "mesh/node_two_points.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/element_queries.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/midsurf_points.h"
#include "mesh/node_pick_frame.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_NODES = 100484;
constexpr int MSG_READY = 100226;
constexpr int MSG_PICKS[3] = {104069, 104070, 104071};

void marker(const float* p, int colour) {
  set_marker_colour(colour);
  draw_marker(p);
}

void elements_of(int node, int mode) { ELEMSOFNODE(0, NODXYZ, ELEMREC, node, mode); }

void entry(int mode) {
  if (NNODE <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_NODES);
    return;
  }
  NODETOTWOPTS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, mode);
  kernel_msg(MSG_READY);
}

}  // namespace

void NODETOTWOPTS(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10],
                  const int& mode) {
  int picks[3] = {0, 0, 0}, npicks = 0;
  int undo_node = 0;
  std::array<float, 3> undo_xyz{};
  auto undo = [&] {
    if (npicks > 0) {
      // The last pick taken back: its marker erased, and after the first
      // pick the node's elements drawn normally again.
      --npicks;
      marker(NODXYZ[picks[npicks]], 0);
      if (npicks == 0) elements_of(picks[0], 1);
      redraw_graphics();
      return true;
    }
    if (undo_node < 1) return false;
    elements_of(undo_node, -1);
    std::copy(undo_xyz.begin(), undo_xyz.end(), NODXYZ[undo_node]);
    elements_of(undo_node, 1);
    undo_node = 0;
    redraw_graphics();
    return true;
  };
  auto on_node = [&](int node) {
    picks[npicks++] = node;
    marker(NODXYZ[node], 15);
    if (npicks == 1) elements_of(node, 0);
    if (npicks < 3) {
      redraw_graphics();
      return true;
    }
    const int n = picks[0];
    float target[3];
    point_from_two_points(NODXYZ[picks[1]], NODXYZ[picks[2]], NODXYZ[n], target, mode);
    elements_of(n, -1);
    for (int k = 0; k < 3; ++k) marker(NODXYZ[picks[k]], 0);
    undo_node = n;
    undo_xyz = {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
    std::copy(target, target + 3, NODXYZ[n]);
    elements_of(n, 1);
    npicks = 0;
    redraw_graphics();
    return true;
  };
  node_pick_frame([&] { return MSG_PICKS[npicks]; }, on_node, undo, false);
}

void NDMOVEMID() { entry(1); }
void NDMOVELINE() { entry(2); }
