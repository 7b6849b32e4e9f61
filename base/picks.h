// Picks in the view and the selection dialogs that kernel selection loops
// run. The frame installs them at start-up; without it every pick ends as
// aborted and every dialog as cancelled.
#pragma once

// Polyline buffer: two rows of POLYLINE_ROW ints, x values first; point i is
// (points[i], points[POLYLINE_ROW + i]).
constexpr int POLYLINE_ROW = 1000;
constexpr int POLYLINE_MAX = 1000;  // points of a polyline pick
constexpr int PICK_ABORTED = 65;    // status of a pick ended with 'a'

// Rubber-band line (mode 0) or rectangle (any other mode) from (x0, y0) to
// (x1, y1), while the button is held. Without a frame: -1 everywhere.
void pick_screen_line_or_rect(const int& mode, int& x0, int& y0, int& x1, int& y1);
// Rubber-band polyline of up to POLYLINE_MAX points: left click adds a
// point, 'r' or the right button removes the last one, the middle button or
// 'd' finishes, 'a' aborts (status PICK_ABORTED). count 0 when nothing was
// taken. A pick whose view is gone ends as aborted.
void pick_screen_polyline(int* points, int& status, int& count);
// One run of the line dialog: mode in the open mode (or -10 to close a
// dialog left open), out the state code (1 OK, -1 Cancel, 2 reject toggled,
// 3 window, 4 polygon, 5 by part, 6 chain, 10 line picked, -2 undo); line
// the picked line (10) or the chain's first line (6). select_line_dlg2
// uses the description with Chain Line.
void select_line_dlg(int& line, int& mode);
void select_line_dlg2(int& line, int& mode);
// One run of the node dialog (states 1, -1, 11 reject toggled, -2 undo,
// 10 node picked, 3 window, 4 polygon, 12 circle, 8 near line (node holds
// the line), 9 near plane, 5 by part, 7 by ID range).
void select_node_dlg(int& node, int& mode);
// The element selection in one call: on OK count and list (ascending store
// indices; the list must hold NELEM entries), on Cancel count 0. No
// elements: bell, message 100247, count 0.
void select_elems_dlg(int& count, int* list);
// The single-part dialog: the chosen part's index, 0 when cancelled or
// accepted without a choice, -1 when the last view pick found nothing.
void select_part_dlg(int& part);
// One run of the part-set dialog (states 2 OK, -1 Cancel, 3/4/5 a pick of
// a line/element/surface at (x, y), 6 window, 7 polygon, 8 list row, 9 all
// displayed, 10 undo, 11 all parts); row is the clicked row + 1, reject
// the reject check box.
void select_parts_multi_dlg(int& state, int& row, int& reject, float& x, float& y);
// One run of the surface dialog (states 1 OK, -1 Cancel, 2 reject toggled,
// 3 window, 4 polygon, 8 circle, 5 by part, 6 all displayed, 7 range,
// -2 undo, 10 surface picked); mode in the open mode; surface the picked
// surface (10).
void select_surfs_dlg(int& surface, int& mode);
// One run of the show-surface dialog ("Surface Number"): the input field
// shows number on entry. code 1 a surface was picked in the view (number
// the surface, 0 or below when none), 2 the first button (number the typed
// value), 3 the second button, 5 OK, -1 the window was closed; 3, 5 and -1
// close the dialog.
void run_show_surface_dialog(int& code, int& number);
// The point input (the panel of typed coordinates and picks on nodes, lines
// and the work plane). node out: the picked node or line (0 or -1 none);
// point in/out; code in/out: on entry 10 or -2 show the given point first,
// on return 1 typed coordinates, 2 OK, 10 a point picked, -2 step back,
// -1 cancelled; how out: what was picked (0 a node, 3 a line or work-plane
// point, 1 or 2 an end point's kind); mode in/out: 5 shows the point first
// and becomes 4; the mode decides which codes close the panel. Without a
// frame: code -1.
void pick_workplane_point(int& node, float* point, int& code, int& how, int& mode);
// The kernel's front of pick_workplane_point: the busy flag is raised
// around the call and the view's pick state cleared after it.
void ask_grid_point_f(int& node, float* point, int& code, int& how, int& mode);
// Point input picks nodes from now on when flag is 0, lines or the work
// plane otherwise.
void set_pick_nodes_f(const int& flag);
// Clears the view's pick state (the is-click flag and the press flags).
void reset_pick_state_f();
// 1 when the element type filter is on and the type's row is disabled; 0
// otherwise (also for a type that is not in the table).
int elem_type_filtered(int type);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_pick_service() puts them all back.
// The define-trim-lines tool window: waits for one action of the user and
// returns it (1 a click in the view, its view-plane position in PICKXY; 2
// take back; 3 finish, 4 finish closed; 5 the kind changed; 7 typed point;
// -1 done, -2 cancel; both close the window) with the kind (1 line, 2
// spline curve, 3 circle, 4 intersection line) and flag (1 the first option
// on, 2 off). Action -10 on entry greys the open window, 10 hides it; both
// return at once. The result is the action, or 0 when the call locked the
// menus itself; negative when the window cannot be built. Without a frame:
// action -2, result -1.
int define_trim_lines_dlg(int& action, int& kind, int& flag);

struct PickService {
  void (*pick_screen_line_or_rect)(const int&, int&, int&, int&, int&);
  void (*pick_screen_polyline)(int*, int&, int&);
  void (*select_line_dlg)(int&, int&);
  void (*select_line_dlg2)(int&, int&);
  void (*select_node_dlg)(int&, int&);
  void (*select_elems_dlg)(int&, int*);
  void (*select_part_dlg)(int&);
  void (*select_parts_multi_dlg)(int&, int&, int&, float&, float&);
  void (*select_surfs_dlg)(int&, int&);
  void (*reset_pick_state_f)();
  int (*elem_type_filtered)(int);
  void (*run_show_surface_dialog)(int&, int&);
  void (*pick_workplane_point)(int&, float*, int&, int&, int&);
  void (*set_pick_nodes_f)(const int&);
  int (*define_trim_lines_dlg)(int&, int&, int&);
};
extern PickService PICKSVC;
void reset_pick_service();
