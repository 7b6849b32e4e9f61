#include "dieface/standins_frame.h"

#include <cstdlib>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "base/command_standins.h"
#include "base/messages.h"
#include "geometry/geometry_base.h"
#include "geometry/model_service.h"
#include "model/store.h"

void reset_morph_state() {}
void free_tipping_list() {}

int find_int_in_list(const DynArray* list, int value) {
  const int n = get_dyn_array_count(list);
  for (int i = 0; i < n; ++i)
    if (get_dyn_array_int(list, i) == value) return i;
  return -1;
}

struct NodeElemTable {
  NodeElemLink** map = nullptr;
  int nodes = 0;
};

NodeElemTable* build_node_elem_table(const DynArray* elements) {
  NodeElemTable* t = new (std::nothrow) NodeElemTable;
  const int nodes = NNODE > 0 ? NNODE : 0;
  NodeElemLink** map = t ? new (std::nothrow) NodeElemLink*[std::size_t(nodes) + 1]() : nullptr;
  if (!t || !map) {
    delete t;
    print_msg(101587, "");
    return nullptr;
  }
  t->map = map;
  t->nodes = nodes;
  // Chains in the order of the elements: each new link goes to the tail.
  std::vector<NodeElemLink*> tail(std::size_t(nodes) + 1, nullptr);
  const int n = get_dyn_array_count(elements);
  for (int i = 0; i < n; ++i) {
    const int e = get_dyn_array_int(elements, i);
    if (e < 1 || e > ELEM_SLOTS) continue;
    const int nn = ELNNODE(ELCODE[e]);
    for (int k = 0; k < nn && k < 8; ++k) {
      const int node = ELEMREC[e][2 + k];
      if (node < 1 || node > nodes) continue;
      NodeElemLink*& head = map[node - 1];
      if (!head) {
        head = static_cast<NodeElemLink*>(std::calloc(1, sizeof(NodeElemLink)));
        if (!head) continue;
        tail[std::size_t(node)] = head;
      }
      NodeElemLink* link = static_cast<NodeElemLink*>(std::calloc(1, sizeof(NodeElemLink)));
      if (!link) continue;
      link->value = e;
      tail[std::size_t(node)]->next = link;
      tail[std::size_t(node)] = link;
    }
  }
  return t;
}

void free_node_elem_table(NodeElemTable* table) {
  if (!table) return;
  for (int i = 0; i < table->nodes; ++i)
    for (NodeElemLink* l = table->map[i]; l;) {
      NodeElemLink* next = l->next;
      std::free(l);
      l = next;
    }
  delete[] table->map;
  delete table;
}

NodeElemLink* const* node_elem_map(const NodeElemTable* table) { return table ? table->map : nullptr; }

BdySeg* build_bdy_loops_of_elems(const DynArray* elements, int) {
  // Edges used by one element only, in the element's own direction.
  std::map<std::pair<int, int>, int> uses;
  std::vector<std::pair<int, int>> directed;
  const int n = get_dyn_array_count(elements);
  for (int i = 0; i < n; ++i) {
    const int e = get_dyn_array_int(elements, i);
    if (e < 1 || e > ELEM_SLOTS) continue;
    const int nn = ELNNODE(ELCODE[e]);
    if (nn != 3 && nn != 4) continue;
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      ++uses[{std::min(a, b), std::max(a, b)}];
      directed.push_back({a, b});
    }
  }
  std::multimap<int, int> next_of;
  for (const auto& [a, b] : directed)
    if (uses[{std::min(a, b), std::max(a, b)}] == 1) next_of.insert({a, b});
  BdySeg* first_loop = nullptr;
  BdySeg* last_loop = nullptr;
  while (!next_of.empty()) {
    auto it = next_of.begin();
    const int start = it->first;
    BdySeg* head = nullptr;
    BdySeg* tail = nullptr;
    int at = start;
    while (it != next_of.end()) {
      BdySeg* s = new BdySeg{at, it->second, nullptr, nullptr};
      if (tail) tail->next = s; else head = s;
      tail = s;
      at = it->second;
      next_of.erase(it);
      if (at == start) break;
      it = next_of.find(at);
    }
    if (last_loop) last_loop->next_loop = head; else first_loop = head;
    last_loop = head;
  }
  return first_loop;
}

void free_seg_chain(BdySeg* seg) {
  while (seg) {
    BdySeg* next = seg->next;
    delete seg;
    seg = next;
  }
}

// The die-face kernels say that they are not available and change nothing.
void DFEKERN1(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], int&, int&, int&, int&,
              int&) {
  standin_command("DFEKERN1");
}
void DFEKERN2(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], int&) {
  standin_command("DFEKERN2");
}
void DFEKERN3(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], int&, const float*,
              const float*) {
  standin_command("DFEKERN3");
}

// Addendum design: no addenda to redraw.
void redraw_addenda() {}
