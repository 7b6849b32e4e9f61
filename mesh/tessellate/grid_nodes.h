// Model nodes of the tessellation grid: at the points where a trim loop
// crosses a cell side, and at the grid points inside the trimmed region
// (between pairs of crossings of the loops with a v grid line). node[i][j]
// is the grid node table; the current surface is the one meshed.
#pragma once

#include "geometry/nurbs_eval.h"

// The model node of a chain point E on the cell (i, j) with position code
// `code`, on the loop segment P-Q (nodes np, nq). mode 0: E is Q itself.
// mode 1: a crossing: a new node at E's surface point, or on a corner the
// corner's grid node (made when the corner has none); inside a segment
// between two model nodes the point is placed on their 3-D chord and
// projected onto the surface, and taken as P or Q when it falls on an
// end. -1 when the node store is full.
void create_crossing_node(const int& surface, SurfNet net, SurfWeights w, BinTable bin, int** node, const int& mode,
                          const int& code, const int& i, const int& j, const int& np, const int& nq, const float* P,
                          const float* Q, const float* E, int& result);

// A model node at grid point (U[i], V[j]) into the table; err 1 when the
// node store is full.
void make_grid_point_node(const int& surface, SurfNet net, SurfWeights w, const float* U, const float* V,
                          const int& i, const int& j, int** node, int& err);

// The crossings of the loops (bu, bv, loop ends exclusive) with the line
// v = c over umin..umax, sorted, with close pairs (1e-4) dropped: the
// recount of a line whose registered crossings came out odd. At most cap
// values; err 1 with "generate_interior ...: itsects exceed lim 2.\n" when
// more arise.
void recount_line_crossings(const float* bu, const float* bv, const float& umin, const float& umax, const float& c,
                            const int* loop_end, const int& nloops, float* x, int& n, int cap, int& err);

// The grid points of line j lying between crossing pairs (x ascending, n
// values, an even count) get nodes when they have none. A grid value
// within 1e-5 below a crossing counts as beyond it. err 1 when the node
// store is full.
void fill_line_interior_nodes(const int& surface, SurfNet net, SurfWeights w, const float* U, const float* V,
                              const int& nu, const int& j, const float* x, const int& n, int** node, int& err);
