// The material and section tables of the model as the finite-element
// translators fill and read them: the material table MATTAB (count NMAT)
// and the section table PROPTAB (count NPROP) of the database file, each
// record with its ID in row 1 (entry 0 the largest ID in use), its defined
// flag in row 2, its 8-character name, type code and 100 reals.
#pragma once

#include <string_view>

#include "model/db_tables.h"

// The format the model came from: 2 a new model or a keyword deck, 3 an
// ABAQUS file.
extern int SRCFMT;

// Appends a material (type 100, flagged, ID = its record number) or a
// section record named `name`; its index, or 0 when the table is full.
int add_fe_material(std::string_view name);
int add_fe_section(std::string_view name);
// The last (last = true) or first record whose name equals the
// 8-character name; 0 when none.
int find_fe_material(std::string_view name8, bool last);
int find_fe_section(std::string_view name8, bool last);
