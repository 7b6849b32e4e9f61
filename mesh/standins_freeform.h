// The planar mesher of one surface that the mesh drivers call, defined in
// standins_freeform.cpp until it is built (the free-form meshers are in
// mesh/afront_mesher.h). Loops of model nodes with their u and v
// (cumulative ends from 0), each repeating its first point as its last.
// elem_status 1 when the element table is full, node_status 2 when the
// node table is full.
#pragma once

#include "mesh/afront_mesher.h"

void mesh_planar_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends, float* bu,
                      float* bv, const float& maxsize, const float& minsize, int& elem_status, int& node_status);
