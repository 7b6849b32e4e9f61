// Merging the model nodes of the tessellation grid where the surface
// collapses (a pole side) or closes on itself (a seam), and the boundary
// points on a pole. node[i][j] is the grid node table (nu rows of nv);
// sides: 1 v = vmin (j = 0), 2 u = umin (i = 0), 3 v = vmax (j = nv-1),
// 4 u = umax (i = nu-1) of the working range of CURSURF.
#pragma once

// The node of the first boundary point lying on the side within 1e-4;
// -1 when none (or side <= 0). Loops as in the tessellation: loop k holds
// the points from the end of loop k-1 up to loop_end[k] - 1.
void find_collapsed_side_node(const int* bnode, const int& nloops, const int* loop_end, const float* bu,
                              const float* bv, const int& side, int& node_out);
// Every boundary point carrying the pole node is written twice, the copies
// taking the parameter along the side of the point before and after it,
// so that the loop runs along the pole. The rebuilt loops replace the
// input (capacity points); status 1, the input unchanged, when they would
// pass 2000 points, 100 loops or the capacity.
void split_collapsed_side_points(int* bnode, const int& nloops, int* loop_end, float* bu, float* bv, const int& side,
                                 const int& pole, const int& capacity, int& status);
// With on nonzero, every node of the side takes the side's first node.
void merge_collapsed_side_nodes(int** node, const int& nu, const int& nv, const int& on, const int& side);
// The squared merge distance from the two side lengths.
void compute_merge_tolerance(const float& lu, const float& lv, float& tol2);
// Along the four outer grid lines each node within tol2 (squared 3-D
// distance) of its predecessor takes the predecessor's node, and across a
// seam each node of the last column (row) within tol2 of its partner in
// the first takes the partner's node. The trimmed form merges only
// entries that both hold nodes.
void merge_trimmed_boundary_grid_nodes(int** node, const int& nu, const int& nv, const float& tol2);
void merge_boundary_grid_nodes(int** node, const int& nu, const int& nv, const float& tol2);
