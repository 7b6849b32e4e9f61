// Stand-ins for the Utilities commands of the line and surface kernel.
#include "geometry/line_commands.h"

#include "base/command_standins.h"

void COSYSCMD() { standin_command("COSYSCMD"); }
