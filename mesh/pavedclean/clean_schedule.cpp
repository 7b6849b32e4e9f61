#include "mesh/pavedclean/paved_clean_passes.h"
#include "mesh/quadpaver/paver_entry.h"

namespace {
using CleanPass = void(PaveSurface*, NodeSlot*, int, double, ElemList*, int&);
CleanPass* const CLEAN_SCHEDULE[] = {
    remove_triangles_at_interior_nodes, repair_quads_beside_triangles, collapse_sharp_triangle_edges,
    remove_triangles_at_interior_nodes, repair_quads_beside_triangles, remove_valence3_quad_nodes,
    collapse_sharp_triangle_edges,      remove_triangles_at_interior_nodes, repair_quads_beside_triangles,
    remove_valence3_quad_nodes,         remove_valence3_quad_nodes,        remove_valence3_node_pairs,
    collapse_sharp_triangle_edges,      remove_triangles_at_interior_nodes, repair_quads_beside_triangles,
    remove_valence3_quad_nodes,         remove_valence3_quad_nodes,        remove_valence3_node_pairs,
    merge_quads_between_triangles};
}  // namespace

void clean_paved_mesh(PaveSurface& ps, NodeSlot* table, int count, float h, ElemList& elems, int& status) {
  status = 0;
  for (CleanPass* pass : CLEAN_SCHEDULE) {
    pass(&ps, table, count, double(h), &elems, status);
    if (status == 1) return;
  }
  smooth_paved_mesh_nodes(&ps, table, count, status);
}
