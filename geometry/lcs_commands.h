// The coordinate-system commands of the line and surface kernel: the
// utility of the Utilities menu (create, delete, copy, modify, activate,
// list, show or hide) over the coordinate-system panel, the interactive
// selection of systems and the small services other commands call (pick one
// system, create one, show or hide all). The table itself and its drawing
// are in geometry/lcs_table.h.
//
// The five model arrays are handed on to the point and selection dialogs.
#pragma once

#include "geometry/lcs_table.h"
#include "model/store.h"

// 1 when the global system was chosen in the definition dialog; read by
// the line, mesh and node kernels that work in a chosen system.
extern int LCSGLOBAL;

// Working data of a selection: 1 selects several systems, 2 one; the
// result of the single picks.
extern int LCSPICKMODE;
extern int LCSPICK[LCS_MAX + 1];

// The utility (the Utilities menu's coordinate-system command): the
// command loop on the five model arrays.
void UTILCS();
// The name the Utilities menu handler calls.
inline void COSYSCMD() { UTILCS(); }

// The command loop: the panel's action codes until it is left (code 10).
void LCSCOMMANDS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
// A new system: its ID asked (default the largest ID + 1), its axes from
// GETLCS; it becomes the active one.
void CREATELCS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
// A translated copy of a picked system (or of the global system) at a new
// origin, with the next ID; it becomes the active one.
void COPYLCS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
// Moves the origin of a picked system or turns it about one of its axes
// (screen menu 90009).
void MODIFYLCS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
// Interactive selection in the mode LCSPICKMODE. count in: -1 the global
// system may not be chosen; out: the number chosen, list[1..count] their
// indices (list[1] = 0 with count 1 for the global system). exclude 1: the
// active system cannot be chosen and the global choice is not offered.
void SELECTLCS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count, int* list, const int& exclude);
// One system: result in -1 when the global system is not offered; out its
// index, 0 the global system, -2 nothing picked (unchanged, with message
// 102165, when there are no systems).
void PICKONELCS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& result);

// Picks one system (index in -1: the global one not offered) and reports
// it: below 0 message 102168, 0 message 100685, else message 102170 with
// its ID.
void PICKLCS(int& index);
// Creates one system; id its ID, or -1 when none was created.
void CREATELCSID(int& id);
