// Stand-ins of the export writers until they are built.
#include "base/command_standins.h"
#include "translate/export.h"

void export_q3d_file(const char*) { standin_command("export_q3d_file"); }
