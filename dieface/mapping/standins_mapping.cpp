// Stand-ins of the surface mapping until its SCP road, its refits and its
// deviation display are built.
#include "base/command_standins.h"
#include "dieface/mapping/map_checks.h"
#include "dieface/mapping/map_engines.h"

int map_surfs_by_own_mesh(MapMesh*, const int*, int, double*, int, DynArray*) {
  standin_command("MAPPING THROUGH THE SURFACES' OWN MESH");
  return -1;
}

void fit_mapped_surfs(const int*, int, MapMesh*, const DynArray*, const DynArray*, const DynArray*, const DynArray*,
                      int, double*) {
  standin_command("SURFACE REFIT");
}

int match_meshes_by_topology(const int*, int, int*, int, const int*, int, const int*, int) {
  standin_command("MESH MATCHING BY TOPOLOGY");
  return 0;
}

void map_surfs_by_morph(const int*, int, MapMesh*, double*, const int*, const int*, int, const int*, const int*,
                        int) {
  standin_command("SCP SURFACE MAPPING");
}

void map_new_surfs(const int*, int, MapMesh*, double*, const int*, const int*, int, const int*, const int*, int, int,
                   double) {
  standin_command("FILTERED SCP SURFACE MAPPING");
}

int map_surfs_by_original_mesh(MapMesh*, const int*, int, MapMesh*, double*, int, const int*, int) {
  standin_command("MAPPING THROUGH THE ORIGINAL MESH");
  return 0;
}

void plot_map_deviation(const int*, int, const double*, int, double) {
  standin_command("SURFACE MAPPING DEVIATION PLOT");
}

void query_map_deviation(const int*, int, const double*) { standin_command("SURFACE MAPPING DEVIATION QUERY"); }
