// Stand-ins for the draw-bead create and modify dialogs.
#include "app/toolsetup/standins_drawbead_dialogs.h"

#include "base/command_standins.h"

void drawbead_create_dlg() { standin_command("drawbead_create_dlg"); }
void drawbead_modify_dlg() { standin_command("drawbead_modify_dlg"); }
