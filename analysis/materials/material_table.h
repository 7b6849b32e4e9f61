// The model's material table: names, IDs, types, colours and records of
// the materials in MATTAB (model/db_tables.h), with the operations that
// register a name, create a material through its card page, edit and
// remove one while keeping the parts' references consistent.
#pragma once

#include "model/db_tables.h"

// The names of the table's rows. MATMID[n] is the material ID written to
// decks and MATMID[0] the highest ID given out; MATDEF[n] is 1 for a
// defined material; MATCOLOR[n] the colour (palette entry + 1), meaningful
// beyond NMAT too (the colours the next materials take).
inline auto& MATMID = MATTAB.row1;
inline auto& MATDEF = MATTAB.row2;
inline auto& MATCOLOR = MATTAB.row4;
inline auto& MATTITLE = MATTAB.title;
inline auto& MATREC = MATTAB.parm;

extern int CURMAT;  // the current material, 1-based, 0 none
extern int MATMAX;  // capacity of the table (100)

// The material types that have a card page, in the order of the chooser's
// type choice.
constexpr int MATTYPE_COUNT = 14;
extern const int MATLIBTYPES[MATTYPE_COUNT];
// The position of a type in MATLIBTYPES, -1 when it has no page.
int material_type_item(int type);

// Looks an 8-character name up (exact). flag in: below 0 look up only, 0
// or more register when absent. flag out: 1 found (index set); -1
// registered as the new last material (index set, ID the highest + 1,
// title blank); -24 the table is full (bell, message 102955 with the
// capacity); unchanged when absent and not registered.
void add_material_name(const char* name, int& index, int& flag);

// Creates a material of the type with the name (8 characters) and runs its
// card page. status 1 created (name receives the stored name); -1 blank
// name, -3 type without a page, -4 name used, -24 table full, -5 page
// cancelled (nothing kept).
void create_material(char* name, const int& type, int& status);

// Opens the card page of material n on its stored values (n below 1 or
// above NMAT: nothing).
void edit_material_page(const int& n);

// Removes material n: parts of it lose their material, later materials and
// part references move down by one, colours stay with their materials.
// result 1 removed, 0 when n is outside 1 .. NMAT.
void remove_material(const int& n, int& result);

// The material chooser with material (in: the record to preselect, 0
// none; out: the record chosen, 0 none).
void select_blank_material(int& material);
