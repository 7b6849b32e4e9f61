// Records of the 3-D advancing-front surface mesher, shared with the quad
// paver: the element node table with its node-to-node links, the heap of
// front segments, the segment hash table that finds a front segment by its
// end nodes, and the triangle list. Create routines print a line naming
// themselves and return null when memory runs out; the containers are
// plain storage owned by the caller. Error flags are set to 0 at entry and
// to 1 on failure.
#pragma once

#include <vector>

#include "mesh/paver_records.h"  // ElemNode

struct SurfElem;

// One cell of a node's link list; the linked node is not owned.
struct ElemNodeLink {
  ElemNode* node = nullptr;
  ElemNodeLink* next = nullptr;
};

// One row of the element node table. interior_index: -1 for a boundary
// node, else the node's index among the smoothed interior nodes.
struct ElemNodeSlot {
  ElemNode* node = nullptr;
  ElemNodeLink* links = nullptr;
  int link_count = 0;
  int interior_index = 0;
};
constexpr int ELEM_NODE_ROWS = 20000;

struct FrontSeg {
  ElemNode* first = nullptr;
  ElemNode* second = nullptr;
  SurfElem* element = nullptr;  // the triangle on the meshed side, null on the boundary
  float length = 0;
  int side = -1;   // the segment's side in element, -1 on the boundary
  int level = 0;   // 0 on the boundary, +1 per advance
};

// A binary min-heap in slots 1..count (by level, then length); slot 0 is a
// sentinel of two dummy nodes that the pop hands back on an empty heap.
constexpr int FRONT_SEG_HEAP_MAX = 2000;
struct FrontSegHeap {
  int count = 0;
  FrontSeg slot[FRONT_SEG_HEAP_MAX + 1];
};

// A segment in its bucket; label is its current heap slot.
struct SegHashEntry {
  ElemNode* first = nullptr;
  ElemNode* second = nullptr;
  float length = 0;
  int label = 0;
  SegHashEntry* next = nullptr;
  SegHashEntry* prev = nullptr;
};
// Ten buckets keyed by the first node's model node number modulo 10, and
// an index by label so that the relabelling at every heap move finds its
// entry at once (labels are unique heap slots; the buckets are scanned
// when the index does not answer).
struct SegHashTable {
  SegHashEntry* bucket[10] = {};
  std::vector<SegHashEntry*> by_label;
};

// Side i runs from corner i to corner (i + 1) mod 3; neighbour[i] lies
// across it (null when none). next: the element list, newest first.
struct SurfElem {
  ElemNode* corner[3] = {nullptr, nullptr, nullptr};
  SurfElem* neighbour[3] = {nullptr, nullptr, nullptr};
  SurfElem* next = nullptr;
};

ElemNode* create_new_elem_node(double u, double v, int node, int loop, int row);
void record_elem_node_data(ElemNodeSlot* table, int* count, ElemNode* node, int& err);
ElemNodeLink* create_elem_node_doub_ptr(ElemNode* node);
void push_elem_node_link(ElemNodeLink** head, ElemNodeLink* cell);
void connect_two_elem_nodes(ElemNodeSlot* table, int* count, ElemNode* a, ElemNode* b, int& err);
void disconnect_two_elem_nodes(ElemNodeSlot* table, int* count, ElemNode* a, ElemNode* b);
void remove_elem_node_links(ElemNodeLink** head, const ElemNode* node);
ElemNode* find_linked_node_by_number(ElemNodeLink* head, const ElemNode* key);
void free_elem_node_links(ElemNodeLink** head);
void free_elem_node_table(ElemNodeSlot* table, int n);

void init_front_seg_heap(FrontSegHeap* heap, int& err);
// Frees the two dummy nodes of the sentinel.
void free_front_seg_heap_sentinel(FrontSegHeap* heap);
// Push without the hash table (used while the boundary front is built).
void push_front_seg(FrontSegHeap* heap, const FrontSeg& seg, int& err);

void add_segment_to_hash_table(SegHashTable* table, ElemNode* a, ElemNode* b, double length,
                               int label, int& err);
void build_segment_hash_table(SegHashTable* table, const FrontSegHeap* heap, int& err);
// The entry of (a, b) in either orientation or null; empty 1 only when
// both buckets searched are empty.
SegHashEntry* find_segment_in_hash_table(SegHashTable* table, const ElemNode* a, const ElemNode* b,
                                         int& empty);
void remove_segment_from_hash_table(SegHashTable* table, int label, const ElemNode* a);
void relabel_segment_in_hash_table(SegHashTable* table, int label, const ElemNode* a, int new_label);
void clear_segment_hash_table(SegHashTable* table);

SurfElem* create_new_surf_elem(ElemNode* c0, ElemNode* c1, ElemNode* c2);
void init_surf_elem_list(SurfElem** head);
void add_surf_elem_to_list(SurfElem** head, SurfElem* elem);
void free_surf_elem_list(SurfElem** head);

int is_same_uv_point(double u1, double v1, double u2, double v2);
float get_squared_distance(const float* p, const float* q);
