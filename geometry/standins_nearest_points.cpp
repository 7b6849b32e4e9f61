// Stand-in for the nearest point of a line until the line kernel's
// nearest-point routines are built.
#include "base/command_standins.h"
#include "geometry/measuring.h"

void NEARPTLINE(float*, const int&, const float*, int& flag, int& status) {
  standin_command("NEARPTLINE");
  flag = 0;
  status = -1;
}
