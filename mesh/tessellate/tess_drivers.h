// The drivers of the grid tessellation: a trimmed surface tessellated
// along its discretised trim loops, an untrimmed one over its whole
// parameter range. Both append model nodes and shell elements (type 4) and
// release everything they built, also on failure, so a caller may retry.
#pragma once

#include <cstddef>

struct PtreeNode;
struct AvlTreeNode;

// The size of the last grid either driver built: its lines a way and the
// bytes of its tables (lines, node table and, for a trimmed surface, the
// crossing and cell tables and the polygon buffer; the point tree and the
// cells' chains are not counted). All 0 when the grid could not be built.
struct TessGridUse {
  int nu = 0, nv = 0;
  std::size_t table_bytes = 0;
};
TessGridUse last_tess_grid_use();

// The discretised loops of the current surface: loop k holds the points
// from loop_end[k-1] (0 for the first) to loop_end[k] - 1; the arrays are
// rewritten in place (a pole point doubled) and must have room for 2000
// points. flag_a stays 0; flag_fatal 1: surface data or grid unusable,
// nothing meshed; flag_fail 1: the tessellation failed part-way (also
// when a pole's doubled loops would not fit), 2: a cut cell held crossing
// chains (a finer boundary may help).
void tessellate_trimmed_surf(const int& surface, const int& part, int* bnode, const int& nloops, int* loop_end,
                             float* bu, float* bv, const float& tolerance, const float& max_size,
                             const float& min_size, int& flag_a, int& flag_fatal, int& flag_fail);

// The whole parameter range of the current surface as a grid of
// quadrilaterals, triangles along collapsed sides and at merged corners.
// flag_fail 1 on failure, 2 when the node store filled; flag_a and flag_c
// stay 0. With want_boundary 1 the border's node numbers go into boundary
// (at most 4000; boundary_ok 0 and count 0 when they would not fit).
void tessellate_untrimmed_surf(const int& surface, const int& part, const float& tolerance, const float& max_size,
                               const float& min_size, int& flag_a, int& flag_fail, int& flag_c,
                               const int& want_boundary, int* boundary, int& boundary_ok, int& boundary_count);

// Model nodes for the points of the point tree, placed in the grid node
// table by their line indices; err 1 when a point is on no line or the
// node store is full (the rest of the walk goes on).
void fill_grid_node_table(const PtreeNode* ptree, const AvlTreeNode* utree, const AvlTreeNode* vtree, int** table,
                          int& err);
