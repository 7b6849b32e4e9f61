// The MODEL CHECK page of the Preprocess menu: a side-panel tool window of
// 14 model check buttons and 11 mesh repair buttons, the element label and
// shrink switches and Close, and the command handlers behind its buttons.
#pragma once

// Help codes of the page while it is open and of every check it runs.
constexpr int MODEL_CHECK_PAGE_HELP = 0x30500;
constexpr int MODEL_CHECK_HELP = 0x30501;

// The handler of "KVMENUMODELCHECK": opens the page and waits for toolkit
// events until it closes. Does nothing while a command runs, when the
// Preprocess menu or its Model Check item is inactive, or when the page is
// already open. The page's closer and the giving back of its placement
// (close_model_check_page, pop_model_check_placement) are declared in
// edit/preprocess.h.
void open_model_check_page();
// True while the page is open.
bool model_check_page_open();

// Command handlers of the checks, in button order.
void model_check_auto_plate_normal();
void model_check_boundary_display();
void model_check_aspect_ratio();
void model_check_interior_angle();
void model_check_overlap();
void model_check_plate_normal_display();  // no undo level
void model_check_element_size();
void model_check_taper();
void model_check_warpage();
void model_check_feature_line();
void model_check_die_lock();
void model_check_time_step();
void model_check_section_cut();
void model_check_mesh_deviation();  // no undo level
// Command handlers of the mesh repair group, in button order.
void mesh_repair_create_shell();
void mesh_repair_modify_element();
void mesh_repair_delete_element();
void mesh_repair_split_element();
void mesh_repair_move_node();
void mesh_repair_coincide_nodes();
void mesh_repair_nodes_between();
void mesh_repair_project_nodes();
void mesh_repair_gap_repair();
void mesh_repair_auto_repair();
void mesh_repair_inner_fill();
