#include "geometry/surface_show.h"

#include <cstdio>

#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/picks.h"
#include "dieface/surface_info.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_respace.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/structures.h"

int ICHKOPEN = 0;

namespace {

constexpr int MSG_NO_SURFACES = 100161;
constexpr int MSG_READY = 100226;
constexpr int MSG_PART_HIDDEN = 101849;
constexpr int MSG_NOTHING_NEAR = 102551;
constexpr int MSG_OUT_OF_RANGE = 102553;
constexpr int MSG_DELETED = 102554;
constexpr int CODE_PICKED = 1, CODE_TYPED = 2, CODE_OK = 5;

void warn(int number, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d", value);
  ring_bell();
  print_msg(number, text);
}

// A typed surface number: drawn and labelled when it can be shown; the
// field then proposes the surface before it.
void show_typed(int& number) {
  const int n = number;
  if (n < 1 || n > NSURF) return warn(MSG_OUT_OF_RANGE, NSURF);
  const int part = SURFREC[n][1];
  if (part < 1) return warn(MSG_DELETED, n);
  if (part > PART_SLOTS || PARTON[part] != 1) return warn(MSG_PART_HIDDEN, n);
  int drawn = -n;  // negative: the highlight colour
  const int zero = 0, mode = 2;
  DRAWSURF(drawn, zero, zero, part, mode);
  LABELSURF(n);
  redraw_graphics();
  number = n - 1 < 1 ? NSURF : n - 1;
}

}  // namespace

void SHOWSURFS(int*, float (*)[3], int*, float (*)[3]) {
  if (NSURF < 1) {
    ring_bell();
    print_msg(MSG_NO_SURFACES, "");
    return;
  }
  begin_check_marks();
  ICHKOPEN = 1;
  set_cross_cursor();
  int number = NSURF;
  for (;;) {
    int code = -1;
    run_show_surface_dialog(code, number);
    if (code == CODE_OK) break;
    if (code == CODE_PICKED) {
      const int n = number;
      if (n <= 0 || n > NSURF) {
        ring_bell();
        print_msg(MSG_NOTHING_NEAR, "");
        continue;
      }
      LABELSURF(n);
      redraw_graphics();
      print_surface_part_msg(n);
      show_surf_info_f(n);
    } else if (code == CODE_TYPED) {
      show_typed(number);
    } else {
      LABELSURFS();
      break;
    }
  }
  glCloseStructure();
  redraw_graphics();
  ICHKOPEN = 0;
  set_default_cursor();
}

void SHOWSURFCMD() {
  lock_menus_f(0);
  SHOWSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ);
  lock_menus_f(1);
  print_msg(MSG_READY, "");
}
