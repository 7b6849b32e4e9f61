#include "mesh/surf_skin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/standins_surface_fitting.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_project.h"
#include "geometry/surface_draw.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/part_ops.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_LINES = 100412;
constexpr int MSG_READY = 100226;
constexpr int MSG_NO_PART = 100413;
constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_PICK_LINES = 103102;
constexpr int MSG_TOO_MANY = 103103;
constexpr int MSG_NOTHING_BACK = 101155;
constexpr int MSG_NOTHING_PICKED = 101851;
constexpr int MSG_POOLS_FULL = 102603;
constexpr int Q_SHOW_PART = 104257;
constexpr int MENU_SKIN = 40006;

// One run of the command.
struct Skin {
  std::vector<int> picked;
  bool just_made = false;
  int made = 0;
  // The store before the last surface, for taking it back.
  int counts[8] = {};

  void label(int line, int colour) {
    set_text_colour(colour);
    LABELLINE(LINEPK, LINEXYZ, line, line);
  }

  void pick() {
    int line = 0;
    PICKLINE(line, LINEPK, LINEXYZ, PICKXY[0], PICKXY[1]);
    if (line < 1) return;
    if (std::find(picked.begin(), picked.end(), line) != picked.end()) {
      kernel_bell();
      char text[40];
      std::snprintf(text, sizeof text, "LINE%6d ALREADY PICKED", line);
      const int length = int(std::strlen(text));
      print_text_f(text, length);
      return;
    }
    if (int(picked.size()) >= SKIN_MAX_LINES) {
      kernel_bell();
      kernel_msg(MSG_TOO_MANY);
      return;
    }
    picked.push_back(line);
    label(line, 15);
    redraw_graphics();
    just_made = false;
  }

  // Takes the surface just made out of the store again.
  void take_back_surface() {
    end_highlight();
    int n = NSURF;
    const int zero = 0, erase = 0, mode = 2;
    DRAWSURF(n, zero, zero, erase, mode);
    redraw_graphics();
    SURFREC[NSURF][1] = 0;
    NSURF = counts[0], MAXSID = counts[1], SIPOOL.n = counts[2], SRPOOL.n = counts[3];
    SCPXYZ.n = counts[4], SLOOP.n = counts[5], SLPXYZ.n = counts[6];
    --made;
    just_made = false;
    begin_highlight();
  }

  // false: the command ends.
  bool take_back_step() {
    if (just_made) {
      take_back_surface();
      return false;
    }
    if (picked.empty()) {
      kernel_bell();
      kernel_msg(MSG_NOTHING_BACK);
      return true;
    }
    const int line = picked.back();
    const int first = line == 1 ? 1 : LINEPK[line - 1] / 1000 + 1, last = LINEPK[line] / 1000;
    SETPARTCOLOR(LINEPK[line] % 1000);
    DRAWPOLYLINE(LINEXYZ + 1, first, last);
    label(line, 0);
    redraw_graphics();
    picked.pop_back();
    return true;
  }

  // false: the command ends.
  bool make(bool ending) {
    if (just_made || picked.size() < 2) return !ending;
    const int keep[8] = {NSURF, MAXSID, SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n, 0};
    int iso_u = 0, iso_v = 0, ncp = 0, nreal = 0, nlpt = 0, status = 0;
    const int count = int(picked.size());
    build_skin_surf(picked.data(), count, iso_u, iso_v, ncp, nreal, nlpt, status);
    if (status == 1) return false;
    if (status > 1) {
      kernel_bell();
      kernel_msg(MSG_POOLS_FULL);
      return false;
    }
    std::copy(keep, keep + 8, counts);
    end_highlight();
    open_struct(1000 + CURPART);
    int n = NSURF;
    const int mode = 2;
    DRAWSURF(n, iso_u, iso_v, SURFREC[NSURF][1], mode);
    close_struct();
    redraw_graphics();
    begin_highlight();
    picked.clear();
    just_made = true;
    ++made;
    return !ending;
  }
};

}  // namespace

void SKINSURF(const int*, const float (*)[3], const int*, const float (*)[3]) {
  if (CURPART < 1 || CURPART > NPART) {
    kernel_bell();
    kernel_msg(MSG_NO_PART);
    return;
  }
  begin_highlight();
  IHILITE = 1;
  auto finish = [] {
    end_highlight();
    IHILITE = 0;
    REDRAWMODEL();
  };
  if (PARTON[CURPART] <= 0) {
    kernel_bell();
    if (kernel_ask_yes_no(Q_SHOW_PART, "") != 1) {
      kernel_msg(MSG_PART_OFF);
      return finish();
    }
    PARTON[CURPART] = 1;
    int show = 1;
    SHOWPART(CURPART, show);
    redraw_graphics();
  }
  Skin run;
  for (;;) {
    kernel_msg(MSG_PICK_LINES);
    const int answer = surf_cmd_menu(MENU_SKIN, 1);
    if (answer == 2 || answer == 5) {
      if (!run.take_back_step()) break;
    } else if (answer == 3 || answer == -1) {
      run.make(true);
      break;
    } else if (answer == 4 || answer == -2) {
      if (!run.make(false)) break;
    } else if (answer == -3) {
      if (run.just_made) {
        run.take_back_surface();
      } else if (run.picked.empty()) {
        kernel_bell();
        kernel_msg(MSG_NOTHING_PICKED);
      }
      run.picked.clear();
      break;
    } else {
      if (answer == 1 && !surf_cmd_pick_position()) break;
      run.pick();
    }
  }
  finish();
}

void SKINSURFCMD() {
  if (NLINE <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_LINES);
    return;
  }
  lock_menus_f(0);
  SKINSURF(LINEPK, LINEXYZ, NODEID, NODXYZ);
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void SFSKIN() { SKINSURFCMD(); }
