// Stand-ins for the drawing of the draw beads.
#include "analysis/draw_beads.h"

#include "base/command_standins.h"

void count_beads(int& count) {
  standin_command("count_beads");
  count = 0;
}
void draw_bead(const DrawBead&, int, int) { standin_notice("draw_bead"); }
