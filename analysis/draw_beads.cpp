// Stand-in for the draw beads until that subsystem is built.
#include "analysis/draw_beads.h"

DrawBeadList DRAWBEADS = {0, nullptr};

void free_draw_beads() {}

int BEADBOXON = 0;
float BEADBOXSIZE = 20.0f;
int BEADREPR = 1;
int BEADDLGMODE = 1;
