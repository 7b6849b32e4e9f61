// Element compaction (closing the gaps that deleted elements leave and
// renumbering every element reference kept outside the table), the two
// large work areas of the kernel, and the surface store capacities.
#pragma once

#include "model/model_files.h"
#include "model/store.h"

// Vector sets of the vector-set file (.lod): per set its entry count and
// two further words of the operations that own the sets.
constexpr int VSET_SLOTS = 1000;
extern int NVSET;
extern int VSETTAB[VSET_SLOTS + 1][3];  // [s][0] entry count, [1] and [2] owner words

// Element sets of the element-set file (.est): per set a renumber word
// (members are renumbered by the compaction when it is positive).
constexpr int ESET_SLOTS = 1000;
extern int NESET;
extern int ESETRENUM[ESET_SLOTS + 1];

// Grouped signed element lists: entries +-(element index * 10 + d), group
// after group; the groups 1..NELGROUP are shared by both lists.
constexpr int GROUP_SLOTS = 1000;
constexpr int GLIST_SLOTS = 1000000;
struct GroupedElemList {
  int total;
  int count[GROUP_SLOTS + 1];
  int entry[GLIST_SLOTS + 1];
};
extern int NELGROUP;
extern GroupedElemList ELGROUP1, ELGROUP2;
// Groups that lost entries because their element was deleted, each once.
extern int NAFFGROUP;
extern int AFFGROUP[GROUP_SLOTS + 1];

// Work rows of three reals per node or element (vector sets).
extern float LWORK[NODE_SLOTS > ELEM_SLOTS ? NODE_SLOTS + 1 : ELEM_SLOTS + 1][3];

// Compacts the element table passed (ELEMREC) with its codes; IWORK(1..old
// NELEM) then holds the new index of each old element (0 deleted).
void COMPACTEL(int (*records)[ELEMREC_WORDS] = ELEMREC);

// Allocate and free both work areas (the arguments are not used).
void ALLOCWORK(const void* = nullptr, const void* = nullptr, const void* = nullptr);
void FREEWORK(const void* = nullptr, const void* = nullptr, const void* = nullptr);

// Surface store capacities and the kernel texts at the first draw.
void INITSURFCAPS();
// The start-up flags of the kernel that INITSURFCAPS clears.
extern int KSTARTFLAG[3];

// Stress-file update after elements were removed (the number of stress
// sets is kept by the model check; with fewer than two the stress file is
// simply removed).
extern int NSSNSET;
void SSNUPDATE();
