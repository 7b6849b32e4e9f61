// Stand-ins of the import conversions until they are built.
#include "base/command_standins.h"
#include "edit/import_conversion.h"

void CONVMATPROP(const int&) { standin_command("CONVMATPROP"); }
void CONVSPRINGS(const int&) { standin_command("CONVSPRINGS"); }
