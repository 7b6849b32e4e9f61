#include "base/picks.h"

#include "base/busy.h"

namespace {

void default_pick_screen_line_or_rect(const int& mode, int& x0, int& y0, int& x1, int& y1) {
  x0 = y0 = x1 = y1 = -1;
}
void default_pick_screen_polyline(int* points, int& status, int& count) {
  status = PICK_ABORTED;
  count = 0;
}
void default_select_line_dlg(int& line, int& mode) { mode = -1; }
void default_select_line_dlg2(int& line, int& mode) { mode = -1; }
void default_select_node_dlg(int& node, int& mode) { mode = -1; }
void default_select_elems_dlg(int& count, int* list) { count = 0; }
void default_select_part_dlg(int& part) { part = 0; }
void default_select_parts_multi_dlg(int& state, int& row, int& reject, float& x, float& y) {
  state = -1;
}
void default_select_surfs_dlg(int& surface, int& mode) {
  surface = 0;
  mode = -1;
}
void default_reset_pick_state_f() {}
int default_elem_type_filtered(int type) { return 0; }
void default_run_show_surface_dialog(int& code, int& number) { code = -1; }
void default_pick_workplane_point(int& node, float*, int& code, int&, int&) {
  node = 0;
  code = -1;
}
void default_set_pick_nodes_f(const int&) {}
int default_define_trim_lines_dlg(int& action, int&, int&) {
  action = -2;
  return -1;
}

constexpr PickService DEFAULTS = {
    default_pick_screen_line_or_rect, default_pick_screen_polyline,   default_select_line_dlg,
    default_select_line_dlg2,         default_select_node_dlg,        default_select_elems_dlg,
    default_select_part_dlg,          default_select_parts_multi_dlg, default_select_surfs_dlg,
    default_reset_pick_state_f,       default_elem_type_filtered,     default_run_show_surface_dialog,
    default_pick_workplane_point,     default_set_pick_nodes_f,       default_define_trim_lines_dlg,
};

}  // namespace

PickService PICKSVC = DEFAULTS;

void reset_pick_service() { PICKSVC = DEFAULTS; }

void pick_screen_line_or_rect(const int& mode, int& x0, int& y0, int& x1, int& y1) {
  PICKSVC.pick_screen_line_or_rect(mode, x0, y0, x1, y1);
}
void select_surfs_dlg(int& surface, int& mode) { PICKSVC.select_surfs_dlg(surface, mode); }
void run_show_surface_dialog(int& code, int& number) { PICKSVC.run_show_surface_dialog(code, number); }
int define_trim_lines_dlg(int& action, int& kind, int& flag) {
  return PICKSVC.define_trim_lines_dlg(action, kind, flag);
}
void pick_workplane_point(int& node, float* point, int& code, int& how, int& mode) {
  PICKSVC.pick_workplane_point(node, point, code, how, mode);
}
void ask_grid_point_f(int& node, float* point, int& code, int& how, int& mode) {
  set_busy_flag(1);
  pick_workplane_point(node, point, code, how, mode);
  set_busy_flag(0);
  reset_pick_state_f();
}
void set_pick_nodes_f(const int& flag) { PICKSVC.set_pick_nodes_f(flag); }
void pick_screen_polyline(int* points, int& status, int& count) {
  PICKSVC.pick_screen_polyline(points, status, count);
}
void select_line_dlg(int& line, int& mode) { PICKSVC.select_line_dlg(line, mode); }
void select_line_dlg2(int& line, int& mode) { PICKSVC.select_line_dlg2(line, mode); }
void select_node_dlg(int& node, int& mode) { PICKSVC.select_node_dlg(node, mode); }
void select_elems_dlg(int& count, int* list) { PICKSVC.select_elems_dlg(count, list); }
void select_part_dlg(int& part) { PICKSVC.select_part_dlg(part); }
void select_parts_multi_dlg(int& state, int& row, int& reject, float& x, float& y) {
  PICKSVC.select_parts_multi_dlg(state, row, reject, x, y);
}
void reset_pick_state_f() { PICKSVC.reset_pick_state_f(); }
int elem_type_filtered(int type) { return PICKSVC.elem_type_filtered(type); }
