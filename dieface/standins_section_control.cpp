// Stand-ins for the die-face part sets and the outer boundary of section
// and control lines until those subsystems are built.
#include "base/command_standins.h"
#include "dieface/section_control.h"

void collect_die_part_elems(DynArray*) { standin_command("collect_die_part_elems"); }
void collect_outer_bdy_nodes(const int*, int, DynArray*) { standin_command("collect_outer_bdy_nodes"); }
