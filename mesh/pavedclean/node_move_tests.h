// Whether the elements around a paving node stay valid when the node
// moves: a triangle keeps the moved corner on the inner side of its
// opposite side, in space and in the parameter plane; a quad stays
// strictly convex. Positions come from NODXYZ.
#pragma once

#include "mesh/paver_records.h"

// 1 when every element of node stays valid with the node at point (u, v);
// 0 for a node without elements or not in its own row.
int can_move_paver_node(const NodeSlot* table, const ElemNode* node, const float* point, double u, double v);
// 1 when point (u, v) lies left of the side a -> b about the nodes'
// normals (when they have any) and in the parameter plane.
int check_tria_orientation(const ElemNode* a, const ElemNode* b, const float* point, double u, double v);
// Convexity of the quad with corner (0..3) replaced by point.
int is_quad_convex_with_corner_at(const ElemRec* elem, const float* point, int corner);
// 1 when p0 p1 p2 p3 is strictly convex about its diagonal normal.
int is_quad_convex(const float* p0, const float* p1, const float* p2, const float* p3);
// normal = unit(unit(p2 - p0) x unit(p3 - p1)); ok 0 when it cannot be formed.
void get_quad_diagonal_normal(const float* p0, const float* p1, const float* p2, const float* p3, float* normal,
                              int& ok);
