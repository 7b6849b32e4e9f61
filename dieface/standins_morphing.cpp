// Stand-in for morphing until that subsystem is built.
#include "dieface/morphing.h"

#include "base/command_standins.h"

void dfe_reengineer() { standin_command("DFEMENUREENGINEER"); }
void dfe_die_check() { standin_command("DFEMENUDIECHECK"); }
void scp_element_morphing() { standin_command("KVMENUSCPMORPHINE"); }
void check_mesh_deviation() { standin_command("check_mesh_deviation"); }

// Until the drags are built the frame and rectangle stay as the caller
// placed them, accepted.
int drag_rotate_box_frame(float* points, int count, float, float* x, float* y, float* z, float* origin, float&,
                          float&, float&, float&) {
  if (!points || count < 3 || !x || !y || !z || !origin) return -1;
  standin_command("drag_rotate_box_frame");
  return 1;
}
int drag_box_edges(const float* points, int count, const float* x, const float* y, const float* z,
                   const float* origin, float&, float&, float&, float&) {
  if (!points || count < 1 || !x || !y || !z || !origin) return -1;
  standin_command("drag_box_edges");
  return 1;
}
