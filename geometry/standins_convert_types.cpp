// Stand-in of the type conversion of imported data until it is built.
#include "base/command_standins.h"
#include "geometry/convert_types.h"

void CONVTYPES(const int&) { standin_command("CONVTYPES"); }
