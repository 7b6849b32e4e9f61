// The exchange records of the geometry base (point lists, trimmed B-spline
// surfaces) and the model store: parts made for imported names, point
// lists stored as lines, trimmed surfaces stored in the surface tables,
// and model lines and surfaces read back out as exchange records. None of
// them draws, pushes undo or gives line IDs.
#pragma once

struct ExchPointList;
struct ExchSurface;
struct ExchLoop;
struct ExchTrimSurface;

struct ListNode;

// Appends a part named `name` (at most 8 characters, zero filled), shown
// when `shown` is non-zero: 1 (its index in *index when not null), or -1
// when the part table is full.
int add_exch_part(int* index, const char* name, int shown);
// Lines of at most 500 points (a longer list continues in further lines
// from the last point of the one before) in `part` (1 when below 1): the
// number of lines made, 0 for an empty list, -1 when the tables are full
// (lines already made stay).
int store_exch_pts(const ExchPointList* list, int part);
// The same for a list of points (each node's item x, y, z as 3 doubles),
// as the IGES reader builds its polylines.
int store_pt_node_list(const ListNode* head, int part);
// The surface and its loops: 1 stored, 0 refused (invalid record), -1 when
// a table is full (nothing stored).
int store_exch_trim_surf(const ExchTrimSurface* t, int part);
int count_model_lines();
int count_model_surfs();
// The part whose 8-character name equals the text; 0 when none.
int find_exch_part(const char* name);
// New records of model line a, surface a, loop entry `entry` (with the
// parameter entry, 0 for none) and trimmed surface a; null when there is
// none. The caller frees them with the free routines of the stream.
ExchPointList* load_line_pts(int a);
ExchSurface* load_exch_surf(int a);
ExchLoop* load_exch_loop(int entry, int param_entry);
ExchTrimSurface* load_trimmed_surf(int a);
// Writes n into the tail of the 8-character name (10000..99999 modulo
// 10000; a negative n or one of 100000 and more gives "XXXxxxxx").
void set_name_number(char* name, int n);
