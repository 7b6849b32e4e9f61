// Feature-angle element selection: grows a set of shell elements from a
// seed across shared edges while the normals of neighbouring elements stay
// within a feature angle.
#pragma once

#include <vector>

#include "model/store.h"

// Element marks of the last selection: 1 for an element of the set. Cleared
// on every call of select_elems_by_angle (and by CLRELFLAGS).
extern int ELEMMARK[ELEM_SLOTS + 1];

// Per node index 1..nnode the 3- and 4-node shells (type 4) that use it,
// in ascending element order: node a's elements are
// elems[head[a]] .. elems[head[a + 1] - 1].
struct ShellNodeLists {
  int nnode = 0;
  std::vector<int> head;
  std::vector<int> elems;
};
// Builds the lists over elements first..last for node indices 1..NNODE.
// Node words outside 1..NNODE are ignored. status 0, or 1 when memory runs
// out (the lists are then empty).
void build_shell_node_lists(ShellNodeLists& lists, const int& first, const int& last,
                            int& status);

// The shell across edge (a, b) of element e: the first element f != e in
// node a's list that is live, a 3- or 4-node shell, and has b right after
// or right before a in its node order. f, its part, node count and first
// four node indices; f and part -1 when there is none. Nothing is searched
// when e, a or b is not positive or a = b.
void find_edge_neighbour(const int (*records)[ELEMREC_WORDS], const int& e,
                         const ShellNodeLists& lists, const int& a, const int& b, int& f,
                         int& part, int& nnode, int* nodes);

// Unit normal of a triangle (p2 - p1) x (p3 - p2) or of a quadrilateral
// (its diagonals p3 - p1 and p4 - p2). status 0, or 1 when a vector is too
// short (length 1e-4 or less) or for any other node count.
void shell_unit_normal(const int& nnode, const int* nodes, float* normal, int& status);

// Grows the set from the seed element: list receives the seed first, then
// the accepted elements level by level; count 0 when the seed lies outside
// 1..NELEM or memory runs out. A neighbour is accepted when its part is
// shown and |nE . nF| >= cos(angle) against the element it is reached
// from; below 1e-5 degrees there is no angle limit. Elements excluded by
// the selection dialog's type filter leave the list at the end. list must
// hold NELEM entries.
void select_elems_by_angle(const int& seed, const float& angle, int* list, int& count);
