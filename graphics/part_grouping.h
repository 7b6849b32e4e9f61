// Grouping of the elements, lines and surfaces by part for the part
// structure build: per part a count, and one list of indices part after
// part, each part's entries in increasing order (a reader walks the list
// with one running position that carries over from part to part). One
// counting pass, linear in the number of entities.
#pragma once

#include "model/store.h"

// Elements: ELSEL (model store) holds the part each element was grouped
// under (0 not grouped), IWORK the grouped element indices, PARTELCNT the
// count of each part.
extern int PARTELCNT[PART_SLOTS + 1];
// Lines and surfaces: the part each was grouped under, the counts per part
// and the index lists.
extern int LINEGRPPART[LINE_SLOTS + 1];
extern int LINEGRPLIST[LINE_SLOTS + 1];
extern int PARTLNCNT[PART_SLOTS + 1];
extern int SURFGRPPART[SURF_SLOTS + 1];
extern int SURFGRPLIST[SURF_SLOTS + 1];
extern int PARTSFCNT[PART_SLOTS + 1];

// Flag 1 groups only the entities of shown parts.
void ELEMSBYPART(int (*elemrec)[ELEMREC_WORDS], const int& flag);
void GROUPLINES(int* linepk, const int& flag);
void GROUPSURFS(const int& flag);
