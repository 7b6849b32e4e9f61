// Stand-ins of the solid and element surface meshing commands until they
// are built.
#include "base/command_standins.h"
#include "dieface/dieface_tools.h"

void run_vol_mesh_dlg() { standin_command("run_vol_mesh_dlg"); }
void elem_surface_mesh_cmd() { standin_command("ELEMENT:SURFACE MESH"); }
