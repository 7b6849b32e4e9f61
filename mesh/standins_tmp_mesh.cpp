// Stand-ins of the meshers behind the temporary single-surface meshes until
// they are built: each meshes nothing and answers failure, so no temporary
// mesh is made; the surface-data check finds no fault.
#include "base/command_standins.h"
#include "mesh/tmp_mesh_services.h"

void tessellate_untrimmed_surf(const int&, const int&, const float&, const float&, const float&, int& err1,
                               int& err2, int& status) {
  standin_notice("tessellate_untrimmed_surf");
  err1 = err2 = 1;
  status = 1;
}
void tessellate_trimmed_surf(const int&, const int&, BdyWorkArrays&, const int&, const float&, const float&,
                             const float&, int& err1, int& err2, int& status) {
  standin_notice("tessellate_trimmed_surf");
  err1 = err2 = 1;
  status = 1;
}
void check_surf_list(const int*, const int&, int& status) {
  standin_notice("check_surf_list");
  status = 0;
}

void DROPNEWNODES(const int&) { standin_notice("DROPNEWNODES"); }
