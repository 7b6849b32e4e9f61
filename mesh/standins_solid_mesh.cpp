// Stand-ins of the solid meshing commands until they are built.
#include "base/command_standins.h"
#include "dieface/dieface_tools.h"

void run_vol_mesh_dlg() { standin_command("run_vol_mesh_dlg"); }
