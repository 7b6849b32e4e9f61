// Stand-ins for the interactive key point and key curve edits of the double
// attach and for the tipping of the die preparation until they are built.
#include "base/command_standins.h"
#include "dieface/die_prep_services.h"
#include "dieface/double_attach.h"

int edit_bdy_key_points(DoubleAttachEngine&) {
  standin_command("DOUBLE ATTACH");
  return 0;
}
int add_key_curve(DoubleAttachEngine&, int) {
  standin_command("DOUBLE ATTACH");
  return 0;
}
int edit_key_curve(DoubleAttachEngine&, int) {
  standin_command("DOUBLE ATTACH");
  return 0;
}
int edit_key_curve_mirrored(DoubleAttachEngine&, int) {
  standin_command("DOUBLE ATTACH");
  return 0;
}
void enter_tipping_page() { standin_command("TIPPING"); }
void run_tipping_control() { standin_command("TIPPING"); }
