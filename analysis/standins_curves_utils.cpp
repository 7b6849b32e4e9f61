// Stand-ins for the curves and utilities commands until they are built.
#include "analysis/curves_utils.h"

#include "base/command_standins.h"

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
void view_explode() { standin_command("KVMENUVIEWEXPLODE"); }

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
