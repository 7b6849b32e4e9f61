// Model geometry sections of the database file (lines, nodes, parts,
// elements, surfaces: declared in model/db_sections.h) and their helpers.
#pragma once

#include "model/db_format.h"

// 1 when a run of line-ID chunks for NLINE lines follows at the current
// position, -1 otherwise; moves the position (the caller restores it).
int probe_db_lineid(DbFile& f);

// The die-face part flag as the part section stores it: word div 10.
void load_dfe_part_mark(int value, int part);
