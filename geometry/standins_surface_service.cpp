// Stand-ins for routines of the surface service kernel until it is built.
#include "base/command_standins.h"
#include "geometry/surf_project.h"

void LABELLINE(const int*, const float (*)[3], const int&, const int&) { standin_notice("LABELLINE"); }

void SFTRIM() { standin_command("SFTRIM"); }
