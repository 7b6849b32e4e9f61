// Stand-in for the draw beads until that subsystem is built.
#pragma once

// Frees the draw-bead list (at exit and when a new model's defaults apply).
void free_draw_beads();
