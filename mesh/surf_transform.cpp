#include "mesh/surf_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/busy.h"
#include "base/menus.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_scale.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "mesh/surf_mirror.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACE = 100161;
constexpr int MSG_READY = 100226;
constexpr int MSG_MOVE_OR_ROTATE = 100542;
constexpr int MSG_INCREMENTS = 100546;
constexpr int MSG_ANGLE = 100545;
constexpr int MSG_SELECT = 103178;
constexpr int MSG_NONE_SELECTED = 103142;
constexpr int MENU_KIND = 40013;
constexpr int MENU_AGAIN = 40014;

int ask_menu(int number) {
  int answer = 1;
  IPICKST[1] = IPICKST[2] = 0;
  draw_menu_f(number, answer);
  IPICKST[1] = IPICKST[2] = 1;
  return answer;
}

// Moves (rotate false: by u U + v V + w W) or turns (about W through the
// local origin by inc[0] radians) the control points and model-space loop
// points of surface s.
void transform_surface(int s, bool rotate, const float* inc) {
  const int h = SURFREC[s][3];
  const int c0 = SURFREC[s][5], c1 = c0 + (SIPOOL.v[h] + 1) * (SIPOOL.v[h + 1] + 1) - 1;
  int l0 = 0, l1 = 0;
  surf_model_loop_span(s, l0, l1);
  if (rotate) {
    ROTATEPTS(SCPXYZ.v, c0, c1, inc[0]);
    ROTATEPTS(SLPXYZ.v, l0, l1, inc[0]);
  } else {
    TRANSLATEPTS(SCPXYZ.v, c0, c1, inc);
    TRANSLATEPTS(SLPXYZ.v, l0, l1, inc);
  }
}

}  // namespace

void SURFTRANSFORM(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10]) {
  begin_highlight();
  IHILITE = 1;
  std::vector<int> parts;
  auto end = [&parts] {
    end_highlight();
    IHILITE = 0;
    IDRAW = -1;
    set_busy_lamp();
    IHILPRT = 1;
    for (int p : parts) {
      const int rebuild = 2;
      DRAWPART(p, rebuild);
    }
    set_ready_lamp();
    IHILPRT = -1;
    redraw_graphics();
  };
  int result = 0;
  GETLCS(LCSPTS, LCSFRM, LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, result);
  if (result == -1 || result == 2) {
    end_highlight();
    IHILITE = 0;
    redraw_graphics();
    return;
  }
  bool rotate = false;
  float inc[3] = {0, 0, 0};
  for (;;) {
    kernel_msg(MSG_MOVE_OR_ROTATE);
    const int kind = ask_menu(MENU_KIND);
    if (kind <= 0) return end();
    rotate = kind == 2;
    int answer = 3;
    int ints[3] = {0, 0, 0};
    float vals[3] = {0, 0, 0};
    char texts[72] = {};
    const int types[3] = {1, 1, 1};
    if (rotate) {
      kernel_msg(MSG_ANGLE);
      static const char title[] = "ANGLE INCREMENT";
      static const char labels[] = "ANG:    ";
      ask_values_f(title, int(sizeof title) - 1, labels, 8, 1, ints, vals, texts, 24, types, answer);
    } else {
      kernel_msg(MSG_INCREMENTS);
      static const char title[] = "UVW INCREMENTS";
      static const char labels[] = "U:      V:      W:      ";
      ask_values_f(title, int(sizeof title) - 1, labels, 8, 3, ints, vals, texts, 24, types, answer);
    }
    if (answer == 2) continue;
    if (answer == 3) return end();
    if (rotate)
      inc[0] = vals[0] * float(M_PI) / 180.0f;
    else
      std::copy(vals, vals + 3, inc);
    break;
  }
  std::vector<int> chosen;
  for (;;) {
    kernel_msg(MSG_SELECT);
    IDRAW = 1;
    int count = 0;
    chosen.assign(std::size_t(NSURF) + 2, 0);
    const int multiple = 1;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, chosen.data(), multiple);
    IDRAW = -1;
    redraw_graphics();
    if (count < 1) {
      kernel_bell();
      kernel_msg(MSG_NONE_SELECTED);
      return end();
    }
    chosen.resize(std::size_t(count));
    bool reselect = false;
    while (!reselect) {
      for (int s : chosen) {
        if (s < 1 || s > NSURF || SURFREC[s][1] < 1) continue;
        const int part = SURFREC[s][1];
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
        const int zero = 0, erase = 0, mode = 2;
        int n = s;
        DRAWSURF(n, zero, zero, erase, mode);
        transform_surface(s, rotate, inc);
        n = s;
        DRAWSURF(n, zero, zero, part, mode);
      }
      redraw_graphics();
      const int again = ask_menu(MENU_AGAIN);
      if (again == -3 || again == -1) return end();
      if (again == 2)
        for (float& v : inc) v = -v;
      else if (again != -2 && again != 1)
        reselect = true;
    }
  }
}

void SFTRANSFORMCMD() {
  if (NSURF <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_SURFACE);
    return;
  }
  lock_menus_f(0);
  SURFTRANSFORM(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}
