// Stand-in for the boundary thinning of the IGES surface conversion.
#include "base/command_standins.h"
#include "readers/igesconv/iges_thin.h"

void THINBDYPTS(float*, float*, float*, float (*)[3], int*, int&, const float&, const int&) {
  standin_command("THINBDYPTS");
}
