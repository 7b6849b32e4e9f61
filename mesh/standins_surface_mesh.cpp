#include "mesh/standins_surface_mesh.h"

#include "base/command_standins.h"

void DRAWSURFBDY(const int&, const int&, const int&) { standin_notice("DRAWSURFBDY"); }

void SFSKIN() { standin_command("SFSKIN"); }
void SFUNTRIM() { standin_command("SFUNTRIM"); }
void generate_medial_surface() { standin_command("generate_medial_surface"); }
void separate_surface_set() { standin_command("separate_surface_set"); }
int THINLOOPS(float*, float*, float*, float (*)[3], int*, int&, float&) {
  standin_command("THINLOOPS");
  return 1;  // nothing thinned
}

// The surface data check of the mid-surface commands: until it is built
// every surface passes.
void check_surf_list(const int*, const int& n, int* faults, int& overall) {
  standin_notice("check_surf_list");
  for (int i = 0; i < n; ++i) faults[i] = 0;
  overall = 0;
}
