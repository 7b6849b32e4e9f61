// Stand-ins for the die-face data routines until that subsystem is built.
#include "base/command_standins.h"
#include "dieface/dieface_data.h"

int build_chain_curve(int&, int*, NurbsCurve*) {
  standin_command("build_chain_curve");
  return -1;
}

// No pop-lines exist until the die-face data are built.
int write_popline_records(std::FILE* f, int&, int&) { return f ? 0 : -1; }
