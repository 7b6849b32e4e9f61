// The current binder part's name as binder design keeps it, and the
// release of the point-list and curve lists that the binder builders pass
// around.
#pragma once

struct DynArray;

// The name, at most 8 characters, NUL-terminated; empty when there is no
// binder part.
extern char binder_part_name[12];
// Copies the name (NUL-terminated) into buf, which holds at least 12
// characters.
void get_binder_part_name(char* buf);
// Takes up to 8 characters of the name (trailing blanks dropped).
void set_binder_part_name(const char* name);
void clear_binder_part_name();
// The binder part's index; 0 when no binder part is named or no part has
// that name (only looked up: ensure_binder_part creates it).
int find_binder_part();

// A list of point lists (float DynArrays made by create_dyn_array): every
// list cleared and freed, then the outer list cleared.
void free_ptlist_list(DynArray* lists);
// A list of curves (NurbsCurve records made by malloc): every curve freed,
// then the outer list cleared.
void free_curve_list(DynArray* curves);

