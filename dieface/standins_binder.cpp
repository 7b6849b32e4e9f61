// Stand-in for binder design until that subsystem is built.
#include "dieface/binder.h"

#include "base/command_standins.h"


int run_trim_line_dlg(int, const char*, int, const std::vector<int>&, const std::vector<int>*, int, int) {
  standin_command("CREATE TRIM LINE");
  return -1;
}

void free_binder_data() {}
void free_binder_static_arrays() {}
