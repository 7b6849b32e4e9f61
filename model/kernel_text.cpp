#include "model/kernel_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/solid_faces.h"
#include "graphics/standard_views.h"
#include "graphics/standins_frame.h"
#include "model/compaction.h"
#include "model/file_manager.h"
#include "model/kernel_units.h"
#include "model/store.h"

char SCRMENUNAMES[11][10];
int SCRMENULOOP;

void INITMENUNAMES() {
  static const char* const names[6] = {"MAIN", "ELEMEN", "FMGR", "GEOM", "MESH", "NODES"};
  for (int i = 1; i <= 10; ++i) {
    std::memset(SCRMENUNAMES[i], ' ', 10);
    if (i <= 6) std::memcpy(SCRMENUNAMES[i], names[i - 1], std::strlen(names[i - 1]));
  }
  SCRMENULOOP = 0;
}

void WORDLEN(const char* text, const int& n, int& result) {
  if (n < 1) {
    result = n;
    return;
  }
  for (int p = 0; p < n; ++p) {
    if (text[p] != 0) continue;
    int last = 0;  // last non-blank before the NUL
    for (int q = 0; q < p; ++q)
      if (text[q] != ' ') last = q + 1;
    result = last;
    return;
  }
  for (int p = 0; p < n; ++p)
    if (text[p] == ' ') {
      result = p;
      return;
    }
  result = n;
}

void BLANKSTR(char* text, const int& n) {
  if (n < 1) return;
  std::memset(text, ' ', static_cast<std::size_t>(n));
}

// ---------------------------------------------------------------------------
// View commands.


int VIEWCMDFIRST = 0, VIEWCMDLAST = 20;
char SCRTITLES[SCRTITLE_MAX + 2][30];
int SCRTITLEDEPTH = 0;
int MODELINITDONE = 0;
int SAVEDFILLMODE = -1;

void close_highlight();

namespace {

void set_title(const char* title) {
  const int d = SCRTITLEDEPTH + 1;
  if (d < 1 || d > SCRTITLE_MAX + 1) return;
  std::memset(SCRTITLES[d], ' ', 30);
  std::memcpy(SCRTITLES[d], title, std::strlen(title));
}

void clear_highlight() {
  const bool open = IHILITE == 1;
  if (open) close_highlight();
  if (ICHKMARK == 1) close_struct();
  reset_check_marks();
  reset_annotations();
  if (open) open_highlight();
  if (ICHKMARK == 1) begin_check_marks();
  redraw_graphics();
}

void fill_screen() {
  FITMODELVIEW();
  VIEWZOOM = 1.0f;
  if (IHILITE == 1 || ICHKMARK == 1) {
    show_current_label();
    if (IHILITE == 1) open_highlight();
  }
  redraw_graphics();
}

void toggle_shade() {
  int& sw = SHADEWORDS[0];
  if (sw == -1) {
    print_msg(101832, "");
    const int saved_lines = SHOWLN;
    ALLOCWORK();
    int status = 0;
    const int mode = 2;
    SOLFACELIST(status, mode);
    FREEWORK();
    SHOWLN = saved_lines;
    if (status == -2) {
      SHADEWORDS[1] = 0;
      return;
    }
    SAVEDFILLMODE = DISPOPT[4];
    DISPOPT[4] = 1;
    sw = SHADEWORDS[1] = SHADEWORDS[2] = SHADEWORDS[3] = 1;
    const int light = -1, on = 1;
    set_light_direction(light);
    fog_stencil_off();
    set_depth_test(on);
    REDRAWMODEL();
    if (status == 1) restore_element_table();
  } else if (sw == 1) {
    print_msg(101833, "");
    SHADEWORDS[2] = 0;
    DISPOPT[4] = (SAVEDFILLMODE == 1 || SAVEDFILLMODE == -1) ? SAVEDFILLMODE : -1;
    sw = -1;
    SHADEWORDS[1] = 0;
    const int off = 0;
    set_depth_test(off);
    set_blending(off);
    REDRAWMODEL();
  }
}

}  // namespace

void VIEWCMD(const int& command, const int*, const float (*)[3], const int*, const float (*)[3],
             const int (*)[10]) {
  const int k = command - VIEWCMDFIRST;
  switch (k) {
    case 0: set_title("  33 PArt@"); break;
    case 1:
      if (!MODELINITDONE) print_msg(101090, "");
      break;
    case 2: clear_highlight(); break;
    case 3: REDRAWMODEL(); break;
    case 4: set_title("  37 SEtup@"); break;
    case 5: set_title("  38 UTil@"); break;
    case 6: case 7: case 8: {
      const int axis = k - 5;
      rotate_about_screen_axis(axis);
      break;
    }
    case 9: case 10: case 11: {
      const int axis = k - 8;
      rotate_about_virtual_axis(axis);
      break;
    }
    case 12: case 13: case 14: {
      const int view = k - 11;
      STDVIEW(view);
      break;
    }
    case 15: free_rotation(); break;
    case 16:
      zoom_at_cursor();
      reset_pick_state_f();
      break;
    case 17: pan_by_drag(); break;
    case 18: fill_screen(); break;
    case 19: toggle_shade(); break;
    default: break;
  }
}
