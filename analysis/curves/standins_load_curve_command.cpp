// Stand-in for the load-curve command until it is built.
#include "analysis/curves/load_curve_command.h"

#include "base/command_standins.h"

void LOADCURVECMD() { standin_command("LOADCURVECMD"); }
void NEWLOADCURVE() { standin_command("NEWLOADCURVE"); }
void EDITLOADCURVE(int&) { standin_command("EDITLOADCURVE"); }
