// The part separator.
#include "model/part_separator.h"

#include "dieface/dfe_mesh_mode.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "model/part_line_selection.h"
#include "model/part_separation.h"
#include "model/store.h"

void SEPARATEPARTS() {
  if (NNODE <= 0) {
    kernel_bell();
    kernel_msg(102009, "");
    return;
  }
  for (int n = 1; n <= NNODE; ++n) ELSEL[n] = 0;
  begin_highlight();
  IHILITE = 1;
  kernel_msg(102011, "");
  if (get_dfe_mesh_mode() != 3) SELPARTSDB();
  if (NPARTSEL > 0) {
    for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p) {
      if (PARTSELFLAG[p] <= 0) continue;
      // A full node store stops the separation; the parts done so far stay
      // separated.
      if (separate_part(p) < 0) break;
    }
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
}

void separate_parts() { SEPARATEPARTS(); }
