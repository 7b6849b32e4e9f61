// Stand-in of the own deck reader until it is built.
#include "base/command_standins.h"
#include "readers/own_deck_entry.h"

void READDECK(int& status) {
  standin_command("READDECK");
  status = -1;
}
