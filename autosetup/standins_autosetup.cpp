// Stand-in for the auto-setup framework until that subsystem is built.
#include "autosetup/autosetup.h"

#include "base/command_standins.h"
#include "graphics/overlays.h"

// The simulation document is not built yet: none is created, so the setup
// ends after the new-simulation dialog.
int create_simulation() {
  standin_command("create_simulation");
  return 0;
}
void close_setup_document() {}

// No node pairs exist to show.
int get_node_pairs(int*, int) { return 0; }
