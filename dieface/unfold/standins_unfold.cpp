// Stand-in for the building of the unfolded surfaces until it is built:
// the command ends after the developed lengths are measured.
#include "base/command_standins.h"
#include "dieface/unfold/unfold_flange.h"

void unfold_flange(UnfoldFlangeState&, float, int& again) {
  again = 0;
  standin_command("UNFOLDED SURFACE");
}
