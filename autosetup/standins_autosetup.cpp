// Stand-in for the auto-setup framework until that subsystem is built.
#include "autosetup/autosetup.h"

#include "app/command_standins.h"

void auto_setup_main() { standin_command("KVMENUASINPUT"); }
void close_setup_document() {}
