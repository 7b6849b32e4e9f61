// The inner boundary fill commands: every inner loop of the shown shells
// of a part filled in turn, and "MESH REPAIR:INNER FILL" on the current
// part.
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "base/progress.h"
#include "dieface/free_edge_loops.h"
#include "dieface/inner_fill.h"
#include "edit/kernel_neighbours.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "mesh/node_elem_helpers.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_READY = 100226;
constexpr int MSG_NO_INNER_LOOP = 100996;
constexpr int Q_SHOW_PART = 104257;

}  // namespace

int FILLPROGRESS = 0;

void start_fill_progress(int count, const char* title) {
  IABORT = 0;
  if (count >= 2) {
    FILLPROGRESS = 1;
    IABORT = -1;
    set_progress_text(title);
    SHOWPROGRESS(count, 1);
  } else {
    FILLPROGRESS = 0;
  }
}

int auto_fill_all_holes(int part, int create_surf) {
  if (part < 1 || part > NPART) return -1;
  const std::vector<int> elems = collect_active_shell_elems();
  if (elems.empty()) return -1;
  // The loops of the part's own shells: the longest stands for the outer
  // boundary and is never filled, nor is any other loop that bounds its
  // mesh from outside.
  SegLoop* loops = build_free_edge_loops(part);
  put_longest_loop_first(loops);
  int count = 0;
  for (SegLoop* l = loops; l; l = l->next) ++count;
  if (count < 2) {
    ring_bell();
    print_msg(MSG_NO_INNER_LOOP, "");
    free_seg_loop_chains(loops);
    return -1;
  }
  start_fill_progress(count - 1, "AUTO INNER FILL");
  const int elem0 = NELEM;
  int done = 0;
  for (SegLoop* l = loops->next; l; l = l->next) {
    // The outer boundary of another piece of the part's mesh is no hole.
    if (!is_outer_loop(l)) fill_bdy_loop(l, nullptr, elems, nullptr, part, create_surf, 0, 1, 1);
    SHOWPROGRESS(count - 1, ++done);
  }
  free_seg_loop_chains(loops);
  int result = -1;
  if (NELEM > elem0) {
    std::vector<int> fresh;
    for (int e = elem0 + 1; e <= NELEM; ++e) fresh.push_back(e);
    orient_elems_from_seed(fresh, elems.front());
    result = 1;
  }
  close_progress();
  FILLPROGRESS = 0;
  REDRAWPART(part, 2);
  redraw_graphics();
  return result;
}

void run_auto_inner_fill() {
  const int part = CURPART;
  if (part < 1 || part > NPART) {
    ring_bell();
    print_msg(MSG_NO_CURRENT_PART, "");
    return;
  }
  if (PARTON[part] <= 0) {
    if (kernel_ask_yes_no(Q_SHOW_PART, "") != 1) {
      print_msg(MSG_PART_OFF, "");
      return;
    }
    PARTON[part] = 1;
    int mode = 1;
    SHOWPART(part, mode);
    redraw_graphics();
  }
  lock_menus(0);
  const int result = auto_fill_all_holes(part, -1);
  lock_menus(1);
  if (result == 1) print_msg(MSG_READY, "");
}

void inner_fill_part() { run_auto_inner_fill(); }
