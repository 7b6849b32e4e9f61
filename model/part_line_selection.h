// Interactive part-set and line selection: kernel loops of the same design
// as the node selection (model/selection.h). SELPARTS builds or edits the
// model's part set (NPARTSEL, PARTSELFLAG, PARTSELORD); SELLINES returns
// the chosen lines in the order chosen.
#pragma once

#include "model/store.h"

// The part set, read by the callers after SELPARTS (1-based by part index).
extern int NPARTSEL;
extern int PARTSELFLAG[PART_SLOTS + 1];  // 1 when part i is in the set
extern int PARTSELORD[PART_SLOTS + 1];   // entries 1..NPARTSEL: the order added
extern int PARTSELUNDO[PART_SLOTS + 1];  // parts removed by reject steps
extern int NPARTSELUNDO;                 // entries of PARTSELUNDO
// Part highlight option: while a caller has it at 1, SELPARTS keeps the
// highlight structure open for the whole call.
extern int PARTSELHL;

// mode 0: one part (part = its index, 0 or less for none); mode 1: a new
// set; mode 2: edit the set (Cancel restores it). After modes 1 and 2 part
// holds the last part added (0 when none).
void SELPARTS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& part,
              const int& mode);
// SELPARTS on the model arrays in mode 1.
void SELPARTSDB();

// The chosen lines (store indices, in the order chosen); Cancel gives count
// 0. IDRAW 2 asks for a single pick. The list must hold NLINE entries.
void SELLINES(const int* linepk, const float (*linexyz)[3], const int* nodeid,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count,
              int* list);
void SELLINESDB(int& count, int* list);
