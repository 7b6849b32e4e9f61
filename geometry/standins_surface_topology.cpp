// Stand-ins for the surface boundary topology until that subsystem is
// built: each says so and does nothing, leaving the error flag clear.
#include "base/command_standins.h"
#include "geometry/surface_topology.h"

void generate_surf_boundary_data(int, const int*, const float*, const float*, BdyEdgeRec**, BdyEdgeRec*,
                                 BdyTree** tree, BdySetOutput*, int&) {
  if (tree) *tree = nullptr;
  standin_command("generate_surf_boundary_data");
}
void build_bdy_topology(BdyEdgeRec**, BdyEdgeRec*, BdyTree*, double, BdySetOutput*, int&) {
  standin_command("build_bdy_topology");
}
void mesh_bdy_edges(BdyEdgeRec**, BdyEdgeRec*, const double&, const double&, double, double, int, BdySetOutput*,
                    int&) {
  standin_command("mesh_bdy_edges");
}
void generate_bdy_topology(BdyEdgeRec**, BdyEdgeRec*, double, BdySetOutput*, int&, int& status) {
  status = 1;  // nothing generated
  standin_command("generate_bdy_topology");
}
void detect_region_bdy_errors(int, const int*, const float*, const float*, BdyEdgeRec**, BdyEdgeRec*,
                              BdySetOutput*, int&) {
  standin_command("detect_region_bdy_errors");
}
void free_bdy_tree(BdyTree** tree) {
  if (tree) *tree = nullptr;
}
void free_bdy_edges(int, const int*) {}
void mesh_one_surf_boundary(const int&, const float*, int*, float*, float*, int*, int& nloop, const float&,
                            const float&, const float&, const float&, const int&, int& error) {
  standin_command("mesh_one_surf_boundary");
  nloop = 0;
  error = 1;
}
void mesh_surf_boundaries2(int*, const int&, float*, float*, int*, const int&, int*, ModelBox*, int&,
                           const ModelBox&, int*, const int&, const float&, const float&, int& stop, int& error) {
  standin_command("mesh_surf_boundaries2");
  stop = 0;
  error = 1;
}
