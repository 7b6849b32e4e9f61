// The boundary mesh of one surface by itself, until the boundary topology
// offers it: it says so and meshes nothing.
#include "base/command_standins.h"
#include "geometry/bdy_drivers.h"

void mesh_one_surf_boundary(const int&, const float*, int*, float*, float*, int*, int& nloop, const float&,
                            const float&, const float&, const float&, const int&, int& error) {
  standin_command("mesh_one_surf_boundary");
  nloop = 0;
  error = 1;
}
