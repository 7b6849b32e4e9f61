// Front edits of the paver's element step on two front nodes and of the
// sharp corner closing: links re-angled or made for new neighbours, a
// node's front passage split, segments removed, refreshed, made or moved
// to new end nodes. Every routine answers false on a failure (a missing
// link or segment, a normal that cannot be found, a full front).
#pragma once

#include "mesh/quadpaver/element_steps.h"

// Gives link L of node N the neighbours (left, right) and their angle in
// N's tangent plane. The normal is N's own, else the one toward M, else
// (when given) toward M2.
bool reangle_front_link(PaveRun& r, ElemNode* N, FrontLink* L, ElemNode* left, ElemNode* right, const ElemNode* M,
                        const ElemNode* M2 = nullptr);
// A new link (left, right) at N.
bool add_new_front_link(PaveRun& r, ElemNode* N, ElemNode* left, ElemNode* right, const ElemNode* M,
                        const ElemNode* M2);
// Replaces N's passage whose sector receives the quad on a -> b by the two
// links (first_left, V) and (U, second_right), (U, V) being that passage.
bool split_front_node(PaveRun& r, ElemNode* N, const ElemNode* a, const ElemNode* b, ElemNode* first_left,
                      ElemNode* second_right, const ElemNode* M, const ElemNode* M2);
bool remove_front_seg(PaveRun& r, const ElemNode* x, const ElemNode* y);
// The class of segment x -> y from its end links; re-entered when changed.
bool refresh_front_seg(PaveRun& r, const ElemNode* x, const ElemNode* y);
// A new segment x -> y with the element behind it and the row level.
bool add_new_front_seg(PaveRun& r, ElemNode* x, ElemNode* y, ElemRec* e, int level);
// A segment moved to new end nodes: taken off the front (a copy kept),
// then put back as nx -> ny with the direction, length and class of its
// new ends (element and level kept).
bool take_front_seg(PaveRun& r, const ElemNode* x, const ElemNode* y, PaveFrontSegment& copy);
bool put_front_seg(PaveRun& r, PaveFrontSegment copy, ElemNode* nx, ElemNode* ny);
