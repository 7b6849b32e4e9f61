// The paver's steps on existing front nodes: the quad on a segment whose
// top nodes at both ends are front nodes, and the closing of a sharp front
// corner by merging the two nodes beside it.
#pragma once

#include "mesh/quadpaver/element_steps.h"

// The quad (a, b, Tb, Ta) on the popped segment a -> b and the front
// rewired around it: a loop of four closes, a corner is cut off, a notch
// bridged, or the front splits in two or two loops join. err 1 on a
// failure (nothing undone).
void add_quad_two_front_nodes(PaveRun& r, const PaveFrontSegment& seg, ElemNode* Ta, ElemNode* Tb, int& err);

// 1 when the sharp corner at the segment's start (end) node was closed by
// merging its two neighbours on the surface between them, 0 when not (err
// 0: the corner does not suit, err 1: a failure). La is a's link toward b,
// Lb b's link from a; h the local element size.
int close_sharp_corner_at_start(PaveRun& r, double h, const PaveFrontSegment& seg, ElemNode* a, ElemNode* b,
                                FrontLink* La, FrontLink* Lb, int& err);
int close_sharp_corner_at_end(PaveRun& r, double h, const PaveFrontSegment& seg, ElemNode* a, ElemNode* b,
                              FrontLink* La, FrontLink* Lb, int& err);

// The length and width tests of a corner of cosine c between sides d1 and
// d2 (the corner's own side first, the merged neighbour's), with w the
// distance of the shorter side's end from the longer side (at the end:
// of the longer side's end from the shorter side); at_end picks the end's
// limits.
bool sharp_corner_shape_fits(double c, float d1, float d2, double h, float w, bool at_end);

// keep takes the record's node number, loop, row, parameters, normal and
// form and moves to point; drop's elements pass to keep (those holding both
// shrink or go) and drop is freed with its row cleared.
void absorb_paver_node(PaveSurface* surf, NodeSlot* table, ElemList* list, ElemNode* keep, ElemNode* drop,
                       const ElemNode& record, const float* point, int& err);
