#include "base/command_standins.h"
#include "edit/mesh_one_surf.h"

void MESHSURFTRI(const int&) { standin_command("MESHSURFTRI"); }
