// Stand-ins for the dialog-driven fill types of the inner boundary fill
// until they are built.
#include "base/command_standins.h"
#include "dieface/inner_fill.h"

int auto_fill_holes(int, int, int) {
  standin_command("AUTO INNER FILL");
  return -1;
}
int fill_picked_hole(int, int, int, int) {
  standin_command("HOLE FILL");
  return -1;
}
int curve_fill(int, int, int, int) {
  standin_command("CURVE FILL");
  return -1;
}
int poly_fill_part(int, int) {
  standin_command("POLYGON FILL");
  return -1;
}
