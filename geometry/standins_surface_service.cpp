// Stand-ins for routines of the surface service kernel until it is built.
#include "base/command_standins.h"
#include "geometry/surf_project.h"

void LABELLINE(const int*, const float (*)[3], const int&, const int&) { standin_notice("LABELLINE"); }


#include "geometry/surf_curve_tool.h"

void SCRVTOOL(const int&, int& ierr, const int&) {
  standin_command("SCRVTOOL");
  ierr = 1;
}
