// The die-face paving entry and its paving loop, which sizes every
// element from the front around its base segment within the caller's
// limits; the mesh it makes is output without the clean-up.
#pragma once

#include "mesh/quadpaver/segment_queue.h"

// Meshes surface s with quads for the part from its boundary loops (as
// create_quad_), the element size following the local boundary spacing
// between min_size and max_size; elem_size sets the margin of the domain
// box. err 0 when the elements were added; 1 when none was (a front still
// open at the step limit is a failure).
void create_quad_2(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                   const float* u, const float* v, const float& elem_size, const float& max_size,
                   const float& min_size, int& err);

void pave_quad_element_2(PaveSurface& ps, SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                         Front3dSegmentTree*& f3d, NodeSlot* table, int& count, double max_size, double min_size,
                         ElemList& elems, int& err);

// The inverse-distance weighted mean of the front's segment lengths about
// the midpoint of seg (weights L_j / d_j), blended 9:1 with seg's own
// length; err 1 when the front is empty or no segment has its midpoint
// apart from seg's. This visits the whole front; the loop itself asks the
// octree of front_size_index.h, which gives the same within 1e-3.
void estimate_local_elem_size(const SegmentHeap& heap, const PaveFrontSegment& seg, float& size, int& err);
// The size clamped to the limits.
double clamp_paving_size(double size, double max_size, double min_size);
