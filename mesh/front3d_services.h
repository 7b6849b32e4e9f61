// Routines of the 3-D front mesher and the trimmed-surface tessellation
// that the paver services call; defined in standins_front3d.cpp until that
// mesher is built.
#pragma once

#include "geometry/nurbs_eval.h"

void find_collapsed_side(float a, float b, const float* lengths, const float* second, int& flag, int& side);
void find_pole_node(const int* nodes, int nloop, const int* ends, const float* bu, const float* bv, int side,
                    int& node);
void control_net_box(SurfNet net, float* box);
void set_up_minmax_box_for_nurbs_surf(int s, SurfNet net, SurfWeights w, float h, float* box, int& error);
