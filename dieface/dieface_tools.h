// Menu commands and tools of mesh segmentation and the die-face tools.
#pragma once

// Menu commands.
void dfe_accessory();
void bse_preparation();
void bse_development();
void dfe_addendum();
void dfe_modification();

// SURFACE page commands of the die-face tools, each a whole command with
// its own help code and undo level: mesh to surface and the surface check.
void mesh_to_surface_cmd();
void surface_check_cmd();
// The surface editing's extend-surface dialog.
void run_surface_extend();

// The tools of the development menu (screen menu 120400) that belong to
// the die-face tools.
void blank_trim_cmd();
void run_node_error_dlg();
void curve_2d_tool();
void dfe_auto_remesh_cmd();
void skin_surfaces_tool();
void dfe_fillet_mesh_cmd();
// Tools of the die preparation dialog.
void dfe_unfold_flange_cmd();
void dfe_surface_edit_cmd();
void dfe_surface_split_cmd();
void dfe_topology_repair_cmd();
void dfe_sidestep_cmd();
void dfe_outer_smooth_cmd();
void run_elem_morph_line_dlg();
// The volume mesh dialog.
void run_vol_mesh_dlg();

// 1 while the development menu runs its surface mesh command: the surface
// mesher then fills small planar holes.
extern int BLANKDEVMESH;
