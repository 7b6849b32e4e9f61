// Until the planar mesher of one surface is built it meshes nothing.
#include "mesh/standins_freeform.h"

#include "base/command_standins.h"

void mesh_planar_surf(const int&, const int&, const int*, const int&, const int*, float*, float*, const float&,
                      const float&, int& elem_status, int& node_status) {
  standin_command("mesh_planar_surf");
  elem_status = node_status = 0;
}
