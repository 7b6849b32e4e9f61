// Stand-in for the binder mesher until the surface mesh drivers are built.
#include "base/command_standins.h"
#include "mesh/binder_mesh.h"

void mesh_binder_surf(const int&, const float&, const float&) { standin_command("mesh_binder_surf"); }
