// Stand-in for the quick setup until that subsystem is built.
#include "analysis/quick_setup.h"

#include "base/command_standins.h"
#include "model/part_ops.h"

// The part p leaves the quick setup when it is deleted.
void QSDELPART(const int&) { standin_command("QSDELPART"); }

void qs_gravity() { standin_command("KVMENUQSGRAVITY"); }
void qs_springback() { standin_command("KVMENUQSSPRINGBACK"); }
void qs_draw_die() { standin_command("KVMENUQSDRAWDIE"); }

// Nothing is imported.
int motion_excel_import() {
  standin_command("motion_excel_import");
  return -1;
}
