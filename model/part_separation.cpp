// Separating a part from its neighbours; moving elements into a part.
#include "model/part_separation.h"

#include <cstdio>
#include <vector>

#include "base/busy.h"
#include "base/view.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "model/element_slots.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

// Elements that tie parts together without sharing a mesh: they neither
// cause copies nor are changed.
bool is_connector_type(int type) {
  return type == ELT_NODALRB || type == ELT_SPOTWELD || type == ELT_MASS || type == ELT_CSYS;
}

bool live(int e) { return ELEMREC[e][0] != 0; }

// Node k (0-based) of element slot e, 0 when it is no valid node index.
int slot_node(int e, int k) {
  const int n = ELEMREC[e][2 + k];
  return n >= 1 && n <= NNODE ? n : 0;
}

int slot_nodes(int e) {
  int n = ELNNODE(ELCODE[e]);
  if (n > ELEMREC_WORDS - 2) n = ELEMREC_WORDS - 2;
  return n < 0 ? 0 : n;
}

}  // namespace

int separate_part(int p) {
  const int nnode = NNODE;
  if (nnode < 1 || p < 1) return 1;
  // ELSEL: the node is used outside p; IWORK: its copy.
  for (int n = 1; n <= nnode; ++n) ELSEL[n] = IWORK[n] = 0;
  for (int e = 1; e <= NELEM; ++e) {
    if (!live(e) || ELPART(ELCODE[e]) == p || is_connector_type(ELTYPE(ELCODE[e]))) continue;
    for (int k = 0, m = slot_nodes(e); k < m; ++k) {
      const int n = slot_node(e, k);
      if (n > 0 && ELSEL[n] == 0) ELSEL[n] = p + 1;
    }
  }
  // Count the copies first: the node store must hold them all, or nothing
  // changes.
  int needed = 0;
  for (int e = 1; e <= NELEM; ++e) {
    if (!live(e) || ELPART(ELCODE[e]) != p || is_connector_type(ELTYPE(ELCODE[e]))) continue;
    for (int k = 0, m = slot_nodes(e); k < m; ++k) {
      const int n = slot_node(e, k);
      if (n > 0 && ELSEL[n] != 0 && IWORK[n] == 0) {
        IWORK[n] = -1;
        ++needed;
      }
    }
  }
  if (needed == 0) return 1;
  if (nnode + needed >= NODECAP || nnode + needed > NODE_SLOTS) {
    for (int n = 1; n <= nnode; ++n) IWORK[n] = 0;
    kernel_bell();
    kernel_msg(100333, "");
    return -1;
  }
  for (int n = 1; n <= nnode; ++n) IWORK[n] = 0;
  for (int e = 1; e <= NELEM; ++e) {
    if (!live(e) || ELPART(ELCODE[e]) != p || is_connector_type(ELTYPE(ELCODE[e]))) continue;
    for (int k = 0, m = slot_nodes(e); k < m; ++k) {
      const int n = slot_node(e, k);
      if (n == 0 || ELSEL[n] == 0) continue;
      if (IWORK[n] == 0) {
        const float xyz[3] = {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
        const int copy = add_node(xyz);
        if (copy < 1) return -1;  // cannot happen after the count above
        IWORK[n] = copy;
      }
      ELEMREC[e][2 + k] = IWORK[n];
    }
  }
  return 1;
}

void move_elems_to_part(const int& p, const int& count, const int* list) {
  if (NELEM <= 0) {
    kernel_bell();
    kernel_msg(102002, "");
    return;
  }
  if (p <= 0 || count <= 0 || list == nullptr || p > NPART) return;
  const int target = p;
  open_struct(1000 + target);
  ELSEL[0] = 0;  // count of the changed parts in ELSEL[1..]
  int* changed = ELSEL;
  IDRAW = 1;
  std::vector<unsigned char> done(static_cast<size_t>(NELEM) + 1, 0);
  for (int i = 0; i < count; ++i) {
    const int e = list[i];
    if (e < 1 || e > NELEM || !live(e)) continue;
    int first = 0, slots = 0;
    whole_element_slots(e, first, slots);
    if (done[first]) continue;
    const int type = ELTYPE(ELCODE[first]);
    if (type == ELT_SHELL || type == ELT_SOLID) {
      if (PARTR3[target] == 0) PARTR3[target] = type;
      if ((PARTR3[target] == ELT_SHELL || PARTR3[target] == ELT_SOLID) &&
          PARTR3[target] != type) {
        char id[16];
        std::snprintf(id, sizeof id, "%8d", ELEMREC[first][0]);
        kernel_msg(102005, id);
        continue;
      }
    }
    for (int s = first; s < first + slots; ++s) {
      done[s] = 1;
      const int old = ELPART(ELCODE[s]);
      bool listed = false;
      for (int k = 1; k <= changed[0]; ++k) listed = listed || changed[k] == old;
      if (!listed) changed[++changed[0]] = old;
      move_elem_slot_to_part(s, target);
    }
  }
  IDRAW = -1;
  close_struct();
  if (changed[0] > 0) {
    IHILPRT = 1;
    FLAGUSEDNODE(NODEID, ELEMREC);
    set_busy_lamp();
    set_ready_lamp();
    IHILPRT = -1;
  }
}
