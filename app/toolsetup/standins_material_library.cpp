// Stand-ins for the material library's file operations until that
// subsystem is built.
#include "app/toolsetup/material_chooser.h"

#include "base/command_standins.h"

void import_material_action() { standin_command("import_material_action"); }
void export_material() { standin_command("export_material"); }
void pick_library_material() { standin_command("pick_library_material"); }
void reload_material_library() { standin_command("reload_material_library"); }
