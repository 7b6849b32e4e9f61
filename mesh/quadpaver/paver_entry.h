// The quad paver's entry and the reading of a surface's boundary loops
// into the front: paving nodes, their front links and the boundary
// segments in the heap.
#pragma once

#include "mesh/quadpaver/segment_queue.h"

// The run's node table (slots from 0) and segment heap; one run at a time.
extern NodeSlot PAVER_NODE_TABLE[PAVER_NODE_CAP];
extern SegmentHeap PAVER_SEGMENT_HEAP;

// Meshes surface s with quads for the part from its boundary loops (loop i
// at positions ends[i-1] .. ends[i]-1, the first the outer one, unmeshed
// region on the left); status 0 when the elements were added, 1 when not.
void create_quad_(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                  const float* u, const float* v, const float& h, int& status);

// The element size limits of a die-face run, whose paving loop sizes each
// element from the front around it and whose mesh is not cleaned up.
struct PavingSizeLimits {
  double max_size = 0;
  double min_size = 0;
};
// A paving run of either entry: create_quad_ with limits null, the
// die-face entry with its limits. h also sets the margin of the box.
void run_quad_paver(int s, int part, const int* nodes, int nloop, const int* ends, const float* u, const float* v,
                    float h, const PavingSizeLimits* limits, int& status);

void input_boundary_(const PaveSurface& ps, SegmentHeap& heap, NodeSlot* table, int& count, const int* nodes,
                     const int& nloop, const int* ends, const float* u, const float* v, int& status);
void create_loop_nodes(int loop, int first, int last, const int* nodes, const float* u, const float* v,
                       NodeSlot* table, int& count, int& first_slot, int& last_slot, int& status);
int check_loop_round(NodeSlot* table, int first_slot, int last_slot);
void calc_loop_node_normals(const PaveSurface& ps, NodeSlot* table, int first_slot, int last_slot, int& status);
void add_front_link_(NodeSlot* table, int count, int first_slot, int last_slot, int& status);
void create_loop_segments(SegmentHeap& heap, NodeSlot* table, int first_slot, int last_slot, int& status);
// Appends the node at count with empty lists; status 1 (nothing added)
// when cap nodes are held.
void add_node_to_table(NodeSlot* table, int& count, ElemNode* node, int& status, int cap = PAVER_NODE_CAP);
// Adds the run's elements to the model as shells of the part; status 1,
// with none of them left in the model, when the model refuses one.
void write_run_elems(int part, const ElemList& elems, int& status);
// Frees the nodes of slots 0..count-1 with their links and element refs.
void free_paver_node_table(NodeSlot* table, int count);

// The paving loop and the improvement passes.
void pave_quad_element_(PaveSurface& ps, SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                        Front3dSegmentTree*& f3d, NodeSlot* table, int& count, float h, ElemList& elems,
                        int& status);
void clean_paved_mesh(PaveSurface& ps, NodeSlot* table, int count, float h, ElemList& elems, int& status);
