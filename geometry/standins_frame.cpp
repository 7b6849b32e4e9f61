#include "geometry/standins_frame.h"

#include "dieface/standins_frame.h"
#include "geometry/geometry_base.h"
#include "model/store.h"

void clear_surface_edit_tables() {}

int shell_elems_at_node(int node, const NodeElemTable* table, DynArray* out) {
  const int n = node_elem_count(table, node);
  const int* list = node_elems(table, node);
  int added = 0;
  for (int i = 0; i < n; ++i) {
    const int e = list[i];
    if (e < 1 || e > ELEM_SLOTS || ELEMREC[e][0] < 1) continue;
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > PART_SLOTS || PARTON[part] < 1) continue;
    const int nn = ELNNODE(ELCODE[e]);
    if (ELTYPE(ELCODE[e]) != ELT_SHELL || (nn != 3 && nn != 4)) continue;
    if (append_dyn_array_int(out, e) >= 0) ++added;
  }
  return added;
}
