#include "geometry/model_service.h"

#include <cstdlib>

#include "geometry/geometry_base.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

ModelService MODELSERVICE;

ModelService::~ModelService() = default;

void ModelService::start_highlight(int reset) {
  begin_highlight();
  if (reset) reset_highlight();
}

void ModelService::finish_highlight() { close_highlight(); }

void ModelService::redraw() { redraw_graphics(); }

int ModelService::collect_node_shells(int node, NodeElemLink* const* map, DynArray* list) {
  if (!map || node < 1) return 0;
  const NodeElemLink* header = map[node - 1];
  if (!header) return 0;
  int count = 0;
  for (const NodeElemLink* l = header->next; l; l = l->next) {
    const int a = l->value;
    // A deleted element (ID below 1) is never a shell around the node.
    if (a < 1 || a > ELEM_SLOTS || ELEMREC[a][0] < 1) continue;
    if (get_part_shown(get_elem_part(a)) != 1 || get_elem_type(a) != ELT_SHELL) continue;
    const int nn = get_elem_node_count(a);
    if (nn != 3 && nn != 4) continue;
    append_dyn_array_int(list, a);
    ++count;
  }
  return count;
}

void ModelService::free_node_lists(NodeElemLink*** array, int count) {
  if (!array || !*array) return;
  NodeElemLink** a = *array;
  if (count >= 0 && count < 1000000) {
    for (int i = 0; i < count && a[i]; ++i) {
      NodeElemLink* first = a[i];
      for (NodeElemLink* l = first->next; l;) {
        NodeElemLink* next = l->next;
        std::free(l);
        l = next;
      }
      std::free(first);
      a[i] = nullptr;
    }
  }
  delete[] a;
  *array = nullptr;
}
