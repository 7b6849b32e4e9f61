// Boxes of a set of model surfaces sorted by their smallest x, the drivers
// that run the boundary steps of the surface topology on such a set, and
// two small sorting routines of the mesh repair.
#pragma once

#include "geometry/bdy_nodes.h"
#include "geometry/bdy_topology.h"

// What the set drivers hand to the boundary topology: the chain ends of
// each listed surface (out, one int per surface), the node placement's
// output arrays with their capacities, and the minimum element size and
// chordal deviation of node placement.
struct BdySetOutput {
  int* chain_ends;
  BdyNodeOutput nodes;
  float minsize;
  float chord;
};

// Box of each surface (xmin, xmax, ymin, ymax, zmin, zmax over its
// model-space boundary loops; empty (1e6, -1e6, ...) without points) and of
// the set; the list and the boxes are then sorted by xmin.
void calc_surf_boxes(int* surfs, int count, float* boxes, float* set_box);
// Sorts positions first..last of the boxes by field `key` (0..5), moving
// the list entries with them.
void sort_boxes(float* boxes, int* surfs, int first, int last, int key);
// Partition step of sort_boxes over positions below+1..last with the pivot
// box; the pivot's final position.
int partition_boxes(float* boxes, int* surfs, int below, int last, const float* pivot, int key);
// Boxes, then build_surf_set_boundaries with 15.0 (the element size) and
// cos 35 degrees (the feature angle). size is the gap tolerance of the mate
// search and of node placement.
void mesh_surf_set_boundaries(int count, int* surfs, BdySetOutput* out, double size, int& error);
// The boundary steps in order: edges, topology, node placement; the edge
// records are freed in every case. error: the code of the pass that failed
// (generation 1 or 2, topology 1 or -1, placement 1, 2, 3 or -1), 1 without
// an output.
void build_surf_set_boundaries(int count, const int* surfs, const float* boxes, const float* set_box,
                               BdySetOutput* out, double size, const double& angle, const double& cosine,
                               int& error);
// Boxes, the region-boundary check and the topology: the result count, or
// 0 (the edge records then freed). The records that stay are released by
// free_surf_set_boundaries.
int check_surf_set_boundaries(int count, int* surfs, BdySetOutput* out, double size, int& error, int& result);
// Frees the boundary records a successful check left.
void free_surf_set_boundaries();
// Sorts keys[first..last] ascending, moving ids with them.
void sort_keys_with_ids(int* ids, double* keys, int first, int last);
// From PWORK's triples: the sorted distinct values of their first two
// entries and of their third (malloc'd). 0, or -1 with counts 0 when the
// table is empty or memory runs out.
int list_work_triples(int** pairs, int* npairs, int** thirds, int* nthirds);
int compare_ints(const void* a, const void* b);
