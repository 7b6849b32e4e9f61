// Stand-ins for the File menu commands that are not built yet.
#include "model/dbfile.h"

#include "base/command_standins.h"

void print_to_printer() { standin_command("KVMENUFILEPRINT"); }
void file_print_setup() { standin_command("KVMENUFILEPRINTSETUP"); }
