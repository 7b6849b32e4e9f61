// Edit and query primitives of the paved mesh clean-up: node moves on the
// surface, element deletion and reshaping with the nodes' element lists
// kept in step, node merges, side neighbours, the fan of elements around
// an interior node, and the small geometric tests the repairs share.
//
// Conventions every clean-up pass keeps: an element is entered once in the
// element list of each of its nodes and in no other node's list; all
// elements list their nodes in the same rotational sense; every element
// has 3 or 4 distinct nodes. A node with loop number (loop_tag) 1 or more
// lies on a boundary loop. Coordinates are read and written through
// NODXYZ. x, the element size of the run, scales every length test.
#pragma once

#include "mesh/paver_records.h"

// The elements around one interior node in walking order.
constexpr int NODE_FAN_CAP = 100;
struct NodeFanEntry {
  ElemRec* element = nullptr;
  ElemNode* entry = nullptr;  // spoke shared with the previous entry
  ElemNode* exit = nullptr;   // spoke shared with the next entry
};
struct NodeFan {
  int count = 0;
  NodeFanEntry entry[NODE_FAN_CAP];
};

// --- shared conventions -----------------------------------------------------

// 1 when the corner (sign, cosine) is worse than the current choice: a
// lower sign (reflex -1 < degenerate 0 < convex +1), or equal non-zero signs
// and a larger cosine (reflex) or a smaller one (convex).
bool corner_is_worse(int sign, float cosine, int cur_sign, float cur_cosine);
// The angle in degrees of a corner: acos for a convex corner, 360 minus it
// for a reflex one, 180 for a degenerate one.
float corner_angle_degrees(int sign, float cosine);
// v = b - a.
void sub3(const float* b, const float* a, float* v);
// unit (b - a) into v with tolerance tol; false when too short.
bool unit_between(const float* a, const float* b, float* v, float tol = 1e-4f, float* length = nullptr);
// unit (a x b) into c; false when it cannot be normalised.
bool unit_cross(const float* a, const float* b, float* c, float tol = 1e-4f);
const float* node_xyz(const ElemNode* n);
// Position of node in the element's first count nodes, or -1.
int elem_node_position(const ElemRec* e, const ElemNode* node);
int count_elem_refs(const ElemRef* list);

// --- edits --------------------------------------------------------------------

// Stores (u, v) in the node and moves it onto the surface there; on an
// evaluation failure the node takes the fallback point. Returns the node's
// metric flag (1 when its normal and E, F, G are valid).
int relocate_paver_node(PaveSurface* surf, ElemNode* node, double u, double v, const float* fallback);
// Takes a 3- or 4-node element out of its nodes' element lists, unlinks
// and frees it, and clears the caller's pointer (delete_paver_elem of the
// paver services only unlinks and frees).
void discard_paver_elem(NodeSlot* table, ElemList* list, ElemRec** element);
// Gives the element n (3 or 4) new nodes in this order, renewing the
// element references; err 1 on a bad element or count or a failed
// allocation. The element keeps its place in the list.
void reshape_paver_elem(NodeSlot* table, ElemList* list, ElemRec* element, int n, ElemNode* const* nodes,
                        int& err);
// Merges gone into keep (relocate 1: keep moves to the midpoint on the
// surface). Elements holding both lose gone: a triangle, or a quad with
// the two opposite, is discarded; a quad with the two side by side becomes
// a triangle. gone is freed and its row cleared (its model node stays).
void merge_paver_nodes(PaveSurface* surf, NodeSlot* table, ElemList* list, ElemNode* keep, ElemNode* gone,
                       int relocate, int& err);

// Frees node N and clears its row when its element list is empty.
void free_paver_node_if_unused(NodeSlot* table, ElemNode* N);

// --- queries ------------------------------------------------------------------

void get_elem_node_neighbours(const ElemRec* element, const ElemNode* node, ElemNode*& before, ElemNode*& after);
// neighbours[i]: the element across side i (node i to node i + 1), or null.
void get_elem_edge_neighbours(const NodeSlot* table, const ElemRec* element, ElemRec* neighbours[4]);
// The fan of interior node N starting at element first; n in: the length of
// N's element list, out: the number of entries. err 1 for a boundary node,
// more than NODE_FAN_CAP elements, or elements that do not form one fan.
void build_node_fan(const NodeSlot* table, int count, ElemRec* first, ElemNode* N, int& n, NodeFanEntry* fan,
                    int& err);

// --- geometry -----------------------------------------------------------------

// Reference normal at centre from the spokes to ring[0..n-2]; flag 1 or -1.
void get_ring_normal(const ElemNode* centre, ElemNode* const* ring, int n, float* normal, int& flag);
// The neighbour of N (through elements other than skip1, skip2; not not1
// or not2) lying most nearly across the chord direction a - b. At most
// NODE_FAN_CAP candidates are gathered; further neighbours are not looked at.
void find_smoothing_target(const NodeSlot* table, int count, const ElemRec* skip1, const ElemRec* skip2,
                           const ElemNode* N, const ElemNode* not1, const ElemNode* not2, const float* a,
                           const float* b, ElemNode*& target);
// ok 1 when the corner at p between q2 and q1 is convex about normal and
// below 170 degrees.
void check_moved_corner(const float* p, const float* q1, const float* q2, const float* normal, int& ok);
// The position one third of the way from N to T; false when T - N is
// shorter than 1e-4.
bool third_way_position(const ElemNode* N, const ElemNode* T, float* P);
// Projects P onto the surface from N's parameters and moves N there.
bool move_paver_node_to(PaveSurface* surf, ElemNode* N, const float* P);
