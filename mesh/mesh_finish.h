// Routines every surface mesh driver runs around a mesh turn: the throttled
// progress step, the large work buffer, the removal of new nodes that no
// new element uses, and the orientation of new shells towards the stroke.
#pragma once

#include "model/store.h"

// Shows done / total (at most 1) in the progress dialog: always for done
// 1 (which restarts the remembered percentage), otherwise only when the
// whole percentage moved on (with a total of 1000 or more by more than 1).
// Nothing when total or done is below 1.
void PROGRESSSTEP(const int& total, const int& done, const int& unused1, const int& unused2);
extern int PROGRESSPCT;  // the percentage last shown

// Allocate and free the 6,000,000-word work buffer (ALLOCWORK6M).
void ALLOCWORKW(const int& unused1, const int& unused2, const int& unused3);
void FREEWORKW(const int& unused1, const int& unused2, const int& unused3);

// Drops the new nodes (first_node..NNODE) that no new element (first_elem..
// NELEM, ID above 0) uses; the kept ones move down in order with their IDs
// and the new elements follow them. Old nodes, old elements and MAXNID are
// never touched. A kept node whose status code is below 1 gets 1.
void COMPACTNEWNODES(int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS], const int& first_node,
                     const int& first_elem);

// Turns the new shells (after element last_old) of each surface towards the
// stroke axis ISTROKE (in the active local system when there is one): the
// first new element of a surface decides, and when its normal points
// against the axis every following new element of that surface is
// reversed. Nothing with fewer than two new elements.
void ORIENTSTROKE(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS],
                  const int& last_old);
