// Stand-ins for routines of the surface service kernel until it is built.
#include "base/command_standins.h"
#include "geometry/surf_project.h"

void SFTRIM() { standin_command("SFTRIM"); }
void SFREMHOLE() { standin_command("SFREMHOLE"); }
