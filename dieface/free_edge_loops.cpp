#include "dieface/free_edge_loops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "dieface/addendum_base.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

double loop_length(const SegLoop* l) {
  double len = 0;
  for (const ChainSeg* s = l->first; s; s = s->next) {
    len += std::sqrt(double(s->p1[0] - s->p0[0]) * (s->p1[0] - s->p0[0]) +
                     double(s->p1[1] - s->p0[1]) * (s->p1[1] - s->p0[1]) +
                     double(s->p1[2] - s->p0[2]) * (s->p1[2] - s->p0[2]));
    if (s == l->last) break;
  }
  return len;
}

void free_edges(ChainSeg* s) {
  while (s) {
    ChainSeg* next = s->next;
    delete s;
    s = next;
  }
}

}  // namespace

void append_loop_edge(SegLoop* loop, ChainSeg* s) {
  s->prev = loop->last;
  if (loop->last)
    loop->last->next = s;
  else
    loop->first = s;
  loop->last = s;
}

static SegLoop* seg_loops_from_free_sides(const std::vector<std::vector<FreeSide>>& side_loops) {
  SegLoop* head = nullptr;
  SegLoop** tail = &head;
  for (const std::vector<FreeSide>& sides : side_loops) {
    if (sides.empty()) continue;
    auto* loop = new (std::nothrow) SegLoop{nullptr, nullptr, nullptr, nullptr};
    if (!loop) {
      free_seg_loop_chains(head);
      return nullptr;
    }
    *tail = loop;
    tail = &loop->next;
    // Walked backward, each side reversed.
    for (auto it = sides.rbegin(); it != sides.rend(); ++it) {
      auto* s = new (std::nothrow) ChainSeg;
      if (!s) {
        free_seg_loop_chains(head);
        return nullptr;
      }
      s->next = nullptr;
      s->node1 = it->to, s->node2 = it->from, s->elem = it->elem;
      std::memcpy(s->p0, NODXYZ[s->node1], sizeof s->p0);
      std::memcpy(s->p1, NODXYZ[s->node2], sizeof s->p1);
      append_loop_edge(loop, s);
    }
  }
  return head;
}

SegLoop* build_free_edge_loops(int only_part) { return seg_loops_from_free_sides(shell_free_side_loops(only_part)); }

SegLoop* build_elem_free_edge_loops(const std::vector<int>& elems) {
  return seg_loops_from_free_sides(free_side_loops_of_elems(elems));
}

void put_longest_loop_first(SegLoop* first) {
  if (!first) return;
  SegLoop* best = first;
  double longest = loop_length(first);
  for (SegLoop* l = first->next; l; l = l->next) {
    const double len = loop_length(l);
    if (len > longest) longest = len, best = l;
  }
  if (best == first) return;
  std::swap(first->first, best->first);
  std::swap(first->last, best->last);
  std::swap(first->spare, best->spare);
}

void free_seg_loop_chains(SegLoop* first) {
  while (first) {
    SegLoop* next = first->next;
    if (first->last) first->last->next = nullptr;  // a ring becomes a list
    free_edges(first->first);
    delete first;
    first = next;
  }
}

int count_seg_loop_edges(const SegLoop* loop) {
  int n = 0;
  for (const ChainSeg* s = loop ? loop->first : nullptr; s; s = s->next) {
    ++n;
    if (s == loop->last) break;
  }
  return n;
}

bool elems_close_loop(const std::vector<const ChainSeg*>& edges, int first) {
  std::map<std::pair<int, int>, int> uses;
  for (int e = first; e <= NELEM; ++e) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k) {
      const int p = nodes[k], q = nodes[(k + 1) % n];
      ++uses[{std::min(p, q), std::max(p, q)}];
    }
  }
  for (const ChainSeg* s : edges) {
    auto it = uses.find({std::min(s->node1, s->node2), std::max(s->node1, s->node2)});
    if (it == uses.end() || it->second != 1) return false;
  }
  size_t once = 0;
  for (const auto& [side, count] : uses) {
    if (count > 2) return false;
    if (count == 1) ++once;
  }
  return once == edges.size();
}
