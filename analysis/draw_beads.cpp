// Stand-in for the draw beads until that subsystem is built.
#include "analysis/draw_beads.h"

DrawBeadList DRAWBEADS = {0, nullptr};

void free_draw_beads() {}
