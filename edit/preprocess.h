// Stand-in for the preprocess commands until that subsystem is built.
#pragma once

// Menu commands.
void pre_node_element_set();
void pre_node();
void pre_element();
void pre_boundary();

// The closers of the other preprocess pages (each does nothing when its
// page is not open) and the MODEL CHECK page's placement, given up while a
// page opens above it.
void leave_boundary_page();
// The LINE/POINT and MODEL CHECK pages' closers are the frame's
// (app/preprocess).
void close_line_point_page();
void close_element_page();
void close_node_page();
void close_model_check_page();
void pop_model_check_placement();
void close_node_element_set_page();

// Commands that the SURFACE page calls: the surface split command and the
// FE boundary line command (the transformation page is
// app/preprocess/transform_page.h).
void surface_split_cmd();
void fe_boundary_line();
// The kernel entry of LINE/POINT:PROJECT.
void LPPROJECT();
