// Stand-in for the mesh editing kernel until that subsystem is built.
#include "edit/edit_kernel.h"

#include "app/command_standins.h"

void SECTIONCUT() { standin_command("KVMENUUTISECTIONCUT"); }
