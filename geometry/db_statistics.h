// Database Statistics: how full the model store is and how many elements
// of each class the model holds, counted and shown in the statistics
// dialog (show_db_statistics, base/questions.h).
#pragma once

#include "model/store.h"

// Five count arrays of 20 words each (only the first words used):
//   sizes:   NLINE, NLPT, NSURF, loop points, loop entries, control points,
//            surface reals, surface integers (used words of the pools)
//   model:   NNODE, MAXNID, elements counted, MAXEID, NMAT, NPROP, NPART,
//            MAXPID, NLCS
//   classes: shells, solids, beams, nodal rigid bodies, spotwelds, springs,
//            masses, thick shells
//   shells:  quadrilaterals, triangles
//   solids:  8-node, 6-node, other
// and two single counts: initial-velocity sets (0 without initial
// velocities) and draw beads that carry their data record.
constexpr int DBSTAT_WORDS = 20;
struct DbStatistics {
  int sizes[DBSTAT_WORDS];
  int model[DBSTAT_WORDS];
  int classes[DBSTAT_WORDS];
  int shells[DBSTAT_WORDS];
  int solids[DBSTAT_WORDS];
  int velocity_sets;
  int draw_beads;
};

// Counts the model as it stands (the element records 1..NELEM with a
// non-zero ID; continuation records of nodal rigid bodies, masses and the
// types 16 and 33 are not counted again).
void count_db_statistics(DbStatistics& s);
// Compacts the line table (permanently, so that deleted lines are not
// counted), counts and shows the statistics dialog.
void DBSTATS(int* linepk, float (*linexyz)[3], const int (*elemrec)[ELEMREC_WORDS], int* lineid);
// The command entry: DBSTATS on the model arrays.
void DBSTATSCMD();
// The name the Utilities menu handler calls.
inline void DBSTATCMD() { DBSTATSCMD(); }
