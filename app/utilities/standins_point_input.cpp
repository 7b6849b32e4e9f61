// Stand-in for the axis pick of the point input until it is built: the
// pick is reported as cancelled.
#include "app/utilities/coordinate_systems.h"
#include "base/command_standins.h"

void pick_axis_direction(float*) {
  standin_command("pick_axis_direction");
  AXISPICKSTATUS = -11;
}
