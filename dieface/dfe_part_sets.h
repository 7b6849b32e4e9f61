// The part-role sets of die-face design: which parts are the die, the
// binder, the flanges (and the role parts PROFILE, ADDENDUM, POP_LINE).
// A set holds part serials, so that its entries survive the renumbering of
// parts when one is deleted; every operation takes and gives 1-based part
// indices. A part stands in at most one set: adding it to a set takes it
// out of the others first. The listing routines of model/part_neighbours.h
// (get_dfe_die_parts, is_dfe_binder_part, ...) read these sets.
#pragma once

#include <string>
#include <vector>

struct DynArray;

enum DfeSet { DFE_DIE = 0, DFE_BINDER, DFE_ADDENDUM, DFE_PROFILE, DFE_POPLINE, DFE_FLANGE, DFE_FLGBND, DFE_SETS };

int count_dfe_die_parts();
int count_dfe_binder_parts();
int count_dfe_flange_parts();
// The part index of the i-th entry (0-based, set order); -1 when i is out
// of range or its part no longer exists.
int get_dfe_die_part_at(int i);
int get_dfe_binder_part_at(int i);
int get_dfe_flange_part_at(int i);
// 1 when the part is in the set, else -1.
int is_dfe_die_part(int a);
void set_dfe_die_part(int a);
void set_dfe_binder_part(int a);
void set_dfe_flange_part(int a);
void unset_dfe_die_part(int a);
void unset_dfe_binder_part(int a);
void unset_dfe_flange_part(int a);
// Takes the part out of every set (nothing for an index below 1).
void remove_part_from_dfe_sets(int a);
// Drops the entries whose parts no longer exist (order kept).
void purge_dfe_part_sets();
// Empties every set (a new model or one read from a file) and puts the
// die-face frame and the die-preparation state back to their initial values.
void clear_dfe_part_sets();

// The stored double attach of the die preparation: the stored value (type
// + 4), the surface and element IDs and the parameters of the key curves of
// direction 1 and 0. set_dfe_double_attach refuses a value below 5 (0,
// nothing stored), else replaces the lists (1). clear_dfe_double_attach
// empties them and sets the value to 1.
int set_dfe_double_attach(int value, const std::vector<int>& surf_ids, const std::vector<int>& elem_ids,
                          const std::vector<float>& dir1, const std::vector<float>& dir0);
int get_dfe_double_attach(int& value, std::vector<int>& surf_ids, std::vector<int>& elem_ids,
                          std::vector<float>& dir1, std::vector<float>& dir0);
int clear_dfe_double_attach();

// The sets' block of the die-face block of the database file (host byte
// order): set-block version 5; DIE, BINDER, ADDENDUM, PROFILE, POP_LINE and
// flange sets (count, serials); the frame record (length 52, defined flag,
// origin and three axes); the die-preparation state (length of its rest,
// version, kind, surface IDs, element IDs, two float lists, spare word);
// the flange-on-binder set.
// Its length in bytes for the sets as they stand.
int dfe_part_sets_size();
// Drops the entries of vanished parts, then appends the block to `out`.
void write_dfe_part_sets(std::string& out);
// Clears the sets, then reads a block of `length` bytes (older set-block
// versions hold fewer of the items above). 1 when read; -1 when the block
// is malformed (the sets are left empty and the frame and state initial);
// 0 for a null block.
int read_dfe_part_sets(const void* block, int length);
