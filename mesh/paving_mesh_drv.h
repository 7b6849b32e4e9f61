// The paving mesh driver: gives the selected surfaces common boundary
// nodes, fills each with the paving driver PAVEREGION, smooths the new
// nodes and offers the mesh for acceptance; and its entries, which make the
// mesh and the accept turn in a row.
#pragma once

#include "model/store.h"

// n surfaces of SELSURF (set to 0 by the accept turn); size1 the element
// size (uniform), or with ADAPTSIZE 1 size1, size2, size3 the largest and
// smallest size and the chordal deviation; part choice 1 puts each
// surface's elements into its own part, else into CURPART. action: 4
// accept, 5 reject, else a mesh turn (3 comes back with a mesh waiting, 1
// when nothing was meshed or the run was refused). An action above 10 marks
// a call from an entry: reduced by 10, no quality page, no element drawing
// and no summary.
void PAVEMESHDRV(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS],
                 int& n, const float& size1, const float& size2, const float& size3, const int& part_choice,
                 int& action);

// Die-face surface generation: meshes surface s silently onto the nodes
// that already lie on its boundary (USECONPTS 2 for the two turns). The
// surface is marked meshed only when it got elements.
void DFESURFMESH(const int& s);
// Meshes every surface of the part "C_BINDER": with the size given, or
// with a size from the view box.
void BINDERMESH(const float& size);
void BINDERMESHAUTO();
// The size BINDERMESHAUTO takes from the view box (xmin, xmax, ymin, ymax)
// and the margin: sqrt(|(dx + 2m)(dy + 2m)| / 6000), at least 4.
float binder_auto_size(const float* box, float margin);
