// The march of the trim loops through the tessellation grid and the
// nodes of the grid points inside the trimmed region. node[i][j] is the
// grid node table (nu rows of nv), cross[j] the crossings of the v grid
// line j, cells[i][j] the cell table (nu-1 rows of nv-1); see
// tess_records.h.
#pragma once

#include "geometry/nurbs_eval.h"

struct PtreeNode;
struct GridLineCrossings;
struct TessCell;

// Walks the loop of the boundary points first..last (its last point is
// made to repeat its first) cell by cell: every cell it passes holds the
// loop's piece inside as a chain, every crossing of a cell side gets a
// model node, grid points the loop runs along or starts beside are marked
// 0, and every crossing with a v grid line is registered on that line.
// err 1 on failure (the records made so far stay in the tables).
void create_its_node_chain(const int& surface, SurfNet net, SurfWeights w, BinTable bin, const PtreeNode* ptree,
                           int first, int last, int* bnode, float* bu, float* bv, const float* U, const float* V,
                           const int& nu, const int& nv, int** node, GridLineCrossings* cross, TessCell** cells,
                           int& err);

// Nodes for the grid points marked beside a loop and, line by line, for
// those lying between pairs of crossings (an odd count is recounted from
// the loops: loop k ends before loop_end[k]). err 1 on failure.
void generate_interior_grid_nodes(const int& surface, SurfNet net, SurfWeights w, const PtreeNode* ptree,
                                  const float* U, const float* V, const int& nu, const int& nv, int** node,
                                  GridLineCrossings* cross, const int& nloops, const int* loop_end, const float* bu,
                                  const float* bv, int& err);
