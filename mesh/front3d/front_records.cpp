#include "mesh/front3d/front_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "mesh/surf_edge_place.h"

ElemNode* create_new_elem_node(double u, double v, int node, int loop, int row) {
  auto* e = new (std::nothrow) ElemNode;
  if (!e) {
    std::printf("create_new_elem_node: out of memory\n");
    return nullptr;
  }
  e->node = node;
  e->loop_tag = loop;
  e->slot = row;
  e->normal_state = -1;
  e->hole = 0;
  e->u = float(u);
  e->v = float(v);
  return e;
}

void record_elem_node_data(ElemNodeSlot* table, int* count, ElemNode* node, int& err) {
  err = 0;
  if (*count >= ELEM_NODE_ROWS) {
    std::printf("record_elem_node_data: current nodes exceed limit.\n");
    err = 1;
    return;
  }
  if (*count < 0) {
    err = 1;
    return;
  }
  ElemNodeSlot& s = table[*count];
  s.node = node;
  s.links = nullptr;
  s.link_count = 0;
  ++*count;
}

ElemNodeLink* create_elem_node_doub_ptr(ElemNode* node) {
  auto* c = new (std::nothrow) ElemNodeLink;
  if (!c) {
    std::printf("create_elem_node_doub_ptr: out of memory\n");
    return nullptr;
  }
  c->node = node;
  return c;
}

void push_elem_node_link(ElemNodeLink** head, ElemNodeLink* cell) {
  if (!cell) return;
  cell->next = *head;
  *head = cell;
}

namespace {
bool row_valid(const ElemNode* n, const int* count) { return n->slot >= 0 && n->slot < *count; }
}  // namespace

void connect_two_elem_nodes(ElemNodeSlot* table, int* count, ElemNode* a, ElemNode* b, int& err) {
  err = 0;
  if (!a || !b || !row_valid(a, count)) return;
  ElemNodeLink* c = create_elem_node_doub_ptr(b);
  if (!c) {
    std::printf("connect_two_elem_nodes: out of memory.\n");
    err = 1;
    return;
  }
  push_elem_node_link(&table[a->slot].links, c);
  ++table[a->slot].link_count;
  if (!row_valid(b, count)) return;
  c = create_elem_node_doub_ptr(a);
  if (!c) {
    std::printf("connect_two_elem_nodes: out of memory.\n");
    err = 1;
    return;
  }
  push_elem_node_link(&table[b->slot].links, c);
  ++table[b->slot].link_count;
}

void disconnect_two_elem_nodes(ElemNodeSlot* table, int* count, ElemNode* a, ElemNode* b) {
  if (!a || !b || !row_valid(a, count)) return;
  remove_elem_node_links(&table[a->slot].links, b);
  --table[a->slot].link_count;
  if (!row_valid(b, count)) return;
  remove_elem_node_links(&table[b->slot].links, a);
  --table[b->slot].link_count;
}

void remove_elem_node_links(ElemNodeLink** head, const ElemNode* node) {
  ElemNodeLink** at = head;
  while (*at) {
    if ((*at)->node == node) {
      ElemNodeLink* gone = *at;
      *at = gone->next;
      delete gone;
    } else {
      at = &(*at)->next;
    }
  }
}

ElemNode* find_linked_node_by_number(ElemNodeLink* head, const ElemNode* key) {
  if (!key) return nullptr;
  for (ElemNodeLink* c = head; c; c = c->next)
    if (c->node && c->node->node == key->node) return c->node;
  return nullptr;
}

void free_elem_node_links(ElemNodeLink** head) {
  while (*head) {
    ElemNodeLink* gone = *head;
    *head = gone->next;
    delete gone;
  }
}

void free_elem_node_table(ElemNodeSlot* table, int n) {
  for (int i = 0; i < n; ++i) {
    delete table[i].node;
    table[i].node = nullptr;
    free_elem_node_links(&table[i].links);
  }
}

void init_front_seg_heap(FrontSegHeap* heap, int& err) {
  err = 0;
  heap->count = 0;
  FrontSeg& s = heap->slot[0];
  s = FrontSeg{};
  s.first = create_new_elem_node(0, 0, -1, 0, -1);
  s.second = create_new_elem_node(0, 0, -1, 0, -1);
  if (!s.first || !s.second) err = 1;
}

void free_front_seg_heap_sentinel(FrontSegHeap* heap) {
  delete heap->slot[0].first;
  delete heap->slot[0].second;
  heap->slot[0].first = heap->slot[0].second = nullptr;
}

void push_front_seg(FrontSegHeap* heap, const FrontSeg& seg, int& err) {
  err = 0;
  if (heap->count >= FRONT_SEG_HEAP_MAX) {
    err = 1;
    return;
  }
  int k = ++heap->count;
  while (k > 1) {
    const FrontSeg& parent = heap->slot[k / 2];
    if (parent.level > seg.level || (parent.level == seg.level && parent.length > seg.length)) {
      heap->slot[k] = parent;
      k /= 2;
    } else {
      break;
    }
  }
  heap->slot[k] = seg;
}

namespace {

SegHashEntry*& bucket_of(SegHashTable* table, const ElemNode* n) {
  return table->bucket[std::abs(n->node % 10)];
}

bool same_node(const ElemNode* x, const ElemNode* y) {
  return x->node == y->node && std::fabs(x->u - y->u) <= 1e-4f && std::fabs(x->v - y->v) <= 1e-4f;
}

void index_label(SegHashTable* table, SegHashEntry* e) {
  if (e->label < 0 || e->label > 1000000) return;
  const size_t k = size_t(e->label);
  if (table->by_label.size() <= k) table->by_label.resize(std::max(k + 1, size_t(2048)), nullptr);
  table->by_label[k] = e;
}

void unindex_label(SegHashTable* table, const SegHashEntry* e) {
  const size_t k = size_t(e->label);
  if (e->label >= 0 && k < table->by_label.size() && table->by_label[k] == e) table->by_label[k] = nullptr;
}

SegHashEntry* find_label(SegHashTable* table, int label, const ElemNode* a) {
  if (label >= 0 && size_t(label) < table->by_label.size()) {
    SegHashEntry* e = table->by_label[size_t(label)];
    if (e && e->label == label && &bucket_of(table, e->first) == &bucket_of(table, a)) return e;
  }
  for (SegHashEntry* e = bucket_of(table, a); e; e = e->next)
    if (e->label == label) return e;
  return nullptr;
}

}  // namespace

void add_segment_to_hash_table(SegHashTable* table, ElemNode* a, ElemNode* b, double length,
                               int label, int& err) {
  err = 0;
  auto* e = new (std::nothrow) SegHashEntry;
  if (!e) {
    std::printf("create_segment_in_hash_table: out of memory\n");
    std::printf("add_segment_to_hash_table: out of memory\n");
    err = 1;
    return;
  }
  e->first = a;
  e->second = b;
  e->length = float(length);
  e->label = label;
  SegHashEntry*& head = bucket_of(table, a);
  e->next = head;
  if (head) head->prev = e;
  head = e;
  index_label(table, e);
}

void build_segment_hash_table(SegHashTable* table, const FrontSegHeap* heap, int& err) {
  err = 0;
  for (auto& b : table->bucket) b = nullptr;
  table->by_label.clear();
  for (int i = 1; i <= heap->count; ++i) {
    const FrontSeg& s = heap->slot[i];
    add_segment_to_hash_table(table, s.first, s.second, s.length, i, err);
    if (err) return;
  }
}

SegHashEntry* find_segment_in_hash_table(SegHashTable* table, const ElemNode* a, const ElemNode* b,
                                         int& empty) {
  SegHashEntry* ha = bucket_of(table, a);
  SegHashEntry* hb = bucket_of(table, b);
  empty = (!ha && !hb) ? 1 : 0;
  for (SegHashEntry* e = ha; e; e = e->next)
    if (same_node(e->first, a) && same_node(e->second, b)) return e;
  for (SegHashEntry* e = hb; e; e = e->next)
    if (same_node(e->first, b) && same_node(e->second, a)) return e;
  return nullptr;
}

void remove_segment_from_hash_table(SegHashTable* table, int label, const ElemNode* a) {
  SegHashEntry* e = find_label(table, label, a);
  if (!e) return;
  if (e->prev)
    e->prev->next = e->next;
  else
    bucket_of(table, a) = e->next;
  if (e->next) e->next->prev = e->prev;
  unindex_label(table, e);
  delete e;
}

void relabel_segment_in_hash_table(SegHashTable* table, int label, const ElemNode* a, int new_label) {
  if (SegHashEntry* e = find_label(table, label, a)) {
    unindex_label(table, e);
    e->label = new_label;
    index_label(table, e);
  }
}

void clear_segment_hash_table(SegHashTable* table) {
  for (auto& head : table->bucket) {
    while (head) {
      SegHashEntry* gone = head;
      head = gone->next;
      delete gone;
    }
  }
  table->by_label.clear();
}

SurfElem* create_new_surf_elem(ElemNode* c0, ElemNode* c1, ElemNode* c2) {
  auto* e = new (std::nothrow) SurfElem;
  if (!e) {
    std::printf("create_new_surf_elem: out of memory\n");
    return nullptr;
  }
  e->corner[0] = c0;
  e->corner[1] = c1;
  e->corner[2] = c2;
  return e;
}

void init_surf_elem_list(SurfElem** head) { *head = nullptr; }

void add_surf_elem_to_list(SurfElem** head, SurfElem* elem) {
  elem->next = *head;
  *head = elem;
}

void free_surf_elem_list(SurfElem** head) {
  while (*head) {
    SurfElem* gone = *head;
    *head = gone->next;
    delete gone;
  }
}

int is_same_uv_point(double u1, double v1, double u2, double v2) {
  return (u1 - u2) * (u1 - u2) + (v1 - v2) * (v1 - v2) < 1e-11 ? 1 : 0;
}

float get_squared_distance(const float* p, const float* q) {
  float d = 0;
  return get_squared_dist_3d(p, q, d);
}
