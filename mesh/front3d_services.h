// Routines of the 3-D front mesher that the free-form mesher's services
// and the triangle mesh driver call, under the names they use
// (mesh/front3d/surf_boxes.cpp and mesh/front3d/front_mesher.cpp).
#pragma once

#include "geometry/nurbs_eval.h"

void find_collapsed_side(float a, float b, const float* lengths, const float* second, int& flag, int& side);
void find_pole_node(const int* nodes, int nloop, const int* ends, const float* bu, const float* bv, int side,
                    int& node);
void control_net_box(SurfNet net, float* box);
void set_up_minmax_box_for_nurbs_surf(int s, SurfNet net, SurfWeights w, float h, float* box, int& error);

// The 3-D advancing-front mesher of the current surface s inside its
// closed loops (0-based lists, cumulative ends) with the filtered segment
// lengths and one triangle size (mesh/front3d/front_mesher.cpp). error 1:
// the run failed; fallback 1: the region was not meshed and goes to the
// domain triangulation; third is only cleared.
void mesh_surf_via_3d_front(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                            float* bu, float* bv, const float* seglen, const int* lends, const float& size,
                            int& error, int& third, int& fallback);
