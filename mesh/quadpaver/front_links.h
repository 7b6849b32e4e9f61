// Front link geometry of the quad paver: the angle at a front node (cosine
// and turn in the node's tangent plane), its type and class, the segment
// kind from the types at its two ends, the lists of a node's links and
// elements, and small plane-geometry helpers of the element steps.
#pragma once

#include "mesh/paver_records.h"

void project_to_tangent_plane(const float* N, float* v);
// p and t unit; turn +1 convex, -1 reflex, 0 straight or undecided.
void calc_link_cos_turn(const float* N, const float* p, const float* t, float tol, float& cos, int& turn);
void calc_link_type(float cos, int turn, int& type);
void calc_link_class(float cos, int turn, int& cls);
void calc_segment_kind(int type_st, int type_en, int& kind);

FrontLink* create_front_link(ElemNode* prev, ElemNode* next, float cos, int turn, int cls, int type);
void push_front_link(FrontLink*& list, FrontLink* link);
void remove_front_link(FrontLink*& list, FrontLink* link);
// 1 when a link with this prev and next was removed, else 0.
int remove_front_link_by_nodes(FrontLink*& list, const ElemNode* prev, const ElemNode* next);

// The unit normal at the first of ten points on the way from (ua, va) to
// (ub, vb) (the start itself excluded) where the surface gives one;
// status 1 when none does.
void calc_normal_toward(const PaveSurface& ps, double ua, double va, double ub, double vb, float* normal,
                        int& status);
void calc_local_plane_coords(const float* P, const float* D1, const float* D2, const float* N, const float* Q,
                             float& x, float& y);
void normalize_2d_vector(float& x, float& y);
// 1 when the polar angle of (c, d) does not exceed that of (a, b).
int angle_not_beyond(float a, float b, float c, float d);

ElemRef* create_elem_ref(ElemRec* elem);
void push_elem_ref(ElemRef*& list, ElemRef* ref);
void remove_elem_ref(ElemRef*& list, const ElemRec* elem);
void free_elem_refs(ElemRef*& list);
