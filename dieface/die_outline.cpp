// The outer boundary of a set of shells: the longest of its boundary loops.
#include <cmath>
#include <cstdlib>

#include "dieface/section_control.h"
#include "dieface/standins_frame.h"
#include "geometry/geometry_base.h"
#include "model/store.h"

namespace {

double loop_length(const BdySeg* head) {
  double len = 0.0;
  for (const BdySeg* s = head; s; s = s->next == head ? nullptr : s->next) {
    const float* a = NODXYZ[s->node1];
    const float* b = NODXYZ[s->node2];
    len += std::sqrt(double(a[0] - b[0]) * (a[0] - b[0]) + double(a[1] - b[1]) * (a[1] - b[1]) +
                     double(a[2] - b[2]) * (a[2] - b[2]));
  }
  return len;
}

}  // namespace

void collect_outer_bdy_nodes(const int* elems, int count, DynArray* nodes) {
  if (!elems || count < 1 || !nodes) return;
  DynArray* list = create_dyn_array(DYN_INT);
  if (!list) return;
  for (int i = 0; i < count; ++i) append_dyn_array_int(list, elems[i]);
  BdySeg* loops = build_bdy_loops_of_elems(list, 1);
  clear_dyn_array(list);
  std::free(list);
  const BdySeg* best = nullptr;
  double best_len = -1.0;
  for (const BdySeg* l = loops; l; l = l->next_loop) {
    const double len = loop_length(l);
    if (len > best_len) best = l, best_len = len;
  }
  for (const BdySeg* s = best; s; s = s->next == best ? nullptr : s->next) append_dyn_array_int(nodes, s->node1);
  for (BdySeg* l = loops; l;) {
    BdySeg* next = l->next_loop;
    free_seg_chain(l);
    l = next;
  }
}
