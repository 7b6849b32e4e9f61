// Stand-ins of the import conversions and the node index file until they
// are built.
#include "base/command_standins.h"
#include "edit/import_conversion.h"

void CONVMATPROP(const int&) { standin_command("CONVMATPROP"); }
void CONVSPRINGS(const int&) { standin_command("CONVSPRINGS"); }
void WRITENODEINDEX(const int&, int& status) {
  standin_command("WRITENODEINDEX");
  status = -1;
}
