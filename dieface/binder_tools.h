// The binder tools that the binder dialogs call beside meshing and
// deleting (construction, editing, motion, the geometry input of the
// binder types), and the die preparation outline binder meshing follows.
#pragma once

void binder_move_tool();
void binder_rotate_tool();
void binder_create_tool();
void binder_edit_tool();
void binder_section_tool();
void binder_part_select_tool();
void binder_geometry_tool();
void binder_page_tool();
void multi_binder_orient_tool();
void multi_binder_surf_tool();
void multi_binder_create_tool();
void multi_binder_mirror_tool();
void multi_binder_sew_tool();
void binder_extend_tool();

// The kind of the die preparation outline: -2 when there is no outline
// record, 1 to 3 its kind, 0 any other.
int get_outline_kind();
