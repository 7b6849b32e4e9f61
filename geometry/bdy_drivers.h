// The boundary meshing driver of the surface mesh drivers: generation,
// topology, the optional check of the edges left without a mate, and node
// placement for a list of surfaces.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_seg_tree.h"

// chain_count / chain_cap, u, v, node / node_cap: the output of node
// placement and the sizes of the caller's arrays (placement never writes
// past them: error 3). surfs and boxes are compacted when surfaces are
// dropped; count follows. cancel 1 when the user cancelled or placement
// failed; error: 0, 1 or 2 (generation), 1 (topology), 3 or -1 (placement).
void mesh_surf_boundaries(int* chain_count, const int& chain_cap, float* u, float* v, int* node,
                          const int& node_cap, int* surfs, ModelBox* boxes, int& count, const ModelBox& all,
                          int* chain_ends, const float& size, const float& minsize, const float& chord,
                          const float& featcos, const float& gap_tol, const double& extra, const int& snap,
                          const int& unused, const int& progress, int& cancel, int& error);
// Node capacity of the boundary-region driver's output arrays.
constexpr int REGION_NODE_CAP = 150000;
// The driver of the boundary-region mesher: region generation, topology,
// the check as above and evenly spaced nodes. The caller's arrays hold
// REGION_NODE_CAP nodes and MAX_BDY_CHAINS chain counts; the tenth argument
// is not read.
void mesh_surf_bdy_regions(int* chain_count, float* u, float* v, int* node, int* surfs, ModelBox* boxes, int& count,
                           const ModelBox& all, int* chain_ends, const int& unused, const float& size,
                           const float& gap_tol, int& cancel, int& error);
// The driver of region remeshing: region generation, topology (status 1
// when the user stopped it), the check when check is 1, and the remeshing
// placement into arrays of chain_cap chain counts and node_cap nodes. status
// 1 for a cancel or a failed edge; error: the pass's code (placement 3 and
// 4: the output is full, the caller may enlarge it and run again).
void remesh_region_boundaries(int* chain_count, const int& chain_cap, float* u, float* v, int* node,
                              const int& node_cap, int* surfs, ModelBox* boxes, int& count, const ModelBox& all,
                              int* chain_ends, const int& unused, const float& size, const float& gap_tol,
                              int& status, int& error, const int& check);
// Draws the edges without a mate and asks whether to go on: 1 yes, 2 no
// (the tolerance dialog follows), 3 cancel; 1 when every edge has a mate.
void check_unmatched_edges(const int& nsurf, const int* chain_ends, SurfBdyEdge** chains,
                           const SurfBdyEdgeEntry* table, int& result);

// The boundary mesh of one surface by itself (no sharing with its
// neighbours): its closed loops of new boundary nodes with their u and v
// (0-based lists, cumulative ends, at most capacity points), the loop count
// and error 1 on failure.
void mesh_one_surf_boundary(const int& s, const float* box, int* ends, float* u, float* v, int* nodes, int& nloop,
                            const float& maxsize, const float& minsize, const float& chord, const float& cosang,
                            const int& capacity, int& error);
