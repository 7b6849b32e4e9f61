// The working data of the paving mesher: the front of the current run, the
// new front built during a pass, the row plan of the side being paved, the
// node tables of the run and the sizing switches. All 1-based; a run fills
// one region of one surface.
#pragma once

#include <array>
#include <vector>

#include "model/store.h"

constexpr int PAVE_FRONT_CAP = 2112;  // front entries (2000 nodes and the closing copies)
constexpr int PAVE_LOOP_CAP = 104;    // input loops
constexpr int PAVE_LINE_CAP = 300;    // lines of the front
constexpr int PAVE_CORNER_CAP = 199;  // corners of one line
constexpr int PAVE_ROW_CAP = 2000;    // row points
constexpr int PAVE_NEW_CAP = 10000;   // new nodes of one run
constexpr int PAVE_BDY_CAP = 2000;    // boundary-table entries
constexpr int PAVE_ELS = 11;          // count and up to 10 elements

// The front: node, u, v, node type 0..9, angle cosine, (u, v) and 3-D length
// of the segment to the next entry; per line the position of its closing
// copy and its nesting code; the corners of the line being processed; the
// copies kept for the stall test.
extern int NBDYNODE[PAVE_FRONT_CAP + 1];
extern float FRONTU[PAVE_FRONT_CAP + 1], FRONTV[PAVE_FRONT_CAP + 1];
extern int NTYPE[PAVE_FRONT_CAP + 1];
extern float ANGCOS[PAVE_FRONT_CAP + 1], SEGUV[PAVE_FRONT_CAP + 1], SEGL3D[PAVE_FRONT_CAP + 1];
extern int ltmp[PAVE_LINE_CAP + 1], incl[PAVE_LINE_CAP + 1];
extern int nline;
extern int NNCPT[PAVE_CORNER_CAP + 1];
extern int nnc;
extern int LTMPOLD[PAVE_LINE_CAP + 1], NBDYOLD[PAVE_FRONT_CAP + 1];

// The new front.
extern int NCNOD[PAVE_FRONT_CAP + 1];
extern float NCNODU[PAVE_FRONT_CAP + 1], NCNODV[PAVE_FRONT_CAP + 1];
extern int nbn2;
extern int ltmp2[PAVE_LINE_CAP + 1], incl2[PAVE_LINE_CAP + 1];
extern int nlnew, NOUTER;

// The new lines still waiting to be taken into the front while the front
// is rebuilt from them (node, u, v per entry with each line's closing copy;
// per line its last entry and nesting code, the code -10 once a split or a
// join has taken the line into the front). Lines first..last are still to
// come; own is the index among them of the front's last line, the one being
// checked. No lines wait when first > last. boxes holds the (u, v) box
// of each line (u min, u max, v min, v max, from line 1), filled by the
// first row check that needs them; it starts empty with every new set of
// lines.
struct PendingLines {
  int* node = nullptr;
  float* u = nullptr;
  float* v = nullptr;
  int* end = nullptr;
  int* tag = nullptr;
  int first = 1, last = 0, own = 0;
  std::vector<std::array<float, 4>> boxes = {};
};
extern PendingLines PVPENDING;

// The row plan of the side being paved.
extern float ROWXYZ[PAVE_ROW_CAP + 1][3];
extern float ROWU[PAVE_FRONT_CAP + 1], ROWV[PAVE_FRONT_CAP + 1], ROWLEN[PAVE_FRONT_CAP + 1];
extern int match[PAVE_FRONT_CAP + 1];
extern int newp, nltop, nrtop;

// Node tables of the run: NNODE before the run and before the command; per
// new node (index - NUMN0) its element list and parameters; the boundary
// table with the same per entry.
extern int NUMN0, NBNO1;
extern int NODEELS[PAVE_NEW_CAP + 1][PAVE_ELS];
extern float NEWU[PAVE_NEW_CAP + 1], NEWV[PAVE_NEW_CAP + 1];
extern int NBDYCNT;
extern int BDYELS[PAVE_BDY_CAP + 1][PAVE_ELS];
extern float BDYU[PAVE_BDY_CAP + 1], BDYV[PAVE_BDY_CAP + 1];
extern int BDYNODES[PAVE_BDY_CAP + 1];

// Sizes and switches (ADAPTSIZE, sizemax and smin: mesh/pave_driver_records.h).
extern float SIZE1, SEGMAX, SEGMEAN;
extern int nfillet, nequilateral;
extern int PAVESPLIT;  // copy of ELEMTYPE2D for the run
extern int PAVEDEBUG;  // trace switch; nothing sets it
// Per model node: 1 boundary node of the region being paved, -1 dropped.
extern int NDMARK[NODE_SLOTS + 1];
