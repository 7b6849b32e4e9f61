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
  // Its attributes in the draw-bead editor: the property ID (0 none), the
  // force fraction (percentage / 100), the ID of the part it is locked to
  // (0 none), the bead box size, the selection flag and its line in the
  // editor's list (0 when not listed).
  int prop_id = 0;
  float force_fraction = 1.0f;
  int part_id = 0;
  float box_size = 0.0f;
  int selected = 0;
  int line = 0;
};
struct DrawBeadList {
  int count;
  DrawBead* beads;
};
extern DrawBeadList DRAWBEADS;

// The model's bead box setting (1 on) and size, and the bead drawing mode
// (2: the beads are not drawn).
extern int BEADBOXON;
extern float BEADBOXSIZE;
extern int BEADREPR;
// Who opened the draw-bead editor: 1 the Tools menu, 2 the quick setup, 3
// the auto-setup module.
extern int BEADDLGMODE;

// Bead operations of the draw-bead editor.
// Reworks the elements of the bead parts before editing.
void prepare_beads_for_editing();
// One bead picked in the view: its 0-based position, -1 for none.
int pick_bead();
// Removes the bead at position i from the list.
void delete_bead(int i);
// The bead numbering starts again at 1.
void reset_bead_numbers();
// A part picked in the view: its index (below 1 none) and its shell
// elements in list (room for NELEM entries), count in n.
void pick_part_elements(int& part, int* list, int& n);
// Projects both point lists of bead i onto the elements along dir.
void project_bead_points(int i, const int* list, int n, const float* dir);
// Redraws every bead.
void redraw_beads();
// Closing the editor: every draw-bead property whose word 14 is 1 gets
// word 7 = 0 and word 10 = 1.
void reset_percentage_props();
// The default force of a bead property.
float default_bead_force();

// Draws a bead's projected line four pixels wide in the colour index and
// writes its number beside its middle point.
void draw_bead(const DrawBead& bead, int colour, int mode);

// The number of draw beads of the list whose data record is present.
void count_beads(int& count);

// Over an animation frame: the projected beads whose part no longer exists,
// in colour 1.
void draw_unattached_beads();
