// The display side of the line table: drawing appended lines, the shown
// lines, and the deletions that compact the table.
#include "model/lines_display.h"

#include "base/messages.h"
#include "geometry/geometry_base.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

constexpr int PART_STRUCT_BASE = 1000;
constexpr int SCRATCH_COLOUR = 15;

bool part_shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] == 1; }

void hand_line_polyline(int first, int last, int colour) {
  set_colour(colour);
  polyline(last - first + 1, LINEXYZ[first]);
}

}  // namespace

int draw_added_line(int p, int first, int last, int mode) {
  if (mode <= 0 || p < 1 || p > PART_SLOTS) return 0;
  int colour;
  if (mode == 3) {
    // The pick-highlight slot doubles as the scratch colour slot.
    int slot = PARTCAP >= 1 && PARTCAP <= PART_SLOTS ? PARTCAP : PART_SLOTS;
    GATTR[slot] = SCRATCH_COLOUR;
    colour = GATTR[slot];
  } else {
    const int number = PART_STRUCT_BASE + p;
    open_struct(number);
    colour = GATTR[p];
  }
  int drawn = 0;
  if (SHOWLN == 1 && part_shown(p) && first >= 1 && last >= first) {
    hand_line_polyline(first, last, colour);
    drawn = 1;
  }
  if (mode != 3) close_struct();
  if (IDRAW != 1) redraw_graphics();
  return drawn;
}

int count_shown_lines() {
  if (NLINE <= 0) {
    ring_bell();
    store_msg(100412, "");
    return 0;
  }
  int shown = 0;
  for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i)
    if (part_shown(IMOD1000(LINEPK[i]))) ++shown;
  if (shown <= 0) {
    ring_bell();
    store_msg(101990, "");
    return 0;
  }
  return shown;
}

int list_shown_lines(DynArray* list) {
  if (!list) return -1;
  if (SHOWLN == 0) return 0;
  int n = 0;
  for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i)
    if (part_shown(IMOD1000(LINEPK[i]))) {
      append_dyn_array_int(list, i);
      ++n;
    }
  return n;
}

void delete_line_list(const DynArray* list, int compact) {
  int n = get_dyn_array_count(list);
  for (int j = 0; j < n; ++j) {
    int a = get_dyn_array_int(list, j);
    if (a >= 1 && a <= NLINE && a <= LINE_SLOTS) set_line_part(a, 0);
  }
  if (n > 0 && compact == 1) compact_lines();
}

void delete_part_lines(int p) {
  if (p < 1 || p > NPART) return;
  int n = 0;
  for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i)
    if (IMOD1000(LINEPK[i]) == p) {
      set_line_part(i, 0);
      ++n;
    }
  if (n == 0) return;
  compact_lines();
  // The part's structure is rebuilt with the model display's redraw.
  REDRAWMODEL();
  redraw_graphics();
}
