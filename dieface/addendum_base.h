// Small services of addendum design: float/double copies, the triangle
// area, appenders of nodes and shells to the model, and the free boundary
// of the shown shell mesh.
#pragma once

void copy_farray_to_darray(const float* in, double* out, int n);
void copy_darray_to_farray(const double* in, float* out, int n);
void copy_farray(const float* in, float* out, int n);
// Area of the triangle of three 3-double points; 0 below 1e-8.
double calc_triangle_area(const double* a, const double* b, const double* c);
// Appends a node (status 1, the next free ID); the new node index, or -1
// when the node table is full.
int append_model_node(const double* p);
// Appends a 3- or 4-node shell of `part` (the current part when below 1);
// the new element count, or -1 when the element table is full.
int append_tria_elem(int n1, int n2, int n3, int part);
int append_quad_elem(int n1, int n2, int n3, int n4, int part);
#include <vector>

// A free side of a shell (used by one element), in its element's order.
struct FreeSide {
  int from, to, elem;
};
// The free sides of the shown shells (3 or 4 nodes, type 4, part above 0
// and shown) walked into loops, each side in its element's order; with
// only_part above 0 the shells of that part alone.
std::vector<std::vector<FreeSide>> shell_free_side_loops(int only_part = 0);
// The free sides of the listed elements (those of 3 or 4 nodes) walked into
// loops in the same way.
std::vector<std::vector<FreeSide>> free_side_loops_of_elems(const std::vector<int>& elems);
// The free boundary of the shown shells (3 or 4 nodes, type 4, part above 0
// and shown): the node numbers of its loops in loop order into buffer (at
// most capacity; a loop that does not fit is left out whole), their count
// and the length of the longest free-boundary segment.
void get_shell_free_bdy_nodes(int* buffer, const int& capacity, int& count, float& longest);

// The knot-span counts plus one of model surface s from its header:
// su = n - p + 2 along u, sv = m - q + 2 along v.
void get_surf_span_counts(const int& s, int& su, int& sv);
