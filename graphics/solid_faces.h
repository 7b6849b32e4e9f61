// The outer faces of the shown solids as a temporary element table for the
// hidden-line, fill and result displays: the real table is saved on the
// element save file (kestrova.scr: the count, then the records in blocks
// of 6000 elements and the codes in blocks of 60,000), the outer faces
// become three- and four-node shells, and the caller restores the real
// table when the display is built. Kernel routines: every argument by
// reference.
#pragma once

#include <vector>

#include "model/store.h"

// Most faces one call handles.
constexpr int SOLFACE_LIMIT = 3000000;

// 1 while the face table stands in for the element table (between a
// successful SOLFACELIST and restore_element_table): the database writer
// then writes the real table from the element save file.
extern int FACETABLE;

// Builds the face table. mode 1 keeps only the faces (with progress
// messages), 2 keeps the non-solid elements after them, 3 like 2 but
// leaves out every element whose record word 2 is 1 and rebuilds the table
// even without solid faces. status 1 done, -1 nothing done (table
// unchanged), -2 too many faces or no room in the element table (message
// 102712, table unchanged); untouched when the work buffer is missing.
void SOLFACELIST(int& status, const int& mode);
void SOLFACELIST(int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS], int& status,
                 const int& mode);
// The centroid of the n listed nodes (1-based indices into xyz).
void NODECENTROID(const int& n, const int* nodes, float* centroid, const float (*xyz)[3]);

// The real element table as the element save file holds it: false when
// the file is missing, short or malformed (the vectors are then unchanged).
bool read_saved_element_table(int& n, std::vector<int>& records, std::vector<unsigned char>& codes);
// Puts the saved table back into the store and ends the face table; false
// (store unchanged, face table ended) when the save file cannot be read.
bool restore_element_table();
