// The generation pass of boundary meshing: the listed surfaces turned into
// chains of boundary edges entered in the edge table and the segment tree.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_seg_tree.h"

// error 0 success, 1 failure, 2 no memory for the work arrays. Surfaces
// that yield nothing are dropped from surfs and boxes (count lowered).
void generate_surf_boundary_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                 SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                 int& point_count, int& edge_count, const float& size, int& error);
// The generation pass of region remeshing (the same arguments): the filter
// size derived from the element size, short last pieces closing their loop,
// chains that do not close dropped; error 2 also at 8000 chains or when the
// segment fetch leaves no surface.
void generate_region_boundary_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                   SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                   int& point_count, int& edge_count, const float& size, int& error);
// The pass of the boundary-region mesher: as region remeshing, with fixed
// work arrays of 4000 points and 500 segments.
void generate_surf_bdy_region_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                   SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                   int& point_count, int& edge_count, const float& size, int& error);
// Moves the edge in the tree to the box that also holds d's point, appends
// d as its last point and adds length to its length.
void extend_surf_bdy_edge(SurfBdySegTreeNode*& tree, SurfBdyEdge* e, PointData* d, const float& length);
int count_chain_edges(const SurfBdyEdge* first, int& count);
void remove_last_surf_bdy_chain(SurfBdySegTreeNode*& tree, SurfBdyEdgeEntry* table, SurfBdyEdge* first,
                                int& edge_count, int n);
