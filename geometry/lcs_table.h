// The table of local coordinate systems: at most 500 systems, 1-based, each
// stored as three points in the order of the NASTRAN CORD2R card: origin, a
// point on the local Z axis and a point in the local X-Z plane (the utility
// writes both at distance 100 along unit axes). At most one system is
// active (ACTLCS, 0 the global system); LCSTOLOC and LCSTOGLB
// (edit/local_frames.h) are its global-to-local and local-to-global
// matrices.
//
// The words live in the rows the database file stores (model/db_tables.h);
// the names here are views of them:
//   LCSWORD[0] = LCSMAXID, LCSWORD[1] = ACTLCS, LCSROW0 = LCSSHOW,
//   LCSROWI rows ID, colour, kind; LCSROWV rows origin, Z point, X point;
//   NODLCS = NODELCS (per node the index of its system, 0 none).
#pragma once

#include "edit/local_frames.h"
#include "model/db_tables.h"
#include "model/set_records.h"

inline int& LCSMAXID = LCSWORD[0];  // largest ID handed out (deletion never lowers it)
inline int& LCSSHOW = LCSROW0;      // 1 drawn with the nodes; negative hidden
inline auto& LCSID = LCSROWI[0];    // user ID of system i, positive and unique
inline auto& LCSCOL = LCSROWI[1];   // colour index of slot i
inline auto& LCSKIND = LCSROWI[2];  // kind 0, 1, 2 (rectangular, cylindrical, spherical)
inline auto& LCSORG = LCSROWV[0];
inline auto& LCSZPT = LCSROWV[1];
inline auto& LCSXPT = LCSROWV[2];
inline auto& NODELCS = NODLCS;
inline float (&LCSMAT)[16] = LCSTOLOC;
inline float (&LCSINV)[16] = LCSTOGLB;

// Length of the triad arrows in pixels (graphics/standard_views.h).
extern float LCSSIZE;

// The 4-character name of a kind ("RECT", "CYL ", "SPHR"; "    " else).
const char* LCSKINDNAME(int kind);

// The table as the model reset leaves it: no systems, the global system
// active, the systems shown at 56 pixels, every slot coloured from the
// part colour cycle (colours: 500 indices) and every node reference 0.
void reset_lcs_table(const int* colours);

// Rebuilds LCSMAT and LCSINV for ACTLCS; nothing while ACTLCS is below 1
// (the matrices keep their values). The stored axes are normalised first
// (Z made a unit vector, X made perpendicular to Z), so that systems read
// from decks whose points are not at 100 convert right.
void SETLCSMATRIX();

// Draws system n as an axis triad at `origin` (callers pass LCSORG[n]);
// nothing when n is 0. Modes below 10 draw into the node structure 2000,
// modes 10 and above into the structure already open with mode - 10.
// Mode colours: 1, 5: 15; 3, 4: 0; 6: 14; 0, 2: the slot colour. Modes 0,
// 4 and 5 add the label "C-" and the ID.
void DRAWLCS(const float* origin, const int& n, const int& mode);

// The system with a positive ID whose origin lies nearest to the
// view-plane position (x, y) (within 100000; among equal distances the
// later one). index 0 with the bell and message 102172 when none.
void NEARESTLCS(const float& x, const float& y, int& index);

// LCSSHOW = flag, the nodes redrawn and the view repainted: only the
// value 1 shows the systems.
void SETLCSSHOW(const int& flag);

// Removes the systems whose ID is 0, from the last one down: later systems
// move down one slot, colours travel with their systems (the removed
// colours end in the freed slots), ACTLCS follows its system, and the node
// references are renumbered (those to removed systems become 0).
void compact_lcs_table();

// Appends a system with origin o, unit axes x and z (the points stored at
// 100 along them), kind and ID; the caller checks the capacity. Its index.
int append_lcs(int id, int kind, const float* o, const float* x, const float* z);
