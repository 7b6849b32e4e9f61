// The exchange records of the line and surface stream in the model store:
// parts by name, point lists as model lines, trimmed surfaces in the
// surface tables.
#pragma once

struct ListNode;
struct ExchTrimSurface;

// Appends a part named NAME (8 characters at most), shown when SHOWN is
// nonzero; 1 with its index in *index, -1 when the part table is full.
int add_exch_part(int* index, const char* name, int shown);
// The index (1-based) of the part whose 8-character name equals NAME; 0
// when none.
int find_exch_part(const char* name);
// Stores the (x, y, z) points (double[3] items) of the list as lines of PART
// in runs of at most 500 points: the number of lines, 0 for an empty list,
// -1 when the store is full.
int store_pt_node_list(const ListNode* head, int part);
// Stores the trimmed surface in PART: 1 stored, 0 refused, -1 store full.
int store_exch_trim_surf(const ExchTrimSurface* t, int part);
