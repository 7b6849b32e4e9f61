// Stand-ins of the meshers behind the temporary single-surface meshes until
// they are built: each meshes nothing and answers failure, so no temporary
// mesh is made; the surface-data check finds no fault.
#include "base/command_standins.h"
#include "mesh/tmp_mesh_services.h"

void discrete_surf_boundries(const int&, const float*, BdyWorkArrays&, int& count, const float&, const float&,
                             const float&, const int&, int& error) {
  standin_notice("discrete_surf_boundries");
  count = 0;
  error = 1;
}
void check_surf_bdy_loops(const int&, const int&, BdyWorkArrays&, int& status) {
  standin_notice("check_surf_bdy_loops");
  status = 1;
}
void tessellate_planar_trimmed_surf(const int&, const int&, BdyWorkArrays&, const int&, int& err1, int& err2) {
  standin_notice("tessellate_planar_trimmed_surf");
  err1 = err2 = 1;
}
void check_surf_list(const int*, const int&, int& status) {
  standin_notice("check_surf_list");
  status = 0;
}

void DROPNEWNODES(const int&) { standin_notice("DROPNEWNODES"); }
