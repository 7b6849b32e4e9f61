// Stand-ins for the curves and utilities commands until they are built.
#include "analysis/curves_utils.h"

#include "base/command_standins.h"


// Local coordinate systems: the dialog answers as cancelled (2), the accept
// question as cancel (3) and the pick as abandoned (-1), each saying so.
void lcs_dialog(float*, float*, int& answer) {
  standin_command("lcs_dialog");
  answer = 2;
}
void ask_accept_lcs(int& answer) {
  standin_command("ask_accept_lcs");
  answer = 3;
}
void PICKLCS(int& lcs) {
  standin_command("PICKLCS");
  lcs = -1;
}

// Entries whose commands are not built yet.
