// Stand-ins of the dynain reader and writer, the bead parts and the
// default view until they are built.
#include "analysis/translator_services.h"
#include "base/command_standins.h"

void READDYNAIN(int& status) {
  standin_command("READDYNAIN");
  status = -1;
}
void WRITEDYNAIN(const int&) { standin_command("WRITEDYNAIN"); }
void add_bead_parts() {}
void DEFAULTVIEW() { standin_command("DEFAULTVIEW"); }
