// Stand-ins of the services in standins_frame.h: they answer as a cancelled
// dialog would.
#include "analysis/standins_frame.h"

#include "base/command_standins.h"
#include "model/part_ops.h"

// Nothing to reset while the quick setup is not built.
void reset_quick_setup_flag() {}
void name_and_values_dlg(float*, char*, const int&, float&, int& flag) {
  standin_command("name_and_values_dlg");
  flag = 0;
}
void list_choice_dlg(const char*, const char*, int& choice, int& flag) {
  standin_command("list_choice_dlg");
  choice = 0;
  flag = 0;
}
void motion_curve_dlg(int&, float*, float*, int& result) {
  standin_command("motion_curve_dlg");
  result = 0;
}
void force_time_curve_dlg(int&, float*, float*, int& result) {
  standin_command("force_time_curve_dlg");
  result = 0;
}
void fld_curve_dlg(int&, float*, float*, int& result) {
  standin_command("fld_curve_dlg");
  result = 0;
}

// Draw beads: none counted.
void count_drawbeads(int& count) {
  standin_command("count_drawbeads");
  count = 0;
}
// Material library: no section property chosen.
void select_property_dlg(const int&, int& property) {
  standin_command("select_property_dlg");
  property = 0;
}
