// Stand-ins for the curves and utilities commands until they are built.
#include "analysis/curves_utils.h"

#include "base/command_standins.h"


// The pick of a local coordinate system answers as abandoned (-1).
void PICKLCS(int& lcs) {
  standin_command("PICKLCS");
  lcs = -1;
}

// Entries whose commands are not built yet.

int MAXLCID = 0;
