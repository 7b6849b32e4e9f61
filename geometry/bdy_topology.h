// The topology pass: each boundary edge of the listed surfaces paired with
// its mate on the neighbouring surface, edges split where one lies against
// several, mates adjusted and made mutual, seams paired, vertices set.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_seg_tree.h"

// error 0 success, 1 failure, -1 aborted by the user.
void build_topological_structures(const int& nsurf, const int* surfs, const int* chain_ends, const ModelBox& box,
                                  SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                  int& point_count, int& edge_count, double tol, const int& progress, int& error);
// The twin for region remeshing: error 1 on failure or an abort after the
// last surface, status 1 for an abort after a surface.
void generate_topological_structures(const int& nsurf, const int* surfs, const int* chain_ends, const ModelBox& box,
                                     SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                     int& point_count, int& edge_count, double tol, int& error, int& status);
void adjust_mates(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                  SurfBdyEdgeEntry* table, int& point_count, int& edge_count, double tol);
