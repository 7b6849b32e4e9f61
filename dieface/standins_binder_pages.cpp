// Stand-ins for the binder tools that the binder dialogs offer beside
// meshing and deleting: the construction, editing and motion of binder
// surfaces and the die preparation outline they follow.
#include "base/command_standins.h"
#include "dieface/binder_tools.h"

void binder_move_tool() { standin_command("BINDER MOVE"); }
void binder_rotate_tool() { standin_command("BINDER ROTATE"); }
void binder_create_tool() { standin_command("BINDER CREATE"); }
void binder_edit_tool() { standin_command("BINDER EDIT"); }
void binder_section_tool() { standin_command("BINDER SECTION LINES"); }
void binder_part_select_tool() { standin_command("BINDER PART SELECT"); }
void binder_geometry_tool() { standin_command("BINDER GEOMETRY INPUT"); }
void binder_page_tool() { standin_command("BINDER DESIGN PAGE"); }
void multi_binder_orient_tool() { standin_command("BINDER ORIENT"); }
void multi_binder_surf_tool() { standin_command("BINDER SURFACES"); }
void multi_binder_create_tool() { standin_command("MULTIPLE BINDER CREATE"); }
void multi_binder_mirror_tool() { standin_command("BINDER MIRROR"); }
void multi_binder_sew_tool() { standin_command("BINDER SEW"); }
void binder_extend_tool() { standin_command("SURFACE EXTEND"); }

// No die preparation outline record is kept yet: binders are meshed
// without it.
int get_outline_kind() { return -2; }
