// Stand-in for the draw beads until that subsystem is built.
#pragma once

// Frees the draw-bead list (at exit and when a new model's defaults apply).
void free_draw_beads();

// The draw beads. A bead projected onto a part carries a projection record
// with the index of that part (0-based; it may be left pointing at a part
// that has since been deleted).
struct DrawBeadProjection {
  int part;
};
struct DrawBead {
  int number;
  DrawBeadProjection* projection;  // null while the bead is not projected
};
struct DrawBeadList {
  int count;
  DrawBead* beads;
};
extern DrawBeadList DRAWBEADS;

// Draws a bead's projected line four pixels wide in the colour index and
// writes its number beside its middle point.
void draw_bead(const DrawBead& bead, int colour, int mode);

// The number of draw beads of the list whose data record is present.
void count_beads(int& count);

// Over an animation frame: the projected beads whose part no longer exists,
// in colour 1.
void draw_unattached_beads();
