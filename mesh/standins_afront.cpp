// The projection of the 3-D front mesher, until that mesher is built:
// subsystem 6's projection of a point onto the current surface.
#include "geometry/projection.h"
#include "mesh/afront_candidates.h"

void project_pt_to_surf(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                        const float* target, const double& u0, const double& v0,
                        const float*, float* out, float& u, float& v, int& status) {
  const SurfEval e{s, net, w, bin};
  int flag = 0;
  project_pt_on_surf(&e, target, float(u0), float(v0), out, u, v, flag);
  status = 0;
}
