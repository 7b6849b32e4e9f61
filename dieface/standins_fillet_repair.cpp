// Stand-in for fillet meshing and mesh repair until that subsystem is built.
#include "dieface/fillet_repair.h"

#include "base/command_standins.h"

// No quality measure yet: every quadrilateral counts as poor, so the
// meshers split it into two triangles.
float calc_quad_quality(const float*, const float*, const float*, const float*) {
  standin_notice("calc_quad_quality");
  return 0.0f;
}
