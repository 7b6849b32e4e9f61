#include "dieface/mapping/map_checks.h"

#include <algorithm>

#include "base/messages.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {
constexpr int MSG_MESH_SIZES_DIFFER = 103854;
}

int match_meshes_by_offset(const int* orig_nodes, int orig_node_count, const int* new_nodes, int new_node_count,
                           const int* orig_elems, int orig_elem_count, const int* new_elems, int new_elem_count,
                           int& smallest_new) {
  if (new_node_count != orig_node_count || new_elem_count != orig_elem_count) {
    print_msg(MSG_MESH_SIZES_DIFFER, "");
    return 0;
  }
  int a = NNODE, b = 0, c = NNODE, d = 0;
  for (int k = 0; k < orig_node_count; ++k) a = std::min(a, orig_nodes[k]), b = std::max(b, orig_nodes[k]);
  for (int k = 0; k < new_node_count; ++k) c = std::min(c, new_nodes[k]), d = std::max(d, new_nodes[k]);
  smallest_new = c;
  if (a - c != b - d) return 0;
  for (int i = 0; i < orig_elem_count; ++i) {
    int n1 = 0, n2 = 0, p[8] = {}, q[8] = {};
    get_elem_nodes(orig_elems[i], n1, p);
    get_elem_nodes(new_elems[i], n2, q);
    if (n1 != n2) return 0;
    for (int k = 0; k < n1; ++k)
      if (q[k] != p[k] - (a - c)) return 0;
  }
  return 1;
}
