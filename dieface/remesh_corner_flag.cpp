#include "dieface/dfe_mesh_mode.h"

int REMESHCORNERFLAG = 0;
