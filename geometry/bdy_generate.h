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
// The generation pass of region remeshing (the same arguments; the filter
// size is derived from the element size and chains that do not close are
// dropped).
void generate_region_boundary_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                   SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                   int& point_count, int& edge_count, const float& size, int& error);
int count_chain_edges(const SurfBdyEdge* first, int& count);
void remove_last_surf_bdy_chain(SurfBdySegTreeNode*& tree, SurfBdyEdgeEntry* table, SurfBdyEdge* first,
                                int& edge_count, int n);
