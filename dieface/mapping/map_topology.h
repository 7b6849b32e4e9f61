// The boundary topology of a surface mapping run: the boundaries of the
// selected surfaces meshed together into model nodes shared along common
// edges, turned into vertices (one per boundary node) and closed loops
// (one per boundary loop of a surface); and the splitting of closed chains
// into open pieces.
#pragma once

#include "geometry/geometry_base.h"

// Fills vertices (DYN_PTR of MapVertex) and loops (DYN_PTR of MapLoop) from
// the surfaces surfs[0..count-1]; 0. Nothing happens without surfaces or
// loop list; nothing is built when the work buffer cannot be had or the
// boundary meshing fails. The boundary nodes stay in the model.
int build_map_topology(const int* surfs, int count, DynArray* verts, DynArray* loops);

// Cuts every closed chain present at the call (DYN_PTR of MapChain) into
// open pieces by its entry count: 4 and 5 entries into two-entry pieces,
// 6 to 12 at its corners or else into two halves, more at its corners or
// else into four quarters. The chain keeps the first piece; the others are
// appended.
void split_closed_chains(const DynArray* verts, DynArray* chains);

// Cuts a closed chain at its vertices whose angle (between the directions
// to the neighbours) is below 100 degrees: rotated to start at the first
// corner, the chain keeps the first piece, the others are appended, the
// closed flag is cleared. 0 when it cut, -1 with fewer than two corners.
int split_chain_at_corners(const DynArray* verts, DynArray* chains, int chain);
