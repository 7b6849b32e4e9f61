// Switches and small routines of the surface mesh drivers that the
// boundary topology reads.
#pragma once

// From the surface's NURBS form code: 2, 4, 12, 14 closed in u; 3, 4, 13,
// 14 closed in v; both 0 outside 1..NSURF.
void get_surf_closed_flags(const int& s, int& closed_u, int& closed_v);

#include "model/store.h"

// 1 for a planar surface; filled by the mesh drivers for the surfaces they
// hand to boundary meshing (1-based).
extern int SURFPLANAR[SURF_SLOTS + 1];
// 1: sizing values per surface; 1: new boundary nodes join the shown shell
// mesh; 1: circular holes get fixed node counts in region remeshing; 1: the
// boundary drivers show the edges left without a mate and ask.
extern int SURFSIZEMODE, JOINMESH, HOLECIRCLES, BDYCHECKMODE;
