// The commands of the Parts menu, bound by keyword in the command table:
// each checks that it may start, takes its undo snapshot, locks the menus,
// runs its dialog and undoes all of that again.
#pragma once

struct DynArray;

void parts_create();
void parts_edit();
void parts_delete();
void parts_add_to_part();
void parts_turn_on();
void parts_current();
void parts_separator();
void parts_transparent();
void parts_summary();

// Add to Part and the flange twin of die-face preparation; when targets is
// given, the target part index of every Apply is appended to it.
void add_to_part(DynArray* targets);
void define_flange_part(DynArray* targets);
