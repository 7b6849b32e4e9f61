// The paving loop: take the best front segment, let the closures try its
// ends, ask the row step of its two end types for the top nodes and build
// the element over it, until the front is closed.
#pragma once

#include "mesh/quadpaver/element_steps.h"

// The row steps: the top nodes over the base segment for the end types
// (st_mode, en_mode). ntop answers -1 (none), 0 (one top node, first: a
// triangle) or 1 (first over st, second over en: a quad); a new top node's
// point is allocated with new and freed by the loop.
using PaverRowStepFn = void(PaveSurface& ps, SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode* fst,
                            Front3dSegmentTree* f3d, NodeSlot* table, int count, const PaveFrontSegment& base,
                            double h, TopNode& first, TopNode& second, int& ntop, int& status);
using PaverRowStep = PaverRowStepFn*;
// Two row ends, one corner end at st or at en, two corner ends.
PaverRowStepFn create_top_nodes_for_00_mode, create_top_nodes_for_01_mode, create_top_nodes_for_10_mode,
    create_top_nodes_for_11_mode;
// The row step of each (st_mode, en_mode); the loop calls through it.
extern PaverRowStep PAVER_ROW_STEP[2][2];

// Row steps a run may make (150,000).
extern int paver_step_limit;

// The step size over a base segment of the given length: the element size,
// or with the round-hole treatment on, a taller first row over the short
// segments of a round hole (factors 2, 1.6, 1.2) or of another inner loop
// (2, 1.5, 1.2).
double paving_step_size(const ElemNode* st, const ElemNode* en, float length, float size);
