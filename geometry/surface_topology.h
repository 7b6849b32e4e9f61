// Services of the surface boundary topology that the surface-set drivers
// call: boundary edges of a set of surfaces, their topology and meshing,
// the region-boundary check, and the release of what they built. Stand-ins
// in standins_surface_topology.cpp until that subsystem is built.
#pragma once

#include "geometry/bdy_seg_tree.h"

// One boundary edge record (24 bytes).
struct BdyEdgeRec {
  int words[6];
};
struct BdyTree;

// The caller's output arrays and settings, passed through unchanged.
struct BdySetOutput;

void generate_surf_boundary_data(int count, const int* surfs, const float* boxes, const float* set_box,
                                 BdyEdgeRec** edge_ptrs, BdyEdgeRec* edges, BdyTree** tree, BdySetOutput* out,
                                 int& error);
void build_bdy_topology(BdyEdgeRec** edge_ptrs, BdyEdgeRec* edges, BdyTree* tree, double size, BdySetOutput* out,
                        int& error);
void mesh_bdy_edges(BdyEdgeRec** edge_ptrs, BdyEdgeRec* edges, const double& angle, const double& cosine,
                    double size, double tol, int flag, BdySetOutput* out, int& error);
void generate_bdy_topology(BdyEdgeRec** edge_ptrs, BdyEdgeRec* edges, double size, BdySetOutput* out, int& error,
                           int& status);
void detect_region_bdy_errors(int count, const int* surfs, const float* boxes, const float* set_box,
                              BdyEdgeRec** edge_ptrs, BdyEdgeRec* edges, BdySetOutput* out, int& error);
void free_bdy_tree(BdyTree** tree);
void free_bdy_edges(int count, const int* surfs);

// The boundary mesh of one surface by itself (no sharing with its
// neighbours): its closed loops of new boundary nodes with their u and v
// (0-based lists, cumulative ends, at most capacity points), the loop count
// and error 1 on failure.
void mesh_one_surf_boundary(const int& s, const float* box, int* ends, float* u, float* v, int* nodes, int& nloop,
                            const float& maxsize, const float& minsize, const float& chord, const float& cosang,
                            const int& capacity, int& error);

// The common boundary mesh of the listed surfaces with one element size,
// as mesh_surf_boundaries takes and returns it.
void mesh_surf_boundaries2(int* chain_count, const int& chain_cap, float* u, float* v, int* node, const int& node_cap,
                           int* surfs, ModelBox* boxes, int& count, const ModelBox& all, int* chain_ends,
                           const int& one, const float& size, const float& gap_tol, int& stop, int& error);
