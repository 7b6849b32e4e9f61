// Stand-in for binder design until that subsystem is built.
#include "dieface/binder.h"

#include "base/command_standins.h"

void dfe_binder_new() { standin_command("DFEMENUBNDNEWDLG"); }

void free_binder_data() {}
void free_binder_static_arrays() {}
