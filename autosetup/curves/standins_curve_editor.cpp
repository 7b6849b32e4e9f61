// Stand-in for the curve editor until it is built: nothing is edited.
#include "autosetup/curves/curve_editor.h"

#include "base/command_standins.h"

int edit_points_with_curve_editor(double (*)[2], int, int, int) {
  standin_command("edit_points_with_curve_editor");
  return -1;
}
