// Whether a candidate triangle (N1, N2, X) on the front segment N1->N2
// would cut or cover the front: its edges are tested against the nearby
// front segments, in the parameter plane and, where the surface allows,
// on a local plane at the segment. 1 rejects the candidate.
#pragma once

#include "geometry/nurbs_eval.h"
#include "mesh/afront_heap.h"
#include "mesh/afront_samples.h"

// A, M, B: N1's point, the midpoint, N2's point. sing_*: the collapsed
// side switch, side and pole node; fold 1 when the surface folds between
// X and the segment. ugrid/vgrid: the sorted grid lines.
int check_intersection_with_front_pt(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                     const hep_front& h, FrontSegmentTreeNode* root,
                                     const FrontNode* n1, const FrontNode* n2, const float* a,
                                     const float* m, const float* b, const DataPoint* x,
                                     int sing_switch, int sing_side, int sing_node, int fold,
                                     const float* ugrid, const float* vgrid, int nu, int nv);
int check_intersection_with_front_node(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                       const hep_front& h, FrontSegmentTreeNode* root,
                                       const FrontNode* n1, const FrontNode* n2, const float* a,
                                       const float* m, const float* b, const FrontNode* x,
                                       int sing_switch, int sing_side, int sing_node, int fold,
                                       const float* ugrid, const float* vgrid, int nu, int nv);
// box = {u_lo, u_hi, v_lo, v_hi}: the grid intervals covering the box
// grown by 1e-4; flag 1 (box untouched) when a grid has fewer than 2 lines.
void get_grid_box(const float* ugrid, const float* vgrid, int nu, int nv, double umin,
                  double umax, double vmin, double vmax, float* box, int& flag);
