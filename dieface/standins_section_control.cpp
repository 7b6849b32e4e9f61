// Stand-ins for the binder moves and the surfaces of section and control
// lines until those subsystems are built.
#include "base/command_standins.h"
#include "dieface/section_control.h"

#include <cstring>


// Without binder moves a point stays where it is.
void transform_binder_pt(const float* in, float* out) {
  standin_command("transform_binder_pt");
  if (in && out && in != out) std::memmove(out, in, 3 * sizeof(float));
}
int build_surf_from_curves(const DynArray*) {
  standin_command("build_surf_from_curves");
  return 0;
}
