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

// As mirror_elems_sym, keeping one node pair list over both passes (the
// second pass mirrors every node of it again, across the second line) and
// handing it back: 1 (0 for a null list or no symmetry line).
int mirror_elems_sym_map(DynArray* elems, int passes, DynArray* pairs);
// Copies each listed surface into its part and mirrors the copy across the
// symmetry line; with 2 passes also the mirrors across the second line of
// the sources and of the first copies. 1, or 0 for another pass count or
// no symmetry line.
int mirror_surfs(const DynArray* surfs, int passes);
// The user picks parts (menus locked meanwhile); their indices (1-based,
// in part order) are appended. Nothing for a null list.
void pick_parts_to_list(DynArray* list);
// Meshes the binder surface with the two sizes, then mirrors the binder
// part's elements (one pass for a half model, two for a quarter model) and
// redraws the part. 1, or 0 when the symmetry plane is not defined.
int mesh_and_mirror_surf(float size1, float size2, int surf);
// Picks parts and mirrors their elements and surfaces into a half or
// quarter model; every new element refers to the copy of its source
// element's surface made in the same pass. 1, or 0 when the model is not
// symmetric (kind 2 or 3) or nothing was picked or found.
int mirror_selected_parts();
// The same, keeping one node pair list over both passes (handed back) and
// appending the source elements and the new elements to the two lists.
int mirror_selected_parts_lists(DynArray* sources, DynArray* created, DynArray* pairs);

// The last model surface of the binder part, 0 when there is none (or no
// binder part is named).
int find_last_binder_surf();
// Lines on model surface `surf` from section points (u, v float lists,
// parameters of the unit square) to a parameter bound: side 1 towards the
// lower bound, 2 towards the upper, any other the symmetry plane's side.
// Appends point lists (float DynArrays made by create_dyn_array, x, y, z
// per point) to `lines`. 1, or 0 when the section does not cross the
// surface or the surface cannot be loaded.
int build_lines_from_section(int surf, const DynArray* u, const DynArray* v, int count, int side,
                             DynArray* lines);
// Rebuilds the binder surface so that it meets the symmetry plane(s)
// flat; the old surface goes only once its successor is stored. 1 (surf
// the new surface) or 0.
int flatten_surf_at_sym_plane(int& surf);
