// Symmetric copies of a half or quarter model: the shells of chosen parts
// mirrored across the symmetry line(s) into new shells and nodes of the
// same parts, nodes on a line shared with their mirror.
#pragma once

struct DynArray;

// A node and its mirror (0 until mirrored).
struct NodePair {
  int node;
  int mirror;
};
// A shell of 3 or 4 nodes and the node pairs of its nodes.
struct SymElemRec {
  int elem;
  int count;
  NodePair* nodes[4];
};

// Appends the surfaces (elements) of each listed part.
void collect_parts_surfs(const DynArray* parts, DynArray* out);
void collect_parts_elems(const DynArray* parts, DynArray* out);
// The pair of the node in the list (pointers sorted by node), inserted
// with mirror 0 when missing; null when memory runs out.
NodePair* find_or_add_node_pair(int node, DynArray* pairs);
// One record per listed 3- or 4-node shell, and the sorted pairs of their
// nodes: 1, or 0 after freeing both lists when memory runs out.
int build_elem_records(const DynArray* elems, DynArray* records, DynArray* pairs);
// Mirrors every node across the line; a node within 0.01 of its image is
// its own mirror, else a node is appended at the image. 1, or 0.
int mirror_node_pairs(DynArray* pairs, const float* point, const float* dir);
// A mirrored shell per record, nodes in reverse order, same part and
// surface. 1.
int create_mirrored_elems(const DynArray* records);
void free_record_list(DynArray* list);
// 1 done, -1 no records, -2 the nodes could not be mirrored, -3 no
// element created.
int mirror_elem_list(const DynArray* elems, const float* point, const float* dir);
// Across the symmetry line; with 2 passes also the sources and the first
// copies across the perpendicular line through P1. 1 (0 for a null list
// or no symmetry line).
int mirror_elems_sym(DynArray* elems, int passes);
// Flattens the start of a surface line (3 floats a point): 1, or 0 for
// fewer than 2 points.
int flatten_ptlist_start(float* pts, int n, int a);
