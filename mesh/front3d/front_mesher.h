// The 3-D advancing-front surface mesher: fills one region of the current
// surface with triangles from its boundary nodes (the entry point,
// mesh_surf_via_3d_front, is declared in mesh/front3d_services.h), and the
// pieces of its set-up that other tests reach on their own.
#pragma once

#include "mesh/front3d/front_crossing.h"

// The frame of the front segment n1 -> n2 with the element behind it
// (may be null); status 1 when a node is missing.
void get_front_seg_frame(const FrontSurfData& sd, ElemNode* n1, ElemNode* n2, const SurfElem* behind,
                         FrontSegFrame& f, int& status);
// Gives every boundary point on the collapsed side (1..4) the free
// parameter of the neighbour that leaves the side more; pole: the model
// node on the side, -1 when none.
void snap_pole_side_params(const int* nodes, int nloop, const int* ends, float* u, float* v, int side, int& pole);
// The largest number of front steps of one run: every step makes one
// triangle, and a region of ELEM_NODE_ROWS nodes has fewer triangles.
constexpr int FRONT_STEP_CAP = 4 * ELEM_NODE_ROWS;
