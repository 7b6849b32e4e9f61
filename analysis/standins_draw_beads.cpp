// Stand-ins for the drawing of the draw beads.
#include "analysis/draw_beads.h"

#include "base/command_standins.h"

void count_beads(int& count) {
  standin_command("count_beads");
  count = 0;
}
void draw_bead(const DrawBead&, int, int) { standin_notice("draw_bead"); }

void prepare_beads_for_editing() {}  // no bead part exists to rework
int pick_bead() {
  standin_command("pick_bead");
  return -1;
}
void delete_bead(int) { standin_command("delete_bead"); }
void reset_bead_numbers() {}
void pick_part_elements(int& part, int*, int& n) {
  standin_command("pick_part_elements");
  part = 0;
  n = 0;
}
void project_bead_points(int, const int*, int, const float*) { standin_command("project_bead_points"); }
void redraw_beads() { standin_notice("redraw_beads"); }
float default_bead_force() {
  standin_notice("default_bead_force");
  return 0.0f;
}
