// Stand-in for the draw beads until that subsystem is built.
#include "analysis/draw_beads.h"

void free_draw_beads() {}
