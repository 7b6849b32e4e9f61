// The generation front of the advancing-front mesher: a binary min-heap
// of directed front segments keyed by length, a table of ten hash chains
// that finds a segment by its end nodes, and the front segment tree; a
// segment's heap position (hep_id) is its identifier in all three, and
// every move of the heap relabels it in the chains and the tree.
#pragma once

#include "mesh/afront_records.h"
#include "mesh/afront_trees.h"

struct FrontSegment {
  FrontNode* node1;
  FrontNode* node2;
  float length;
  FrontTriangle* triangle;  // the triangle behind the front, null on the boundary
  int edge;                 // its edge index, -1 on the boundary
};

constexpr int HEP_FRONT_CAP = 6000;
struct hep_front {
  int count;
  FrontSegment seg[HEP_FRONT_CAP + 1];  // 1..count in heap order, 0 the sentinel
};

struct HasSegment {
  FrontNode* node1;
  FrontNode* node2;
  float length;
  int hep_id;
  HasSegment* next;
  HasSegment* previous;
};

constexpr int HAS_CHAINS = 10;
struct HasTable {
  HasSegment* head[HAS_CHAINS];
};

// 1 when the sentinel nodes could be made, else 0.
int init_hep_front(hep_front& h);
// Frees the two sentinel nodes.
void free_hep_front(hep_front& h);
int hep_front_is_empty(const hep_front& h);
int hep_front_is_full(const hep_front& h);
// Heap only (initial load); 0 when the heap is full (message printed).
int insert_into_hep_front(hep_front& h, const FrontSegment& s);
// Heap, chains and tree; err 1 when the front would reach its capacity or
// a chain record or tree node cannot be made.
void insert_into_generation_front2(hep_front& h, HasTable& table, FrontSegmentTreeNode* root,
                                   const FrontSegment& s, int& err);
FrontSegment delete_min_from_generation_front2(hep_front& h, HasTable& table,
                                               FrontSegmentTreeNode** root);
void delete_segment_at_hep_id(hep_front& h, HasTable& table, FrontSegmentTreeNode** root, int k);
int hep_front_has_node(const hep_front& h, int node);
// Makes the front nodes and boundary segments of every loop; err 1 when a
// loop's length count does not match its segments, a node cannot be made
// or the heap is full (loops loaded before stay loaded).
void put_bdydata_into_hep(hep_front& h, FrontNode** nodes, const int* node, const int& nloop,
                          const int* ends, const float* u, const float* v, const float* lengths,
                          const int* lends, int& err);
// 0, or 1 when a record cannot be made.
int build_has_table(HasTable& table, const hep_front& h);
int build_front_segment_tree(FrontSegmentTreeNode* root, const hep_front& h);
int has_index(int n);
// 1 when done, 0 when the record cannot be made.
int insert_chain_segment(HasTable& table, FrontNode* node1, FrontNode* node2, double length,
                         int hep_id);
void delete_chain_segment(HasTable& table, int hep_id, const FrontNode* node1);
void update_has_table(HasTable& table, int old_id, const FrontNode* node1, int new_id);
HasSegment* find_segment_by_nodes(HasTable& table, const FrontNode* a, const FrontNode* b,
                                  int& flag);
void free_has_table(HasTable& table);

// The parameter box of a segment's two nodes.
void front_segment_box(const FrontSegment& s, float& umin, float& vmin, float& umax, float& vmax);
inline FrontNode* segment_first_node(const FrontSegment& s) { return s.node1; }
inline FrontNode* segment_second_node(const FrontSegment& s) { return s.node2; }
inline float segment_length(const FrontSegment& s) { return s.length; }
inline FrontTriangle* segment_triangle(const FrontSegment& s) { return s.triangle; }
inline int segment_edge(const FrontSegment& s) { return s.edge; }
inline int segment_is_empty(const FrontSegment& s) { return s.node1 == nullptr ? 1 : 0; }
