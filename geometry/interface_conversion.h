// Conversion of the contact interfaces, stonewalls and coordinate-system
// kinds between analysis codes.
//
// The interface table is the one the database file holds (model/db_tables.h):
// NIFACE interfaces, record r the 100 reals IFACEREC[r] (whole-number codes
// held as floats, read by truncation), IFACEKIND[r] 1 a contact interface,
// 2 a stonewall. The per-interface counts of slave segments, master
// segments and slave nodes come from the interface's run in the first and
// second list pools and from CNODCNT.
#pragma once

#include "model/db_tables.h"
#include "model/set_records.h"

// The analysis code the model's data were written for (2 LS-DYNA keyword
// decks; other codes come from the other deck readers).
extern int ANALCODE;

inline int& NIFACE = NINTF;
inline auto& IFACEREC = INTFPAR1;
inline auto& IFACEKIND = INTFROW[2];

int IFSSEG(int r);
int IFMSEG(int r);
int IFSNODE(int r);

// Converts from analysis code `from` to ANALCODE. Only the pairs (current,
// from) = (2, 1), (2, 6), (6, 2), (2, 8), (8, 2), (7, 2), (2, 7) change
// anything.
void CONVERTIFACES(const int& from);
