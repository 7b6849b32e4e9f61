#include "mesh/afront_heap.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

int chain_of(int model_node) {
  const int k = has_index(model_node);
  return k < 0 ? -k : k;
}

void relabel(hep_front& h, HasTable& table, FrontSegmentTreeNode* root, int from, int to) {
  const FrontSegment& s = h.seg[to];
  float umin, vmin, umax, vmax;
  front_segment_box(s, umin, vmin, umax, vmax);
  update_has_table(table, from, s.node1, to);
  update_front_segment_hep_id(root, from, umin, vmin, umax, vmax, to);
}

// Places x at position k or below; x's former position is from.
void move_down(hep_front& h, HasTable& table, FrontSegmentTreeNode* root, int k,
               const FrontSegment& x, int from) {
  while (2 * k <= h.count) {
    int c = 2 * k;
    if (c + 1 <= h.count && h.seg[c + 1].length < h.seg[c].length) ++c;
    if (!(x.length > h.seg[c].length)) break;
    h.seg[k] = h.seg[c];
    relabel(h, table, root, c, k);
    k = c;
  }
  h.seg[k] = x;
  relabel(h, table, root, from, k);
}

bool nodes_match(const FrontNode* rec, const FrontNode* given) {
  return rec->node == given->node && std::fabs(rec->u - given->u) <= 1e-4f &&
         std::fabs(rec->v - given->v) <= 1e-4f;
}

}  // namespace

void front_segment_box(const FrontSegment& s, float& umin, float& vmin, float& umax, float& vmax) {
  segment_box_2d(s.node1->u, s.node1->v, s.node2->u, s.node2->v, umin, vmin, umax, vmax);
}

int init_hep_front(hep_front& h) {
  h.count = 0;
  FrontNode* a = creat_node(0, 0, -1, 0);
  FrontNode* b = a ? creat_node(0, 0, -1, 0) : nullptr;
  if (!b) {
    delete a;
    h.seg[0] = FrontSegment{nullptr, nullptr, 0, nullptr, -1};
    return 0;
  }
  h.seg[0] = FrontSegment{a, b, 0, nullptr, -1};
  return 1;
}

void free_hep_front(hep_front& h) {
  delete h.seg[0].node1;
  delete h.seg[0].node2;
  h.seg[0].node1 = h.seg[0].node2 = nullptr;
  h.count = 0;
}

int hep_front_is_empty(const hep_front& h) { return h.count == 0 ? 1 : 0; }
int hep_front_is_full(const hep_front& h) { return h.count == HEP_FRONT_CAP ? 1 : 0; }

int insert_into_hep_front(hep_front& h, const FrontSegment& s) {
  if (h.count == HEP_FRONT_CAP) {
    std::printf("insert_into_hep_front: hep_front is full!\n");
    return 0;
  }
  int k = ++h.count;
  while (k > 1 && h.seg[k / 2].length > s.length) {
    h.seg[k] = h.seg[k / 2];
    k /= 2;
  }
  h.seg[k] = s;
  return 1;
}

void insert_into_generation_front2(hep_front& h, HasTable& table, FrontSegmentTreeNode* root,
                                   const FrontSegment& s, int& err) {
  if (h.count == HEP_FRONT_CAP) {
    std::printf("insert_into_generation_front2: hep_front is full!\n");
    return;
  }
  if (segment_is_empty(s)) {
    std::printf("insert_into_generation_front2: the segment to be inserted is empty!\n");
    return;
  }
  if (h.count + 1 >= HEP_FRONT_CAP) {
    std::printf("number of front segment exceeds limit!\n");
    err = 1;
    return;
  }
  int k = ++h.count;
  while (k > 1 && h.seg[k / 2].length > s.length) {
    const int p = k / 2;
    h.seg[k] = h.seg[p];
    relabel(h, table, root, p, k);
    k = p;
  }
  h.seg[k] = s;
  if (!insert_chain_segment(table, s.node1, s.node2, s.length, k)) err = 1;
  float umin, vmin, umax, vmax;
  front_segment_box(s, umin, vmin, umax, vmax);
  if (!insert_front_segment_into_tree(root, umin, vmin, umax, vmax, k)) err = 1;
}

FrontSegment delete_min_from_generation_front2(hep_front& h, HasTable& table,
                                               FrontSegmentTreeNode** root) {
  if (h.count == 0) {
    std::printf("delete_min_from_generation_front2: hep_front is empty!\n");
    return h.seg[0];
  }
  const FrontSegment m = h.seg[1];
  const int old = h.count;
  const FrontSegment x = h.seg[old];
  --h.count;
  delete_chain_segment(table, 1, m.node1);
  float umin, vmin, umax, vmax;
  front_segment_box(m, umin, vmin, umax, vmax);
  delete_front_segment_from_tree(root, umin, vmin, umax, vmax, 1);
  if (h.count == 0) return m;
  move_down(h, table, *root, 1, x, old);
  return m;
}

void delete_segment_at_hep_id(hep_front& h, HasTable& table, FrontSegmentTreeNode** root, int k) {
  if (h.count == 0) {
    std::printf("delete_segment_from ...: hep_front is empty!\n");
    return;
  }
  if (k <= 0 || k > h.count) {
    std::printf("delete_segment_from ...: (k<=0)||(K>size)\n");
    return;
  }
  const FrontSegment e = h.seg[k];
  const int old = h.count;
  const FrontSegment x = h.seg[old];
  delete_chain_segment(table, k, e.node1);
  float umin, vmin, umax, vmax;
  front_segment_box(e, umin, vmin, umax, vmax);
  delete_front_segment_from_tree(root, umin, vmin, umax, vmax, k);
  --h.count;
  if (k == old) return;
  move_down(h, table, *root, k, x, old);
}

int hep_front_has_node(const hep_front& h, int node) {
  for (int k = 1; k <= h.count; ++k)
    if (h.seg[k].node1->node == node || h.seg[k].node2->node == node) return 1;
  return 0;
}

void put_bdydata_into_hep(hep_front& h, FrontNode** nodes, const int* node, const int& nloop,
                          const int* ends, const float* u, const float* v, const float* lengths,
                          const int* lends, int& err) {
  auto make = [&](int j, int loop) {
    FrontNode* n = creat_node(u[j], v[j], node[j], loop);
    if (n) push_front_node(nodes, n);
    return n;
  };
  auto put = [&](FrontNode* a, FrontNode* b, float len) {
    if (insert_into_hep_front(h, FrontSegment{a, b, len, nullptr, -1})) return true;
    err = 1;
    return false;
  };
  for (int i = 0; i < nloop; ++i) {
    const int s = i > 0 ? ends[i - 1] : 0, e = ends[i] - 1;
    const int ls = i > 0 ? lends[i - 1] : 0;
    if (lends[i] - ls != e - s) {
      std::printf("i1, i2, j1, j2 = %d %d %d %d\n", s, ends[i], ls, lends[i]);
      std::printf("put_bdydata_into_hep ... : distance data errors!\n");
      err = 1;
      return;
    }
    FrontNode* first = make(s, i + 1);
    if (!first) {
      err = 1;
      return;
    }
    FrontNode* prev = first;
    for (int j = s + 1; j <= e - 1; ++j) {
      FrontNode* n = make(j, i + 1);
      if (!n) {
        err = 1;
        return;
      }
      if (!put(prev, n, lengths[ls + (j - 1 - s)])) return;
      prev = n;
    }
    if (e <= s) continue;
    const float len = lengths[ls + (e - 1 - s)];
    const float du = u[e] - first->u, dv = v[e] - first->v;
    const double gap = std::sqrt(double(du * du) + double(dv * dv));
    if (node[e] == first->node && gap <= 1e-6) {
      if (!put(prev, first, len)) return;
      continue;
    }
    FrontNode* n = make(e, i + 1);
    if (!n) {
      err = 1;
      return;
    }
    if (!put(prev, n, len)) return;
    if (n->node != first->node && n->node >= 1 && first->node >= 1 && n->node <= NODE_SLOTS &&
        first->node <= NODE_SLOTS) {
      float d = 0;
      DIST3D(NODXYZ[n->node], NODXYZ[first->node], d);
      if (d > 0.001f && !put(n, first, d)) return;
    }
  }
}

int has_index(int n) { return n % 10; }

int insert_chain_segment(HasTable& table, FrontNode* node1, FrontNode* node2, double length,
                         int hep_id) {
  HasSegment* rec = new (std::nothrow) HasSegment{node1, node2, float(length), hep_id, nullptr, nullptr};
  if (!rec) {
    std::printf("creat_has_segment: not enough menory\n");
    std::printf("insert_chain_segment: not enough menory\n");
    return 0;
  }
  HasSegment*& head = table.head[chain_of(node1->node)];
  rec->next = head;
  if (head) head->previous = rec;
  head = rec;
  return 1;
}

void delete_chain_segment(HasTable& table, int hep_id, const FrontNode* node1) {
  HasSegment*& head = table.head[chain_of(node1->node)];
  if (!head) {
    std::printf("search_chain_segment: empty chain\n");
    std::printf("delete_chain_segment: search not found\n");
    return;
  }
  HasSegment* r = head;
  while (r && r->hep_id != hep_id) r = r->next;
  if (!r) {
    std::printf("delete_chain_segment: search not found\n");
    return;
  }
  if (r == head) {
    head = r->next;
    if (head) head->previous = nullptr;
  } else {
    r->previous->next = r->next;
    if (r->next) r->next->previous = r->previous;
  }
  delete r;
}

void update_has_table(HasTable& table, int old_id, const FrontNode* node1, int new_id) {
  HasSegment* r = table.head[chain_of(node1->node)];
  if (!r) {
    std::printf("update_has_table: empty chain\n");
    return;
  }
  while (r && r->hep_id != old_id) r = r->next;
  if (!r) {
    std::printf("update_has_table: the item not found!\n");
    std::printf("start id = %d\n", node1->node);
    std::printf("hep_id = = %d\n", old_id);
    std::printf("new_hep_id = = %d\n", new_id);
    return;
  }
  r->hep_id = new_id;
}

HasSegment* find_segment_by_nodes(HasTable& table, const FrontNode* a, const FrontNode* b,
                                  int& flag) {
  flag = 0;
  HasSegment* ca = table.head[chain_of(a->node)];
  HasSegment* cb = table.head[chain_of(b->node)];
  for (HasSegment* r = ca; r; r = r->next)
    if (nodes_match(r->node1, a) && nodes_match(r->node2, b)) return r;
  for (HasSegment* r = cb; r; r = r->next)
    if (nodes_match(r->node1, b) && nodes_match(r->node2, a)) return r;
  if (!ca && !cb) flag = 1;
  return nullptr;
}

void free_has_table(HasTable& table) {
  for (HasSegment*& head : table.head) {
    while (head) {
      HasSegment* next = head->next;
      delete head;
      head = next;
    }
  }
}

int build_has_table(HasTable& table, const hep_front& h) {
  free_has_table(table);
  for (int k = 1; k <= h.count; ++k)
    if (!insert_chain_segment(table, h.seg[k].node1, h.seg[k].node2, h.seg[k].length, k)) return 1;
  return 0;
}

int build_front_segment_tree(FrontSegmentTreeNode* root, const hep_front& h) {
  int failed = 0;
  for (int k = 1; k <= h.count; ++k) {
    float umin, vmin, umax, vmax;
    front_segment_box(h.seg[k], umin, vmin, umax, vmax);
    if (!insert_front_segment_into_tree(root, umin, vmin, umax, vmax, k)) failed = 1;
  }
  return failed;
}
