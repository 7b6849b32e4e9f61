// Stand-in for the tool set-up and options until that subsystem is built.
#pragma once

// Menu commands.
void setup_analysis_parameter();
void setup_option();
void option_language();
void option_material_path();
void option_icon_tips();
void setup_gouraud_shading();
void setup_flat_shading();
void setup_flat_shading_edges();
void setup_mesh_control();
void display_nodes();
void display_elements();
void label_nodes();
void label_elements();
void plate_normal_vector();
void plate_normal_colour();
void tools_auto_position();
void tools_move_tool();
void tools_min_distance();
void tools_define_tools();
void tools_blank_generator();
void tools_define_blank();
void tools_blank_auto_position();
void tools_blank_mapping();
void tools_result_mapping();
void tools_plot_contour();
void tools_blank_trim();
void tools_blank_tip();
void tools_tailor_welded();
void tools_blank_lancing();
void tools_animate();
void tools_on_off();
void tools_summary();
void bse_blank_size_estimate();

// Exit release of the side panel's icon bars and layout.
void free_side_panel();
// The user material folder ([MATERIAL_PATH]).
void set_material_path(const char* path);
const char* get_material_path();


// The tool table's curve columns: NTOOL tools (at most TOOL_CAP);
// TOOLCURVE[c][t] is the 1-based load-curve store position of tool t+1's
// curve of column c+1 (column 1 the travel curve, column 2 the force
// curve), 0 for none.
constexpr int TOOL_CAP = 100;
constexpr int TOOLCURVE_COLS = 10;
extern int NTOOL;
extern int TOOLCURVE[TOOLCURVE_COLS][TOOL_CAP];

// Display options of the tool set-up: with flag 1 make sure the nodes
// (option 21) or the lines (option 12) are shown, and update the toolbar
// button; nothing when they already are.
void ensure_node_display(int flag);
void ensure_line_display(int flag);

// The tools' role codes: TOOLCODE[t] is tool t+1's code; a part belongs to
// the tool whose code its PARTROLE equals.
extern int TOOLCODE[TOOL_CAP];

// Makes the surface display switch SHOWSF match flag (1 on, 0 off), with
// its toolbar toggle; nothing when it already matches.
void ensure_surf_display(int flag);

// The tools' 10-character names, blank padded (TOOLNAME[t] of tool t+1).
extern char TOOLNAME[TOOL_CAP][10];
