// Stand-in for the auto-setup framework until that subsystem is built.
#include "autosetup/autosetup.h"

#include "base/command_standins.h"
#include "graphics/overlays.h"

void auto_setup_main() { standin_command("KVMENUASINPUT"); }
void close_setup_document() {}

// No node pairs exist to show.
int get_node_pairs(int*, int) { return 0; }
