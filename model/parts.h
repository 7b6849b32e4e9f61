// Access layer on the part rows of the model store (PARTNAME, PARTON,
// PARTID, PARTR3, PARTSER, PARTROLE, PARTMAT, PARTPROP and the colour slot
// GATTR[i]), and the kernel routines that find, create and colour parts.
//
// The names of parts are 8 characters, blank padded, without a terminator in the
// store. The access layer takes and gives C strings; the kernel routines
// take blank-padded texts with their length.
#pragma once

// Counters and the current part.
int get_part_count();
void set_part_count(int n);
int get_part_capacity();
int get_current_part();
void set_current_part(int i);

// Rows (a is a part index, in range means 1 <= a <= NPART).
int get_part_name(int a, char* out);  // out: 9 bytes
int set_part_name(int a, const char* name);
int get_part_id(int a);
int get_part_serial(int a);
int find_part_by_id(int id);
int find_part_by_serial(int serial);
int find_part_index_by_name(const char* name);
int get_part_color(int a);
int get_part_shown(int a);
void set_part_shown(int a, int v);
void get_part_shown_flags(int n, int* out);
void set_parts_shown_flags(int n, const int* flags, int redraw);
void set_parts_shown(const int* index, int n, int v, int redraw);
void get_parts_shown_list(const int* index, int n, int* out);
void set_all_parts_shown(int v);
void show_all_parts(int flag);
int get_part_role(int a);
int get_current_part_kind();
void set_current_part_kind(int v);
int check_current_part_kind(int source_elem);
int part_role_has_entities(int role, int kind);

// Creation. add_part: the new index, or -1 when the table is full (no
// message; the callers report it).
int add_part(const char* name);
int get_or_add_part(const char* name);
int add_temp_part();
int add_temp_part2();
// out: 9 bytes, the candidate without trailing blanks. 1 when unique, -1
// after 10000 tries.
int make_unique_part_name(const char* name, char* out);

// Removal of a part's data. Flags: 1 lines, 2 three- and four-node shells,
// 4 surfaces, 8 the part itself (implies 1, 2 and 4; then every element of
// the part goes, and the lines, elements and surfaces of later parts, the
// tool table and the current part are renumbered).
void delete_part_data(int a, int flags);

// ---------------------------------------------------------------------------
// Kernel routines (arguments by reference; names 8 characters, blank
// padded, with their length).

// Colour index for the part that follows n existing parts.
void NEWPARTCOL(int& colour, const int& n);
// Looks the name up; adds the row when missing unless flag < 0. flag out:
// 1 found, -1 added, -2 table full (bell and message 101265); unchanged
// when a lookup-only call finds nothing.
void FINDADDPART(const char* name, int& index, int& flag, int length = 8);
// Finds or creates (shown, kind 4, colour, graphics structure) the part of
// that name; with a full table index is CURPART.
void GETPART(int& index, const char* name, int length = 8);
// Adds a part of that name, ID (0 chooses one) and colour, makes it the
// current part and shows it. status: 1 added; -1 name in use; -2 ID in
// use; -3 name and ID in use; -4 part table full (bell and message 101265
// only: no ID message belongs to it).
void ADDNAMEDPART2(const char* name, const int& id, const int& colour, int& status,
                   int length = 8);
// The same without changing the current part.
void ADDNAMEDPART(const char* name, const int& id, const int& colour, int& status,
                  int length = 8);
constexpr int PART_TABLE_FULL = -4;

// Tool table of the analysis set-up: TOOLTAB[0] the count, then six rows of
// ten words (row r, entry i at TOOLTAB[1 + 10 * r + i - 1]); entries 1 to 9
// of the first row hold part indices of the tools.
extern int TOOLTAB[61];
// Imported dynain result data: size and the ID of the part that holds them.
extern int DYNAINCNT, DYNAINPID;
// 1 when part structures are posted one by one.
extern int POSTEACH;

// The part rows a..NPART-1 take the values of the next row (NPART unchanged).
void shift_part_rows(int a);
