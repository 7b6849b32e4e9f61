#include "mesh/patch_mesh.h"

#include "mesh/regions/mapped_mesh.h"

void mesh_fillet_patch(const int& ns, const int* nodes, const float* u, const float* v, const int& nbn, const float*,
                       const float*, const int*, const int& ncorner, const int* ncnpt, const float& size,
                       const int& part, const float*, const int&, const int&, int& meshflg) {
  meshflg = 1;
  if (ncorner != 4 || ncnpt[1] != 1) return;
  const int s1 = ncnpt[2] - ncnpt[1], s2 = ncnpt[3] - ncnpt[2], s3 = ncnpt[4] - ncnpt[3], s4 = nbn + 1 - ncnpt[4];
  if (s1 < 1 || s2 < 1 || s1 != s3 || s2 != s4) return;
  int st = 0;
  const int straight = 0;
  quadsurmesh(ns, nodes, nbn, u, v, s1, s2, part, straight, size, st);
  meshflg = st ? 1 : 0;
}
