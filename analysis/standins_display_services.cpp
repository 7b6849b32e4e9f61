// Stand-ins of the view dialogs, the tool set-up and the draw beads that
// the model display calls: no exploded view, no waiting, no tool animation
// and no beads to draw.
#include "graphics/neighbours.h"
#include "graphics/standins_display.h"

int exploded_view_on() { return 0; }
void exploded_part_offset(int, float& dx, float& dy, float& dz) { dx = dy = dz = 100000.0f; }

void wait_ms(int) {}
void tool_animation_overlay() {}

void draw_beads() {}
