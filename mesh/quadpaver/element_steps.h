// The paver's element steps: make the element over the base segment from
// its proposed top nodes (new points or existing front nodes), move the
// front across it (front links, consumed and new segments, re-ranked
// neighbours) and record the element with its nodes. All answer status 0,
// or 1 without a message.
#pragma once

#include "mesh/quadpaver/segment_queue.h"

// The run's tables that every element step changes.
struct PaveRun {
  PaveSurface& ps;
  SegmentHeap& heap;
  SegmentHash& hash;
  FrontSegmentTreeNode*& fst;
  Front3dSegmentTree*& f3d;
  NodeSlot* table;
  int& count;
  ElemList& elems;
};

// Triangle (st, en, A).
void add_tri_elem_new_top(PaveRun& run, const PaveFrontSegment& base, const PavingPoint* a, int& status);
void add_tri_elem_old_top(PaveRun& run, const PaveFrontSegment& base, ElemNode* a, int& status);
// Quad (st, en, B, A), A over st and B over en.
void add_quad_elem_new_new(PaveRun& run, const PaveFrontSegment& base, const PavingPoint* a, const PavingPoint* b,
                           int& status);
void add_quad_elem_old_new(PaveRun& run, const PaveFrontSegment& base, ElemNode* a, const PavingPoint* b,
                           int& status);
void add_quad_elem_new_old(PaveRun& run, const PaveFrontSegment& base, const PavingPoint* a, ElemNode* b,
                           int& status);

// The link of t (at point pt) whose wedge, turning from the direction of
// its next node to that of its previous one, holds both q1 and q2; a list
// of one link gives that link untested; null when none does.
FrontLink* choose_link_containing(const PaveSurface& ps, FrontLink* links, const ElemNode* t, const float* pt,
                                  const float* q1, const float* q2);
