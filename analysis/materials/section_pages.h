// The section pages: the parameter table (base/param_table_block.h) filled
// from a property's record and shown by the table dialog; on OK the values
// go back into the record. The pages take (index, short name (8
// characters), kind, title (80 characters), record (100 words), status):
// status 1 on entry for an existing property, any other value a new one;
// on return 1 (OK) or 0 (cancelled).
#pragma once

void SHELLSECPAGE(const int& index, char* name, int& kind, char* title, float* rec, int& status);
void TSHELLSECPAGE(const int& index, char* name, int& kind, char* title, float* rec, int& status);
void SOLIDSECPAGE(const int& index, char* name, int& kind, char* title, float* rec, int& status);

// Opens the page of property n (nothing outside 1 .. NPROP): code 33 the
// draw-bead page, 37 thick shell and 38 solid on CURPROP, any other value
// switches the shell element formulation of n to that code (restored when
// the page is cancelled).
void PROPPAGE(const int& n, const int& code);

// The draw-bead page on property k with the table dialog in its draw-bead
// mode for the duration; flag as DRAWBEADPAGE's.
void DBPROPPAGE(const int& k, int& flag);

// The shell element formulation names 1-16 (20 characters, blank padded);
// null outside.
const char* shell_formulation_name(int formulation);
