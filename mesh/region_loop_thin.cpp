// The thinning of a region's boundary loops before meshing: the run filter
// of the IGES boundary thinning, with its own tolerance step.
#include "base/messages.h"
#include "mesh/standins_surface_mesh.h"
#include "readers/igesconv/iges_thin.h"

int THINLOOPS(float* u, float* v, float* nodes, float (*pts)[3], int* ends, int& nloops, float& tol) {
  if (tol <= 0) tol = 0.0001f;
  if (nloops > 500) {
    ring_bell();
    print_msg(103188, "");
    return 1;
  }
  if (nloops < 1) return 0;
  return thin_loop_runs(u, v, nodes, pts, ends, nloops, tol, tol, 0.00001f, false);
}
