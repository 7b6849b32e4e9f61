// Closing a triangle on the popped front segment and advancing the front,
// the adjacency services on the triangles made, and their output to the
// model's element store.
#pragma once

#include "mesh/front3d/front3d_seg_tree.h"
#include "mesh/front3d/front_place.h"

struct FrontSegmentTreeNode;

// Everything that one advance changes.
struct FrontAdvance {
  SurfElem** elems = nullptr;
  FrontSegHeap* heap = nullptr;
  SegHashTable* hash = nullptr;
  FrontSegmentTreeNode** tree2d = nullptr;
  Front3dSegTreeNode** tree3d = nullptr;
  ElemNodeSlot* table = nullptr;
  int* rows = nullptr;
  int* last = nullptr;  // model node numbers of the triangle made last
};

// The popped segment n1 -> n2 with its element behind, side and level.
// fallback 1: the front cannot be advanced consistently; status 1: an
// allocation failed or the node store is full.
void create_elem_and_advance_front_1(const FrontAdvance& fa, int e, ElemNode* k, ElemNode* n1, ElemNode* n2,
                                     SurfElem* behind, int side, int level, int& fallback, int& status);
void create_elem_and_advance_front_2(const FrontAdvance& fa, int e, const OffsetPoint* q, ElemNode* n1,
                                     ElemNode* n2, SurfElem* behind, int side, int level, int& fallback,
                                     int& status);

// Exchanges the side that T shares with N for the other diagonal of their
// quadrilateral; nothing changes when the corners do not match.
void swap_surf_elem_diagonal(SurfElem* t, SurfElem* n);
// The corner of T opposite the side it shares with its neighbour N.
int get_opposite_node_index(const SurfElem* t, const SurfElem* n);
// 1 with the unit normal (P2 - P0) x (P1 - P0), or -1 when degenerate.
int get_surf_elem_normal(const SurfElem* t, float* n);
// Every triangle of the list, newest first, as a 3-node shell.
void add_surf_elems_to_model(const int* type, const int* part, SurfElem** head, int* status);
