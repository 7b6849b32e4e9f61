// The mesh cleanup subsystem until it is built: the whole-mesh clean-up
// leaves the mesh as it is and reports it done.
#include "base/command_standins.h"
#include "mesh/mesh_cleanup.h"

void clean_mesh_for_whole_model(const int&, const int&, const float&, int& status) {
  standin_notice("clean_mesh_for_whole_model");
  status = 0;
}

// The element improvement until it is built: the new elements stay as the
// meshers made them.
void build_improve_data(const int&, const int*, const int&, const int&) { standin_notice("build_improve_data"); }
void run_improve_passes(const float&) {}
void free_improve_data() {}
// The free-edge treatment until it is built: the edges stay as they are.
void build_free_edge_loop(const int (*)[4], const int&, const int (*)[4], const int&, const int&, int*, const int&,
                          const int&) {
  standin_notice("build_free_edge_loop");
}
