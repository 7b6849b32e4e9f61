// Stand-ins for the parts of the surface boundary topology not built yet:
// each says so and does nothing.
#include "base/command_standins.h"
#include "geometry/bdy_generate.h"

void generate_region_boundary_data(int&, int*, int*, ModelBox*, const ModelBox&, SurfBdyEdge**, SurfBdyEdgeEntry*,
                                   SurfBdySegTreeNode*& tree, int&, int&, const float&, int& error) {
  tree = nullptr;
  error = 1;  // nothing generated
  standin_command("generate_region_boundary_data");
}
