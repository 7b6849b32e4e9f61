// Stand-in until the die-face mesh tools are built.
#include "dieface/dfe_mesh_mode.h"

int DFEMESHMODE = 0;

int get_dfe_mesh_mode() { return DFEMESHMODE; }
