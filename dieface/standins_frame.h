// Services of morphing and die preparation that the database loader of the
// kernel calls; stand-ins in standins_frame.cpp until they are built.
#pragma once

#include "model/store.h"

void reset_morph_state();   // clears the morphing state
void free_tipping_list();   // frees the linked list of tipping records
void redraw_addenda();      // redraws the addenda of die-face design

struct DynArray;

// Die-face data: the index of `value` in an int32 list; -1 when absent or
// when the list is missing.
int find_int_in_list(const DynArray* list, int value);

// Node-to-element table of the die-face tools: for every node index the
// given elements that use it, as a node-to-element map (see NodeElemLink in
// geometry/model_service.h). Null (message 101587) when it cannot be built.
struct NodeElemTable;
struct NodeElemLink;
NodeElemTable* build_node_elem_table(const DynArray* elements);
void free_node_elem_table(NodeElemTable* table);
// The map of the table (entry node - 1 per node); null for a null table.
NodeElemLink* const* node_elem_map(const NodeElemTable* table);

// Boundary loops of a set of shell elements: each loop a chain of edge
// segments between model nodes (node1 -> node2), linked by `next` and
// closed back to its first segment's node1; the first segment of a loop
// links the next loop by `next_loop`. Null when there is no boundary.
struct BdySeg {
  int node1, node2;
  BdySeg* next;
  BdySeg* next_loop;
};
BdySeg* build_bdy_loops_of_elems(const DynArray* elements, int mode);
// Frees one chain of segments (from `seg` along `next`).
void free_seg_chain(BdySeg* seg);

// Die-face kernel routines on the model's line, node and element arrays
// (LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC), each with its own words by
// reference; DFEKERN3 also takes two points on the view plane.
void DFEKERN1(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
              int (*elemrec)[ELEMREC_WORDS], int& a1, int& a2, int& a3, int& a4, int& a5);
void DFEKERN2(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
              int (*elemrec)[ELEMREC_WORDS], int& a1);
void DFEKERN3(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
              int (*elemrec)[ELEMREC_WORDS], int& a1, const float* view1, const float* view2);

