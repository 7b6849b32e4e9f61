#include "base/command_standins.h"
#include "mesh/front_services.h"

float abs_float(double) {
  standin_command("abs_float");
  return 0;
}
float twice_signed_area(double, double, double, double, double, double) {
  standin_command("twice_signed_area");
  return 0;
}
int same_model_node(int, int) {
  standin_command("same_model_node");
  return 0;
}
void get_coordinate_system_vectors(const int*, const int&, float*, float*, float*, int& flag) {
  standin_command("get_coordinate_system_vectors");
  flag = -1;
}
void project_pt_to_plane_frame(const float*, const float*, const float*, const float*, float& a, float& b) {
  standin_command("project_pt_to_plane_frame");
  a = b = 0;
}
void ADDNODE(const float&, const float&, const float&, int& node, int& status) {
  standin_command("ADDNODE");
  node = 0;
  status = 2;
}
void ADDSHELLELEM(const int*, const int&, const int&, const int&, const int&, int& status) {
  standin_command("ADDSHELLELEM");
  status = 1;
}
int QUADSPLIT = 0;
void get_surf_param_lengths(const int&, float& lu, float& v_at, float& lv, float& u_at) {
  standin_command("get_surf_param_lengths");
  lu = v_at = lv = u_at = 0;
}
void project_pt_onto_plane(const float*, const float*, float*) { standin_command("project_pt_onto_plane"); }
