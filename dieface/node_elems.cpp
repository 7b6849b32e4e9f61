#include "dieface/node_elems.h"

#include "geometry/geometry_base.h"
#include "model/store.h"

int collect_node_elems(const DynArray* elems, int node, DynArray* out) {
  if (!elems || !out || node < 1 || node > NNODE) return -1;
  int found = 0;
  const int n = get_dyn_array_count(elems);
  for (int i = 0; i < n; ++i) {
    const int e = get_dyn_array_int(elems, i);
    if (e < 1 || e > NELEM) continue;
    const int nn = ELNNODE(ELCODE[e]);
    for (int k = 0; k < nn && k < ELEMREC_WORDS - 2; ++k)
      if (ELEMREC[e][2 + k] == node) {
        append_dyn_array_int(out, e);
        ++found;
        break;
      }
  }
  return found;
}
