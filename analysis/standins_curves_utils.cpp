// Stand-ins for the curves and utilities commands until they are built.
#include "analysis/curves_utils.h"

#include "base/command_standins.h"

void shading_high() { standin_command("KVMENUSHADINGHIGH"); }
void shading_normal() { standin_command("KVMENUSHADINGNORMAL"); }
void shading_low() { standin_command("KVMENUSHADINGLOW"); }
void util_angle_between_lines() { standin_command("KVMENUUTIANGLEBWLN"); }
void util_db_statistics() { standin_command("KVMENUUTIDBSTA"); }
void util_coordinate_system() { standin_command("KVMENUUTICOSYS"); }
void util_show_line() { standin_command("KVMENUUTISHOWLN"); }
void util_load_curve() { standin_command("KVMENUUTILOADCURVE"); }
void util_find_node() { standin_command("KVMENUUTIFINDND"); }
void util_find_element() { standin_command("KVMENUUTIFINDELE"); }
void util_identify_element() { standin_command("KVMENUUTIIDENELE"); }
void util_identify_point() { standin_command("KVMENUUTIIDENPT"); }
void util_define_title() { standin_command("KVMENUUTIDEFTITLE"); }
void util_draw_arrow() { standin_command("KVMENUUTIDRAWARROW"); }
void util_element_area() { standin_command("KVMENUUTIELEAREA"); }
void util_radius_three_points() { standin_command("KVMENUUTIRADTHTHREEPT"); }
void util_distance_between_points() { standin_command("KVMENUUTIDISBWPT"); }
void util_line_length() { standin_command("KVMENUUTILENGTLINE"); }
void view_colour_map() { standin_command("KVMENUVIEWCOLORMAP"); }
void view_rotation() { standin_command("KVMENUVIEWROTATION"); }
void view_light() { standin_command("KVMENUVIEWLIGHT"); }
void view_true_view() { standin_command("KVMENUVIEWTRUEVIEW"); }
void view_fill_colour() { standin_command("KVMENUVIEWFILLCOLOR"); }
void view_hide_plot() { standin_command("KVMENUVIEWHIDEPLOT"); }
void view_scale_active_window() { standin_command("KVMENUVIEWSCALEACTIVEWINDOW"); }
void view_user_views() { standin_command("KVMENUVIEWUSERVIEW"); }
void view_explode() { standin_command("KVMENUVIEWEXPLODE"); }
void view_background_colour() { standin_command("KVMENUVIEWBACKGROUNDCOLOR"); }
void view_rotation_center() { standin_command("KVMENUVIEWROTATIONCENTER"); }

// Local coordinate systems: the dialog answers as cancelled (2), the accept
// question as cancel (3) and the pick as abandoned (-1), each saying so.
void lcs_dialog(float*, float*, int& answer) {
  standin_command("lcs_dialog");
  answer = 2;
}
void ask_accept_lcs(int& answer) {
  standin_command("ask_accept_lcs");
  answer = 3;
}
void PICKLCS(int& lcs) {
  standin_command("PICKLCS");
  lcs = -1;
}

// Entries whose commands are not built yet.
void util_work_plane() { standin_command("KVMENUUTIWORKPLANE"); }
void development_1() { standin_command("KVMENUDEVELOPMENT1"); }
void development_2() { standin_command("KVMENUDEVELOPMENT2"); }
void development_3() { standin_command("KVMENUDEVELOPMENT3"); }
void development_4() { standin_command("KVMENUDEVELOPMENT4"); }
void development_5() { standin_command("KVMENUDEVELOPMENT5"); }
void development_6() { standin_command("KVMENUDEVELOPMENT6"); }
void surface_mesh_entry() { standin_command("KVMENUSURFACEMESH"); }
void mesh_refining_entry() { standin_command("KVMENUMESHREFINING"); }

// The grid settings do not exist yet: nothing to reset.
void reset_grid_setting() {}
