// Replaceable definitions of the services in standins_frame.h: they record
// their call and answer as a cancelled dialog would.
#include "analysis/standins_frame.h"

#include <cstring>
#include <map>

#define KV_WEAK [[gnu::weak]]

namespace {
std::map<std::string, int>& counts() {
  static std::map<std::string, int> c;
  return c;
}
void count(const char* name) { ++counts()[name]; }
}  // namespace

int standins_frame_calls(const char* name) {
  auto it = counts().find(name);
  return it == counts().end() ? 0 : it->second;
}

KV_WEAK void reset_quick_setup_flag() { count("reset_quick_setup_flag"); }
KV_WEAK void name_and_values_dlg(float*, char*, const int&, float&, int& flag) {
  count("name_and_values_dlg");
  flag = 0;
}
KV_WEAK void list_choice_dlg(const char*, const char*, int& choice, int& flag) {
  count("list_choice_dlg");
  choice = 0;
  flag = 0;
}
KV_WEAK void edit_curve_table_dlg(int&, float*, float*, const char*, const int&) {
  count("edit_curve_table_dlg");
}
KV_WEAK void reset_coord_dialog_state() { count("reset_coord_dialog_state"); }
KV_WEAK void motion_curve_dlg(int&, float*, float*, int& result) {
  count("motion_curve_dlg");
  result = 0;
}
KV_WEAK void force_time_curve_dlg(int&, float*, float*, int& result) {
  count("force_time_curve_dlg");
  result = 0;
}
KV_WEAK void fld_curve_dlg(int&, float*, float*, int& result) {
  count("fld_curve_dlg");
  result = 0;
}

KV_WEAK void pick_workplane_point(float*, int& status) {
  count("pick_workplane_point");
  status = -1;
}
