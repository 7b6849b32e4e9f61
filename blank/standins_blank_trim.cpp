// The element trimming kernel until it is built: the crossed elements stay
// whole.
#include "base/command_standins.h"
#include "blank/blank_trim.h"

void TRIMELEMSBYOUTLINE(const double*, const double*, const int&, const int&) {
  standin_command("TRIMELEMSBYOUTLINE");
}
