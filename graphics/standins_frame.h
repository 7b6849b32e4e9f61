// Services of the graphics layer and the model display that the model file
// manager, the view commands and the fringe display call. Those not built
// yet have stand-ins in standins_frame.cpp.
#pragma once

#include "base/picks.h"  // reset_pick_state_f
#include "graphics/dynamic_view.h"

// View window (xmin, xmax, ymin, ymax): depth range and view matrices.
void apply_view_change(const float& xmin, const float& xmax, const float& ymin, const float& ymax);
void set_depth_test(const int& on);
void set_blending(const int& on);
void lighting_off();
void set_light_direction(const int& code);
void set_line_width(const float& w);

// Check-mark structure -999972 and annotation structure -999967.
void delete_check_struct();
void create_check_struct();
void delete_annotation_list();
void create_annotation_struct();
void reset_check_marks();
void reset_annotations();
void open_highlight();
void reset_highlight();

// Interactive view operations: graphics/dynamic_view.h.

// Scene structure.
void empty_scene_struct();
void open_scene_struct();
void execute_struct(const int& n);

// Element drawing of the model display (element node indices, node count,
// fill flag) and the current fill and edge colours.
void DRAWSOLID(const int* nodes, const float (*xyz)[3], const int& nnode, const int& fill);
void set_edge_colour(const int& c);
void fill_polygon(const int& n, const float* points);
void draw_flagged_edges(const int& n, const float* points, const int* flags);
void polygon_outline(const int& n, const float* points);
void line_to(const float& x, const float& y, const float& z);
void MOVEPEN(const float& x, const float& y, const float& z);
void DRAWSYMBOL(const float* point, const char& symbol, const int& colour);

// View-window coordinates to window pixels (y counted from the bottom).
void view_to_pixel(const float& x, const float& y, float& px, float& py);

