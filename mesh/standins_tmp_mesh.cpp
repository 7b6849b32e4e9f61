// Stand-ins of the meshers behind the temporary single-surface meshes until
// they are built: each meshes nothing and answers failure, so no temporary
// mesh is made; the surface-data check finds no fault.
#include "base/command_standins.h"
#include "mesh/tmp_mesh_services.h"

void check_surf_list(const int*, const int&, int& status) {
  standin_notice("check_surf_list");
  status = 0;
}

void DROPNEWNODES(const int&) { standin_notice("DROPNEWNODES"); }
