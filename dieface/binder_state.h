// The current binder part's name as binder design keeps it, and the
// release of the point-list and curve lists that the binder builders pass
// around.
#pragma once

#include <vector>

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
// The binder part's index (found, or created by GETPART); 0 when no
// binder part is named.
int find_binder_part();

// A list of point lists (float DynArrays made by create_dyn_array): every
// list cleared and freed, then the outer list cleared.
void free_ptlist_list(DynArray* lists);
// A list of curves (NurbsCurve records made by malloc): every curve freed,
// then the outer list cleared.
void free_curve_list(DynArray* curves);

// The shell nodes of the binder part (node indices, each once), which the
// binder tools read after a change of its mesh.
extern std::vector<int> binder_node_buf;
// Deletes the unreferenced nodes, then refills binder_node_buf from the
// binder part's three- and four-node shells (empty when it has none).
void load_binder_node_buf();
void free_binder_node_buf();
