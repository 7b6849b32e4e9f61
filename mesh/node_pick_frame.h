// The frame of the interactive pick-a-node routines: the prompt and screen
// menu 20031 in a loop; answer 2 runs undo (false: bell and message 101847,
// nothing to undo); a pick (with screen menu 39 when no cursor pick came)
// runs on_node with the nearest node, false ending the routine. At the end
// the parts touched (TOUCHPARTS) are rebuilt and, when a node was taken,
// the used nodes flagged (flag_used) and the nodes drawn.
#pragma once

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/element_queries.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/picking.h"
#include "model/store.h"

template <class Prompt, class OnNode, class Undo>
void node_pick_frame(Prompt prompt, OnNode on_node, Undo undo, bool flag_used) {
  constexpr int msg_pick_now = 101381, msg_nothing_back = 101847, menu_pick_node = 20031;
  TOUCHPARTS[0] = 0;
  begin_highlight();
  IHILITE = 1;
  bool moved = false;
  for (;;) {
    kernel_msg(prompt());
    PICKXY[0] = PICKXY[1] = 0;
    int answer = 1;
    IPICKST[1] = IPICKST[2] = 0;
    draw_menu_f(menu_pick_node, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer == -1 || answer == -3) break;
    if (answer == 2) {
      if (!undo()) {
        kernel_bell();
        kernel_msg(msg_nothing_back);
      }
      continue;
    }
    if (answer == -2 || answer == 1) {
      kernel_msg(msg_pick_now);
      if (PICKXY[0] == 0 && PICKXY[1] == 0) {
        int pick = 1;
        const int picking = 39;
        draw_menu_f(picking, pick);
        if (pick < 1) continue;
      }
    }
    const int n = PICKNODE(NODXYZ, NNODE, PICKXY[0], PICKXY[1], NODEID);
    if (n < 1) break;
    if (!on_node(n)) break;
    moved = true;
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
  if (moved) {
    if (flag_used) FLAGUSEDNODE(NODEID, ELEMREC);
    DRAWNODES();
  }
  redraw_graphics();
}
