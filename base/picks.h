// Picks in the view and the selection dialogs that kernel selection loops
// run. The frame installs them at start-up; without it every pick ends as
// aborted and every dialog as cancelled.
#pragma once

constexpr int POLYLINE_ROW = 1000;  // row length of a polyline buffer
constexpr int POLYLINE_MAX = 1000;  // points of a polyline pick
constexpr int PICK_ABORTED = 65;    // status of a pick ended with 'a'

// Rubber-band line (mode 0) or rectangle from (x0, y0) to (x1, y1); -1
// coordinates when nothing was picked.
void pick_screen_line_or_rect(const int& mode, int& x0, int& y0, int& x1, int& y1);
// Rubber-band polyline (two rows of POLYLINE_ROW ints, x values first);
// status PICK_ABORTED when broken off, count 0 when nothing was taken.
void pick_screen_polyline(int* points, int& status, int& count);
// One run of the line dialog; mode receives the state (1 OK, -1 Cancel, ...).
void select_line_dlg(int& line, int& mode);
void select_line_dlg2(int& line, int& mode);
void select_node_dlg(int& node, int& mode);
// The element selection dialog: count chosen elements into list (0 when
// cancelled).
void select_elems_dlg(int& count, int* list);
// The chosen part's index, 0 when cancelled.
void select_part_dlg(int& part);
// One run of the part-set dialog (state 2 OK, -1 Cancel, ...).
void select_parts_multi_dlg(int& state, int& row, int& reject, float& x, float& y);
// 1 when the element filter excludes the type.
int elem_type_filtered(int type);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_pick_service() puts them all back.
struct PickService {
  void (*pick_screen_line_or_rect)(const int&, int&, int&, int&, int&);
  void (*pick_screen_polyline)(int*, int&, int&);
  void (*select_line_dlg)(int&, int&);
  void (*select_line_dlg2)(int&, int&);
  void (*select_node_dlg)(int&, int&);
  void (*select_elems_dlg)(int&, int*);
  void (*select_part_dlg)(int&);
  void (*select_parts_multi_dlg)(int&, int&, int&, float&, float&);
  int (*elem_type_filtered)(int);
};
extern PickService PICKSVC;
void reset_pick_service();
