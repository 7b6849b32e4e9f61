// The records of the paving mesh driver that its helpers, the quality
// page, the die-face remesh entries and the paver read: sizing, the picked
// point option, the surface boxes, the boundary lists of the selection and
// the statistics and work records. All 1-based.
#pragma once

#include "model/store.h"

// 1 adaptive sizing with sizemax, smin and CHORDTOL; 0 one uniform size
// (CURMSIZE). Set by the tool mesh dialog (Max. Size 1, Size 0) and the
// part mesh dialog (0).
extern int ADAPTSIZE;
// Largest and smallest element size and chordal deviation of the run.
extern float sizemax, smin, CHORDTOL;
// 1: the user picks the nodes and surface points the boundary must use; 2:
// a silent run (DFESURFMESH); 0 off.
extern int USECONPTS;

// Boxes (xmin, xmax, ymin, ymax, zmin, zmax) of the selected surfaces'
// model-space boundary loops, per selection position, and their union.
constexpr int SFBOX_CAP = 32000;
extern float SFBOX[SFBOX_CAP + 1][6];
extern float SELBOX[6];

// Boundary lists of the selection: node, u and v per entry, loops one after
// the other with their ends in IWORK; per selection position the loops up
// to it minus one, and NELEM before its paving run.
constexpr int BNODE_CAP = 500000;
extern int BNODE[BNODE_CAP + 1];
extern float BNODEU[BNODE_CAP + 1], BNODEV[BNODE_CAP + 1];
extern int SFLOOPCNT[SFBOX_CAP + 1];
extern int SFELEM0[SFBOX_CAP + 1];

// Statistics of the improvement pass (the mesh quality summary's record)
// and the work record of the split and repair passes.
extern int QSTATS[21];
extern float IMPRSTATS[25];

// Real work array, one per node or list entry.
extern float RWORK[NODE_SLOTS + 1];

// Room for one surface's loop points.
constexpr int PAVE_PT_CAP = 3000;
extern float PAVEPTS[PAVE_PT_CAP + 1][3];
