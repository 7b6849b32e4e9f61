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
#include "model/nodes_elements.h"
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

SegLoop* part_loops(int part) {
  SegLoop* loops = build_free_edge_loops(part);
  put_longest_loop_first(loops);
  return loops;
}

int loop_count(const SegLoop* ring) {
  int count = 0;
  for (const SegLoop* l = ring; l; l = l->next) ++count;
  return count;
}

int fill_ring_loops(SegLoop* loops, const std::vector<int>& elems, int part, int create_surf, int keep_tan) {
  const int count = loop_count(loops);
  start_fill_progress(count - 1, "AUTO INNER FILL");
  const int elem0 = NELEM, node0 = NNODE;
  int done = 0;
  for (SegLoop* l = loops ? loops->next : nullptr; l; l = l->next) {
    // The outer boundary of another piece of the part's mesh is no hole.
    if (!is_outer_loop(l)) fill_bdy_loop(l, nullptr, elems, nullptr, part, create_surf, 0, keep_tan, 1);
    SHOWPROGRESS(count - 1, ++done);
  }
  const int result = finish_fill(elem0, node0, elems.empty() ? 0 : elems.front());
  close_progress();
  FILLPROGRESS = 0;
  return result;
}

int finish_fill(int elem0, int node0, int seed) {
  drop_unused_new_nodes(node0, elem0);
  if (NELEM <= elem0) return -1;
  std::vector<int> fresh;
  for (int e = elem0 + 1; e <= NELEM; ++e) fresh.push_back(e);
  orient_elems_from_seed(fresh, seed);
  return 1;
}

void drop_unused_new_nodes(int node0, int elem0) {
  if (NNODE <= node0) return;
  std::vector<int> used(size_t(NNODE - node0) + 1, 0);
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k)
      if (nodes[k] > node0 && nodes[k] <= NNODE) used[size_t(nodes[k] - node0)] = 1;
  }
  std::vector<int> to(used.size(), 0);
  int next = node0;
  for (int n = node0 + 1; n <= NNODE; ++n) {
    if (!used[size_t(n - node0)]) continue;
    to[size_t(n - node0)] = ++next;
    if (next != n) {
      NODEID[next] = NODEID[n];
      for (int d = 0; d < 3; ++d) NODXYZ[next][d] = NODXYZ[n][d];
    }
  }
  if (next == NNODE) return;
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    bool moved = false;
    for (int k = 0; k < n; ++k)
      if (nodes[k] > node0 && nodes[k] <= NNODE) nodes[k] = to[size_t(nodes[k] - node0)], moved = true;
    if (moved) set_elem_nodes(e, nodes);
  }
  NNODE = next;
}

int auto_fill_all_holes(int part, int create_surf) {
  if (part < 1 || part > NPART) return -1;
  const std::vector<int> elems = collect_active_shell_elems();
  if (elems.empty()) return -1;
  // The loops of the part's own shells: the longest stands for the outer
  // boundary and is never filled, nor is any other loop that bounds its
  // mesh from outside.
  SegLoop* loops = part_loops(part);
  if (!loops || !loops->next) {
    ring_bell();
    print_msg(MSG_NO_INNER_LOOP, "");
    free_seg_loop_chains(loops);
    return -1;
  }
  const int result = fill_ring_loops(loops, elems, part, create_surf, 1);
  free_seg_loop_chains(loops);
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
