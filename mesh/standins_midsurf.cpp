// Stand-in of the mid-surface generation until it is built: it keeps no
// curve lists, so there is nothing to bring up to date.
#include "base/command_standins.h"
#include "mesh/midsurf_curves.h"

void MIDSURFCRVS(const int&) { standin_notice("MIDSURFCRVS"); }
