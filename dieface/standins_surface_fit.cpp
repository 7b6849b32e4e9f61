// Stand-in for the polygon fill of surface fitting until it is built.
#include "base/command_standins.h"
#include "dieface/surface_fit_fill.h"

int fill_picked_polygon(SegLoop*, int) {
  standin_command("POLYGON FILL");
  return -1;
}
