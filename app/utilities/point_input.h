// The point input: a small panel beside the view that waits until the user
// picks a node, a point on the shown lines or a point of the work plane in
// the view, or types coordinates (global X, Y, Z or in the active local
// system U, V, W, absolute or relative). The panel can stay open between
// calls, so that a command can ask for a sequence of points. The kernel
// reaches it through pick_workplane_point and ask_grid_point_f
// (base/picks.h), installed from here.
#pragma once

class Fl_Window;

// The modes and flags that persist across calls.
struct PointInputState {
  int snap_mode;    // 1 nearest point on a line, 2 end point, 3 middle, 4 intersection, 5 work plane
  int pick_nodes;   // 1 nodes, 0 lines or the work plane
  int local_frame;  // 1 U, V, W of the active local system
  int absolute;     // 0 relative to the reference point
  int show_grid;    // the work plane's grid points
  int snap_grid;    // work-plane picks snapped to the grid
};
extern PointInputState PTINPUT;

namespace frame {
void pick_workplane_point(int& node, float* point, int& code, int& how, int& mode);
void set_pick_nodes_f(const int& flag);
}  // namespace frame

// The same with a rubber-band line from the base point to the cursor; any
// null argument returns at once.
void pick_point_from_base(const float* base, int* node, float* point, int* code, int* how,
                          int* mode);
// The axis pick of the coordinate-system definition: points are asked in
// mode 2 (10 marks the proposal, -2 takes the previous one back) until one
// is accepted; the unit vector from the definition's base point to it goes
// into direction. AXISPICKSTATUS becomes -10 when a point was accepted, -11
// when the input was cancelled or the vector has no length.
void pick_axis_direction(float* direction);
// Pick nodes, global frame, absolute values.
void reset_point_input_modes();
// The panel's window, null while no panel exists.
Fl_Window* point_input_window();
