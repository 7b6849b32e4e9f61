// Stand-ins of the tool set-up and the draw beads that the model display
// calls: no waiting, no tool animation and no beads to draw.
#include "graphics/neighbours.h"
#include "graphics/standins_display.h"

void wait_ms(int) {}
void tool_animation_overlay() {}

void draw_beads() {}
