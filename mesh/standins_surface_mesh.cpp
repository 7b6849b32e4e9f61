#include "mesh/standins_surface_mesh.h"

#include "base/command_standins.h"
#include "mesh/surf_mesh_drivers.h"

void DRAWSURFBDY(const int&, const int&, const int&) { standin_notice("DRAWSURFBDY"); }

void SFSKIN() { standin_command("SFSKIN"); }
void SFUNTRIM() { standin_command("SFUNTRIM"); }
void generate_medial_surface() { standin_command("generate_medial_surface"); }
void separate_surface_set() { standin_command("separate_surface_set"); }

// The four mesh drivers of the surface mesh command: until they are built a
// mesh turn makes nothing (action 1) and there is nothing to accept or
// reject.
void PARTMESHDRV(int& action, const int&) {
  standin_command("PARTMESHDRV");
  action = 1;
}
void FREEFORMMESHDRV(const int&, const float&, const float&, const float&, const float&, const float&, const int&,
                     int& action) {
  standin_command("FREEFORMMESHDRV");
  action = 1;
}
void BDYMESHDRV(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], const int&, const float&,
                const float&, const float&, const float&, const int&, int& action) {
  standin_command("BDYMESHDRV");
  action = 1;
}
void TRIMESHDRV(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], const int&, const float&,
                const float&, const int&, int& action) {
  standin_command("TRIMESHDRV");
  action = 1;
}
