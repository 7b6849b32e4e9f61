// Stand-ins for the inner boundary fill dialog until it is built.
#include "app/dieface/inner_fill_dialog.h"
#include "base/command_standins.h"

void dfe_inner_fill_cmd() { standin_command("INNER FILL"); }
void run_inner_fill_dlg() { standin_command("run_inner_fill_dlg"); }
