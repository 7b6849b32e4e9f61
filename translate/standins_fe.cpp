// Stand-ins of the finite-element translators and export writers until
// they are built.
#include "base/command_standins.h"
#include "translate/fe_translators.h"

int write_vda_file() {
  standin_command("write_vda_file");
  return -1;
}
