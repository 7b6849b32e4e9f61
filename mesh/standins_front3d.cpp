#include "base/command_standins.h"
#include "mesh/front3d_services.h"

void find_collapsed_side(float, float, const float*, const float*, int& flag, int& side) {
  standin_command("find_collapsed_side");
  flag = side = 0;
}
void find_pole_node(const int*, int, const int*, const float*, const float*, int, int& node) {
  standin_command("find_pole_node");
  node = -1;
}
void control_net_box(SurfNet, float* box) {
  standin_command("control_net_box");
  for (int k = 0; k < 3; ++k) box[k] = 1e9f, box[k + 3] = -1e9f;
}
void set_up_minmax_box_for_nurbs_surf(int, SurfNet, SurfWeights, float, float*, int& error) {
  standin_command("set_up_minmax_box_for_nurbs_surf");
  error = 1;
}
