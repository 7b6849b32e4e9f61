// Boundary services the mesh drivers call outside a boundary-meshing run:
// the spike filter of region loops, and the hooks of the surface mesh
// driver.
#pragma once

#include "geometry/bdy_nodes.h"
#include "geometry/bdy_seg_tree.h"

// Capacities of the single-surface boundary: entries and loops of the
// caller's arrays.
constexpr int SINGLE_BDY_ENTRIES = 8000;
constexpr int SINGLE_BDY_LOOPS = 1000;

// Removes from node loops (loop count, cumulative loop ends, node numbers
// with their u and v; the last entry of a loop repeats its first) the nodes
// where a loop turns back within 7 degrees, and loops of two nodes. error 1
// when a loop has fewer than two segments or no loop is left.
void filter_region_loop_spikes(int& nloops, int* ends, int* nodes, float* u, float* v, int& error);
// Called by the surface mesh driver on each return and after a finished
// mesh; they do nothing.
void surf_mesh_exit_hook();
void surf_mesh_done_hook(const int* surfs, const int& count, const int& first_elem, const int* chain_counts);
// The boundary node loops of one surface alone, without mates: per loop its
// cumulative entry count in ends, per entry its node and (u, v) (the last
// entry of a loop repeats its first); the arrays hold SINGLE_BDY_ENTRIES
// entries and SINGLE_BDY_LOOPS loops. error 1 on any failure (nodes made
// stay in the model).
void mesh_single_surf_boundary(const int& surf, const ModelBox& box, int* ends, float* u, float* v, int* nodes,
                               int& nloops, const float& size, const float& minsize, const float& chord,
                               const float& featcos, int& error);
// The nodes of one boundary segment (points first..last of pts, length L):
// the start node (new when closing or start < 0), the refined interior, the
// end node (the start when closing, else end, else new). count, nodes, u,
// v: the segment's nodes in order. error 2 when the node table or the
// records are full.
void mesh_bdy_segment_nodes(const int& surf, SurfNet net, SurfWeights w, BinTable bin, int closing, int first,
                            int last, float L, const float (*pts)[3], const float* pu, const float* pv, int start,
                            int end, const float& size, const float& minsize, const float& chord,
                            const float& featcos, int& count, int* nodes, float* u, float* v, int& error);
