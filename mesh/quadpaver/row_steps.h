// The row steps' own helpers: the quad closed onto the front from an
// existing first top node, the second offset point kept within reach of
// the first top node, and two new top points merged into one.
#pragma once

#include "mesh/quadpaver/front_checks.h"

// found 1 when the quad st, en, q, p may be built from existing nodes (p
// over st, q over en).
void check_quad_closure(const FrontView& f, ElemNode* st, ElemNode* en, const float* d, float* normal, int& a3d,
                        double h, ElemNode* p, ElemNode* q, int& found);
// The position of a top node's node or point.
const float* top_node_position(const TopNode& t);
// status 1 keeps (u, v, x), perhaps moved; -1 rejects it.
void adjust_second_offset_point(const PaveSurface& ps, const float* d, const FrontLink* len,
                                const PaveFrontSegment& base, double h, const TopNode& first, float& u, float& v,
                                float* x, int& status);
// May turn two new top points into one (ntop 0) on the better apex.
void merge_close_top_points(const float* st, const float* en, double L, double h, TopNode& first,
                            TopNode& second, int& ntop);
