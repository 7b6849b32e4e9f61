// The draw beads left behind by deleted parts, drawn over the frames of
// the tool animation.
#include "analysis/draw_beads.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/store.h"

void draw_unattached_beads() {
  if (DRAWBEADS.count <= 0 || !DRAWBEADS.beads) return;
  set_overlay_attribs(0);
  load_3d_projection();
  for (int& c : GLCOLCUR) c = -1;
  for (int i = 0; i < DRAWBEADS.count; ++i) {
    const DrawBead& bead = DRAWBEADS.beads[i];
    if (!bead.projection) continue;
    const int part = bead.projection->part;
    if (part < 0 || part >= NPART) draw_bead(bead, 1, 0);
  }
  set_overlay_attribs(1);
  for (int& c : GLCOLCUR) c = -1;
}
