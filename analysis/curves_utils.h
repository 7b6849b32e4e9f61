// Stand-in for the curves and utilities until that subsystem is built.
#pragma once

// Local coordinate systems: the definition dialog (origin and the three
// axes; answer 1 OK, 2 back, 3 cancel), the question that accepts the
// triad drawn (1 yes, 2 no, 3 cancel) and the pick of a system (0 the
// global one, below 0 abandoned).
void lcs_dialog(float* origin, float* axes, int& answer);
void ask_accept_lcs(int& answer);
void PICKLCS(int& lcs);

// Menu commands.
void shading_high();
void shading_normal();
void shading_low();
void util_angle_between_lines();
void util_db_statistics();
void util_work_plane();
void util_coordinate_system();
void util_show_line();
void util_load_curve();
void util_find_node();
void util_find_element();
void util_identify_element();
void util_identify_point();
void util_define_title();
void util_draw_arrow();
void util_element_area();
void util_radius_three_points();
void util_distance_between_points();
void util_line_length();
void view_colour_map();
void view_rotation();
void view_light();
void view_true_view();
void view_fill_colour();
void view_hide_plot();
void view_scale_active_window();
void view_user_views();
void view_explode();
void view_background_colour();
void view_rotation_center();
void development_1();
void development_2();
void development_3();
void development_4();
void development_5();
void development_6();
void surface_mesh_entry();
void mesh_refining_entry();

// The 15-entry drawing palette of the side panel as toolkit colours
// (0xRRGGBB00; black is the toolkit's black, 56).
void pack_panel_colours();
unsigned get_palette_color(int i);  // entry 0..14; other i give entry 14
int palette_index_of_color(unsigned colour);  // 14 when none matches

// Puts the three grid-setting options of the point input back to their
// defaults.
void reset_grid_setting();
