// Access layer on the node and element tables for the code outside the
// kernel: counters, coordinates, node lists, element codes, appending and
// deleting, and per-element geometry. Node and element numbers are store
// indices unless a name says ID; coordinates are three floats.
#pragma once

struct DynArray;

// Counters.
int get_node_count();
void set_node_count(int n);  // 0..1,000,000, else unchanged
int get_max_node_id();
void set_max_node_id(int id);
int get_elem_count();
int set_elem_count(int n);  // 0..1,000,000, else unchanged; returns NELEM
int get_max_elem_id();
void set_max_elem_id(int id);
void drop_last_nodes(int n);
int get_show_elems();

// Nodes.
int get_node_xyz(int a, float* xyz);        // -1 for a outside the table, else 0
int set_node_xyz(int a, const float* xyz);  // -1 for a outside the table, else 0
// Appends a node (ID MAXNID + 1, status 1): the new index, or -1 after
// message 100333 when the table is full (it holds at most NODECAP - 1), or
// after message 109005 when the new ID is too large for NODEID's packing
// (ID x 100 + status in an int32: IDs up to NODE_ID_LIMIT).
int add_node(const float* xyz);
constexpr int NODE_ID_LIMIT = 21474835;

// Elements (a is an element index; in range means 1 <= a <= NELEM).
int get_elem_id(int a);
int get_elem_type(int a);
int get_elem_part(int a);
int get_elem_part_raw(int a);
int get_elem_node_count(int a);
int get_elem_nodes(int a, int& count, int* nodes);
int set_elem_nodes(int a, const int* nodes);
int get_elem_node_xyz(int a, int n, float* out);
int get_elem_surf(int a);
void set_elem_surf(int a, int value);
int get_elem_mark(int a);
void set_elem_mark(int a, int value);
float get_elem_thickness(int a);
// Stores a shell's thickness (word 9, thickness x 1e8 as an int32): 1, or
// -1 for an element that is not a shell, and -1 after message 109006 for a
// thickness that is negative or does not fit (above 21.47).
int set_elem_thickness(int a, float thickness);
int get_elem_centroid_n(int a, int n, float* out);
int get_elem_centroid(int a, float* out);  // 0 for an element without nodes
int get_elem_corner_xyz(int a, float* out);
int get_elem_normal(int a, float* out);
int find_elem_by_id(int id);
int count_part_elems(int p);
int count_distinct_nodes(int n, const int* list);
int find_elems_with_node(int node, DynArray* out);
int filter_elems_with_node(DynArray* out, int node, const DynArray* in);
int collect_elem_surfs(const DynArray* list, DynArray* out);
void list_elems_of_role(int role, DynArray* out);
int mark_elem(int a);
void list_marked_elems(DynArray* out);
// Appends an element of n nodes (1 mass, 2 beam, 3-4 shell, 6 or 8 solid)
// in part `part`: the new index, or -1 after message 101924 when the table
// is full; -1 without a change for any other node count.
int add_elem(int part, int n, const int* nodes);
int add_elem_like(int part, int source, int n, const int* nodes);
void set_elem_part(int a, int part);
void set_elems_part(const DynArray* list, int part);
int delete_elem(int a);
void mark_elem_deleted(int a);
void delete_elem_list(const DynArray* list, int compact);
void compact_elems();
// Compacts lines (COMPACTLINES), elements (COMPACTEL) and surfaces
// (COMPACTSURFS), in this order.
void compact_model();
void query_stub1(int entity, int& count, int*& list);
void query_stub2(int entity, int& count, int*& list);
void query_stub3(int entity, int& count, int*& list);
