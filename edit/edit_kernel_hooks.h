// Work buffers of the kernel and the capacity-grow hooks of the model
// store.
//
// The two work buffers hold 4,000,000 and 6,000,000 four-byte words and live
// only for the duration of one command. Allocation may nest: a routine that
// allocates a buffer its caller already holds gets the same block (contents
// kept), and its matching free only releases the block when no caller holds
// it any longer. A failed allocation reports "<routine>: out of memory." and
// leaves status -2 with the pointers unchanged.
//
// The grow hooks never grow anything: every model table keeps the capacity
// set at start-up, and a caller that needs more room reports that its table
// is full.
#pragma once

// The clip tests and the vector-set records, which the model store also
// reaches through this header.
#include "edit/active_window.h"
#include "edit/vector_sets.h"

// Quarter pointers of WORK4M (words 0, 1M, 2M, 3M) and half pointers of
// WORK6M (words 0, 3M); all null while the buffer is not allocated.
extern int* WORK4MQ[4];
extern int* WORK6MH[2];

void ALLOCWORK4M(int& status);
void ALLOCWORK6M(int& status);
void FREEWORK4M();
void FREEWORK6M();
// How many holders each buffer has (0 = not allocated).
int work4m_holders();
int work6m_holders();

// Grow hooks: (extra items wanted, status out); status is always -1.
void EXTLINEPT(const int& extra, int& status);
void EXTTRIMPT(const int& extra, int& status);
void EXTLINE(const int& extra, int& status);
void EXTTRIMLOOP(const int& extra, int& status);
void EXTSURF(const int& extra, int& status);
void EXTSURFINT(const int& extra, int& status);
void EXTSURFREAL(const int& extra, int& status);
void EXTSURFCP(const int& extra, int& status);
void EXTNODE(const int& extra, int& status);
void EXTELEM(const int& extra, int& status);
// Asks the hooks above in that order with 0 extra items and stops at the
// first status of 0 or below, which it returns.
int EXTALL();
// Hooks of the file-management command and the capacity initialiser.
void HOOKFILECMD();
void HOOKCAPINIT();
