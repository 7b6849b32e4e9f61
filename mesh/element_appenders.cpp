// The appenders through which every mesher puts its nodes and shell
// elements into the model store.
#include "mesh/front_services.h"
#include "model/nodes_elements.h"

int QUADSPLIT = 0;

void ADDNODE(const float& x, const float& y, const float& z, int& node, int& status) {
  const float p[3] = {x, y, z};
  const int n = add_node(p);  // a full table has shown its message
  node = n > 0 ? n : 0;
  status = n > 0 ? 0 : 2;
}

void ADDSHELLELEM(const int* nodes, const int& /*type*/, const int& part, const int& count, const int& split,
                  int& status) {
  status = 0;
  if (count == 4 && split == 1) {
    const int first[4] = {nodes[0], nodes[1], nodes[2], nodes[2]};
    const int second[4] = {nodes[0], nodes[2], nodes[3], nodes[3]};
    if (add_elem(part, 3, first) < 0 || add_elem(part, 3, second) < 0) status = 1;
    return;
  }
  if (add_elem(part, count == 3 ? 3 : 4, nodes) < 0) status = 1;
}
