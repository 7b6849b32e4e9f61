// Stand-in for mesh segmentation and the die-face tools until that subsystem is built.
#include "dieface/dieface_tools.h"

#include "base/command_standins.h"

void dfe_accessory() { standin_command("KVMENUCRTACCESSORY"); }
void bse_preparation() { standin_command("BSEMENUPREPARATION"); }
void bse_development() { standin_command("BSEMENUDEVELOPMENT"); }
void dfe_addendum() { standin_command("DFEMENUADDENDUM"); }
void dfe_modification() { standin_command("DFEMENUMODIFICATION"); }

void mesh_to_surface_cmd() { standin_command("MORPHING:MESH TO SURFACE"); }
void surface_check_cmd() { standin_command("SURFACE:SURFACE CHECK"); }
void run_surface_extend() { standin_command("run_surface_extend"); }

void blank_trim_cmd() { standin_command("BLANK OPERATION:TRIM"); }
void run_node_error_dlg() { standin_command("run_node_error_dlg"); }
void curve_2d_tool() { standin_command("curve_2d_tool"); }
void dfe_auto_remesh_cmd() { standin_command("MORPHING:AUTO REMESH"); }
void skin_surfaces_tool() { standin_command("skin_surfaces_tool"); }
void dfe_fillet_mesh_cmd() { standin_command("FILLET MESH"); }
void dfe_surface_edit_cmd() { standin_command("SURFACE EDIT"); }
void dfe_surface_split_cmd() { standin_command("SURFACE SPLIT"); }
void dfe_topology_repair_cmd() { standin_command("SELECT MESH PART TO REPAIR"); }
void dfe_sidestep_cmd() { standin_command("MORPHING:SIDESTEP"); }
void dfe_outer_smooth_cmd() { standin_command("OUTER SMOOTH"); }
void run_elem_morph_line_dlg() { standin_command("run_elem_morph_line_dlg"); }
