// The triangle meshers of one surface that the free-form mesh driver
// calls, defined in standins_freeform.cpp until the advancing-front and
// planar meshers are built. Loops of model nodes with their u and v
// (cumulative ends from 0), each repeating its first point as its last;
// seglen the 3-D segment lengths with cumulative ends lends. elem_status
// 1 when the element table is full, node_status 2 when the node table is
// full, fail 1 when the surface was not meshed.
#pragma once

void mesh_free_form_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                         float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                         const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                         int& node_status, int& fail);
void mesh_surfs_via_dom_trian(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                              float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                              const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                              int& node_status, int& fail);
void mesh_planar_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends, float* bu,
                      float* bv, const float& maxsize, const float& minsize, int& elem_status, int& node_status);
