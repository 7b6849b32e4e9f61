// The appenders through which every mesher puts its nodes and shell
// elements into the model store.
#include "mesh/element_appenders.h"

#include <cstdio>
#include <cstring>

#include "base/messages.h"
#include "edit/edit_kernel_hooks.h"
#include "graphics/element_draw.h"
#include "mesh/paver_work.h"
#include "mesh/surf_mesh_switches.h"
#include "model/nodes_elements.h"
#include "model/store.h"

void ADDNODE(const float& x, const float& y, const float& z, int& node, int& status) {
  status = 0;
  node = 0;
  if (NNODE + 1 > NODECAP || NNODE + 1 > NODE_SLOTS) {
    int ext = 0;
    EXTNODE(1, ext);  // never grants room
    print_msg(100333, "");
    status = 2;
    return;
  }
  if (MAXNID >= NODE_ID_LIMIT) {
    char id[32];
    std::snprintf(id, sizeof id, "%lld", static_cast<long long>(MAXNID) + 1);
    print_msg(109005, id);
    status = 2;
    return;
  }
  ++NNODE;
  ++MAXNID;
  NODEID[NNODE] = MAXNID * 100 + 1;
  NODXYZ[NNODE][0] = x, NODXYZ[NNODE][1] = y, NODXYZ[NNODE][2] = z;
  node = NNODE;
}

void DROPNODE(const int& node, const int& keep) {
  if (node < 1 || node > NODE_SLOTS) return;
  NODEID[node] = NODEID[node] / 100 * 100;
  if (keep == 0 && node > NUMN0 && node - NUMN0 <= PAVE_NEW_CAP) NODEELS[node - NUMN0][0] = 0;
  NDMARK[node] = -1;
}

namespace {

// Appends one cleared record (surface word 0) with the next ID, the code
// and `n` node words.
void append_record(const int* nodes, int n, int type, int part) {
  const int i = ++NELEM;
  std::memset(ELEMREC[i], 0, sizeof ELEMREC[i]);
  ELEMREC[i][0] = ++MAXEID;
  for (int k = 0; k < n && k < ELEMREC_WORDS - 2; ++k) ELEMREC[i][2 + k] = nodes[k];
  const int zero = 0;
  SETELCODE(ELCODE[i], type, part, n, zero, zero, zero);
}

}  // namespace

void ADDSHELLELEM(const int* nodes, const int& type, const int& part, const int& count, const int& split,
                  int& status) {
  status = 0;
  const bool split_quad = count == 4 && split == 1;
  const int records = split_quad ? 2 : 1;
  if (NELEM + records > ELEMCAP || NELEM + records > ELEM_SLOTS) {
    int ext = 0;
    EXTELEM(records, ext);  // never grants room
    ring_bell();
    print_msg(101924, "");
    status = 1;
    return;
  }
  const int mode = 0;
  if (split_quad) {
    const int first[4] = {nodes[0], nodes[1], nodes[3], 0};
    const int second[4] = {nodes[2], nodes[3], nodes[1], 0};
    const int three = 3;
    if (NOELDRAW != 1) DRAWSHELL(first, NODXYZ, three, mode);
    append_record(first, 3, type, part);
    if (NOELDRAW != 1) DRAWSHELL(second, NODXYZ, three, mode);
    append_record(second, 3, type, part);
    return;
  }
  if (count == 3 || count == 4) {
    if (NOELDRAW != 1) DRAWSHELL(nodes, NODXYZ, count, mode);
    append_record(nodes, 4, type, part);  // a triangle keeps the fourth entry in word 6
    SETELCODE(ELCODE[NELEM], type, part, count, 0, 0, 0);
    return;
  }
  DRAWSOLID(nodes, NODXYZ, count, mode);
  append_record(nodes, count, type, part);
}
