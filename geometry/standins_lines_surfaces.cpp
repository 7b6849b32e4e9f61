// Stand-ins for the line and surface kernel until it is built.
#include "geometry/standins_frame.h"

#include "base/command_standins.h"

void MAKELINE(int& added) {
  standin_command("MAKELINE");
  added = 0;
}
