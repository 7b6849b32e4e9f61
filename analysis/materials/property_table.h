// The property (section) table of the model (PROPTAB, model/db_tables.h):
// name lookup and registration, creation with the property's page, page
// editing, deletion with the part and element references, and the colour
// hook of the display. Names are 8 characters, blank padded; indices are
// 1-based.
#pragma once

// flag below 0: look up only; 0 or more: register the name when absent.
// Out: flag 1 and index when found; -1 and the new index when registered;
// -2 when the table is full (bell and message 102749 with the capacity).
void FINDPROPNAME(const char* name, int& index, int& flag);

// Creates a property of `kind` (1-16, 25, 26 a shell element formulation;
// 37 thick shell; 38 solid; 33 draw bead) named `name` and opens its page.
// status: 1 created (CURPROP = it, name gets the stored name); -1 blank
// name; -3 kind not supported; -4 name used (bell, message 100636); -2
// table full (bell, 102749); -5 page cancelled (message 102747, nothing
// kept).
void create_property(char* name, const int& kind, int& status);

// Opens the page of property k (the section dispatcher PROPPAGE).
void edit_property(const int& k, const int& code);

// result 1 when property k was removed (REMOVEPROP), 0 when k lies outside
// 1 .. NPROP.
void delete_property(const int& k, int& result);

// Removes property k: part references to it are cleared, later ones
// lowered; element section IDs equal to its ID become 0; later rows move
// down; the colours of the slots behind it follow.
void REMOVEPROP(const int& k);

// Makes the next primitives take the colour of property k (15 when k < 1).
void SETPROPCOLOR(const int& k);

// The property index (1 .. NPROP) of a section ID, 0 when none has it.
int section_index_of_id(int id);
// The colour of property s (15 outside 1 .. NPROP).
int section_colour(int s);

// Another property (not k) with the name of property k; 0 when none.
int other_property_named(int k);
