// Services of the line and surface kernel and of surface editing that the
// model layer calls; stand-ins in standins_*.cpp until they are built.
#pragma once

#include "geometry/surface_pick.h"  // PICKSURF

// Line and surface kernel: the interactive creation of a line (added 1
// when a line was appended). The stand-in adds nothing, and says so.
void MAKELINE(int& added);

void clear_surface_edit_tables();  // clears the surface-edit tables
