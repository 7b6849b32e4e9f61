// Stand-ins of the finite-element translators and export writers until
// they are built.
#include "base/command_standins.h"
#include "translate/fe_translators.h"

void RDABAQUS(int& status) {
  standin_command("RDABAQUS");
  status = -1;
}
void WRABAQUS() { standin_command("WRABAQUS"); }
void WRITEBINMODEL() { standin_command("WRITEBINMODEL"); }
int write_index_file() {
  standin_command("write_index_file");
  return -1;
}
int write_vda_file() {
  standin_command("write_vda_file");
  return -1;
}
