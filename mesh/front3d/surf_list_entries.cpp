#include "mesh/front3d/surf_list_entries.h"

#include "edit/occ_surface_bridge.h"
#include "mesh/mesh_surf_list.h"
#include "mesh/surf_mesh_switches.h"

void mesh_surf_list_with_params(const int* surfs, int count, float max_size, float min_size, float p4, float angle,
                                float p6, int type, int remesh, int mode) {
  const int n = !surfs || count < 0 ? 0 : count > SELSURF_CAP ? SELSURF_CAP : count;
  for (int i = 0; i < n; ++i) SELSURF[i] = surfs[i];
  NSELSURF = n;
  // The remesh word is also the mesh dialog's switch: the caller's choice
  // holds for this run only.
  const int dialog_remesh = REMESHOLD;
  REMESHOLD = remesh;
  // The geometry-kernel evaluator builds each surface from the model's
  // pools at its call, so no surface handles are built or released here.
  ALTSURFEVAL = 1;
  MESHSURFLIST(n, max_size, min_size, p4, angle, p6, type, mode);
  ALTSURFEVAL = 0;
  REMESHOLD = dialog_remesh;
}

void mesh_surf_list_with_defaults(const int* surfs, int count, float size) {
  mesh_surf_list_with_params(surfs, count, size, 0.5f, 0.15f, 20.0f, 2.5f, 2, 1, 3);
}
