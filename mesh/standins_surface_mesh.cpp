#include "mesh/standins_surface_mesh.h"

#include "base/command_standins.h"

void generate_medial_surface() { standin_command("generate_medial_surface"); }
void separate_surface_set() { standin_command("separate_surface_set"); }

// The surface data check of the mid-surface commands: until it is built
// every surface passes.
void check_surf_list(const int*, const int& n, int* faults, int& overall) {
  standin_notice("check_surf_list");
  for (int i = 0; i < n; ++i) faults[i] = 0;
  overall = 0;
}
