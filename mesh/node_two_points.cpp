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
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_NODES = 100484;
constexpr int MSG_READY = 100226;
constexpr int MSG_PICKS[3] = {104069, 104070, 104071};
constexpr int MSG_PICK_NOW = 101381;
constexpr int MSG_NOTHING_BACK = 101847;
constexpr int MENU_PICK_NODE = 20031;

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
  TOUCHPARTS[0] = 0;
  begin_highlight();
  IHILITE = 1;
  int picks[3] = {0, 0, 0}, npicks = 0;
  int undo_node = 0;
  std::array<float, 3> undo_xyz{};
  bool moved = false;
  for (;;) {
    kernel_msg(MSG_PICKS[npicks]);
    PICKXY[0] = PICKXY[1] = 0;
    int answer = 1;
    IPICKST[1] = IPICKST[2] = 0;
    draw_menu_f(MENU_PICK_NODE, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer == -1 || answer == -3) break;
    if (answer == 2) {
      if (npicks > 0) {
        // The last pick taken back: its marker erased, and after the first
        // pick the node's elements drawn normally again.
        --npicks;
        marker(NODXYZ[picks[npicks]], 0);
        if (npicks == 0) elements_of(picks[0], 1);
        redraw_graphics();
      } else if (undo_node > 0) {
        elements_of(undo_node, -1);
        std::copy(undo_xyz.begin(), undo_xyz.end(), NODXYZ[undo_node]);
        elements_of(undo_node, 1);
        undo_node = 0;
        redraw_graphics();
      } else {
        kernel_bell();
        kernel_msg(MSG_NOTHING_BACK);
      }
      continue;
    }
    if (answer == -2 || answer == 1) {
      kernel_msg(MSG_PICK_NOW);
      if (PICKXY[0] == 0 && PICKXY[1] == 0) {
        int pick = 1;
        const int picking = 39;
        draw_menu_f(picking, pick);
        if (pick < 1) continue;
      }
    }
    const int node = PICKNODE(NODXYZ, NNODE, PICKXY[0], PICKXY[1], NODEID);
    if (node < 1) break;
    picks[npicks++] = node;
    marker(NODXYZ[node], 15);
    if (npicks == 1) elements_of(node, 0);
    if (npicks < 3) {
      redraw_graphics();
      continue;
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
    moved = true;
    npicks = 0;
    redraw_graphics();
  }
  end_highlight();
  IHILITE = 0;
  IHILPRT = 1;
  for (int k = 1; k <= TOUCHPARTS[0]; ++k) {
    const int rebuild = 2;
    DRAWPART(TOUCHPARTS[k], rebuild);
  }
  IHILPRT = -1;
  TOUCHPARTS[0] = 0;
  if (moved) DRAWNODES();
  redraw_graphics();
}

void NDMOVEMID() { entry(1); }
void NDMOVELINE() { entry(2); }
