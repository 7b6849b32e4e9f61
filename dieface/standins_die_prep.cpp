// Stand-ins for the double attach and the tipping of the die preparation
// until they are built.
#include "base/command_standins.h"
#include "dieface/die_prep_services.h"

void run_double_attach_control() { standin_command("DOUBLE ATTACH"); }
void enter_tipping_page() { standin_command("TIPPING"); }
void run_tipping_control() { standin_command("TIPPING"); }
