// Stand-ins of the services in standins_frame.h: they answer as a cancelled
// dialog would.
#include "analysis/standins_frame.h"

#include "app/command_standins.h"
#include "model/part_ops.h"

#include <cstring>
#include <map>


namespace {
std::string g_title;
std::map<std::string, int>& counts() {
  static std::map<std::string, int> c;
  return c;
}
void count(const char* name) { ++counts()[name]; }
}  // namespace

const std::string& last_value_dialog_title() { return g_title; }
int standins_frame_calls(const char* name) {
  auto it = counts().find(name);
  return it == counts().end() ? 0 : it->second;
}

void reset_quick_setup_flag() { count("reset_quick_setup_flag"); }
void XbInuput(const char* title, const char*, const int&, int*, float*, char*, const int*,
                      int& result) {
  count("XbInuput");
  g_title = title ? title : "";
  result = 3;
}
void name_and_values_dlg(float*, char*, const int&, float&, int& flag) {
  count("name_and_values_dlg");
  flag = 0;
}
void list_choice_dlg(const char*, const char*, int& choice, int& flag) {
  count("list_choice_dlg");
  choice = 0;
  flag = 0;
}
void edit_curve_table_dlg(int&, float*, float*, const char*, const int&) {
  count("edit_curve_table_dlg");
}
void reset_coord_dialog_state() { count("reset_coord_dialog_state"); }
void motion_curve_dlg(int&, float*, float*, int& result) {
  count("motion_curve_dlg");
  result = 0;
}
void force_time_curve_dlg(int&, float*, float*, int& result) {
  count("force_time_curve_dlg");
  result = 0;
}
void fld_curve_dlg(int&, float*, float*, int& result) {
  count("fld_curve_dlg");
  result = 0;
}

void pick_workplane_point(float*, int& status) {
  count("pick_workplane_point");
  status = -1;
}

// Draw beads: none counted.
void count_drawbeads(int& count) {
  standin_command("count_drawbeads");
  count = 0;
}
// Material library: no material and no section property chosen.
void select_blank_material(int& material) {
  standin_command("select_blank_material");
  material = 0;
}
void select_property_dlg(const int&, int& property) {
  standin_command("select_property_dlg");
  property = 0;
}
