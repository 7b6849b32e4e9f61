// Until the meshers of one surface are built they mesh nothing.
#include "mesh/standins_freeform.h"

#include "base/command_standins.h"

void mesh_free_form_surf(const int&, const int&, const int*, const int&, const int*, float*, float*, const float*,
                         const int*, const float&, const float&, const float&, const float&, int& elem_status,
                         int& node_status, int& fail) {
  standin_command("mesh_free_form_surf");
  elem_status = node_status = 0;
  fail = 1;
}
void mesh_surfs_via_dom_trian(const int&, const int&, const int*, const int&, const int*, float*, float*,
                              const float*, const int*, const float&, const float&, const float&, const float&,
                              int& elem_status, int& node_status, int& fail) {
  standin_command("mesh_surfs_via_dom_trian");
  elem_status = node_status = 0;
  fail = 1;
}
void mesh_planar_surf(const int&, const int&, const int*, const int&, const int*, float*, float*, const float&,
                      const float&, int& elem_status, int& node_status) {
  standin_command("mesh_planar_surf");
  elem_status = node_status = 0;
}
