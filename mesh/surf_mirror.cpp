#include "mesh/surf_mirror.h"

#include <vector>

#include "base/busy.h"
#include "base/menus.h"
#include "base/questions.h"
#include "edit/axis_frames.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/lcs_commands.h"
#include "geometry/line_tools.h"
#include "geometry/surf_rebuild.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_selection.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACE = 100161;
constexpr int MSG_READY = 100226;
constexpr int MSG_PLANE = 102937;
constexpr int MSG_TABLE_FULL = 101013;
constexpr int MSG_POOLS_FULL = 102603;
constexpr int Q_SOURCE_PARTS = 104168;
constexpr int MENU_LOCAL = 90002;
constexpr int MENU_GLOBAL = 90003;

void bell_msg(int number) {
  kernel_bell();
  kernel_msg(number);
}

}  // namespace

void surf_model_loop_span(int s, int& first, int& last) {
  const int entries = SURFREC[s][6], loop = SURFREC[s][7];
  const int nmodel = SURFREC[s][9] >= 1 && entries > 1 ? (entries + 1) / 2 : 1;
  first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1;
  last = entries < 1 ? first - 1 : SLOOP.v[loop + nmodel - 1];
}

void XFORMPTS44(float (*points)[3], const int& first, const int& last, const double* m) {
  for (int i = first; i <= last; ++i) {
    const double p[4] = {points[i][0], points[i][1], points[i][2], 1.0};
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += p[k] * m[j * 4 + k];
      points[i][j] = float(s);
    }
  }
}

void mirror_matrix(int plane, int global, const float* origin, const float* frame, double* m) {
  for (int k = 0; k < 16; ++k) m[k] = k % 5 == 0 ? 1.0 : 0.0;
  if (global == 1) {
    // XY flips z, YZ flips x, XZ flips y.
    const int axis = plane == 1 ? 2 : plane == 2 ? 0 : 1;
    m[axis * 5] = -1;
    return;
  }
  // The normal of UV is W, of VW U, of UW V.
  const float* n = frame + (plane == 1 ? 6 : plane == 2 ? 0 : 3);
  MATTOZAXIS(n, origin, m);
  double flip[16] = {};
  flip[0] = flip[5] = flip[15] = 1;
  flip[10] = -1;
  MATMUL44(m, flip);
  MATFROMZAXIS(n, origin, m);
}

void SURFMIRROR(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10]) {
  begin_highlight();
  IHILITE = 1;
  auto end = [] {
    end_highlight();
    IHILITE = 0;
    redraw_graphics();
  };
  int count = 0;
  std::vector<int> chosen(std::size_t(NSURF) + 2, 0);
  const int multiple = 1;
  SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, chosen.data(), multiple);
  if (count < 1) return end();
  double m[16];
  for (;;) {
    int result = 0;
    GETLCS(LCSPTS, LCSFRM, LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, result);
    if (result == -1) return end();
    kernel_msg(MSG_PLANE);
    int plane = 1;
    draw_menu_f(LCSGLOBAL == 1 ? MENU_GLOBAL : MENU_LOCAL, plane);
    if (plane == -3) return end();
    if (plane == -1 || plane < 1 || plane > 3) continue;
    mirror_matrix(plane, LCSGLOBAL, LCSPTS, LCSFRM, m);
    break;
  }
  int yes = 2;
  char none[8] = "";
  ask_yes_no_msg_f(Q_SOURCE_PARTS, yes, none, 0);
  const bool own_parts = yes == 1;
  if (!own_parts && !line_current_part()) return end();
  end_highlight();
  IHILITE = 0;
  set_busy_lamp();
  for (int k = 0; k < count; ++k) {
    const int s = chosen[std::size_t(k)];
    if (s < 1 || s > NSURF || SURFREC[s][1] < 1 || SURFREC[s][2] != 1) continue;
    // One slot of the table stays free.
    if (NSURF + 1 >= SURFCAP) {
      kernel_msg(MSG_TABLE_FULL);
      break;
    }
    std::vector<LoopPts> loops;
    for (int e = 1; e <= SURFREC[s][6]; ++e) loops.push_back(surf_loop_entry(s, e));
    int status = 0;
    const int t = append_surf_copy(s, loops, SURFREC[s][8], SURFREC[s][9] > 0 ? 1 : 0, status);
    if (t == 0) {
      if (status == 1)
        kernel_msg(MSG_TABLE_FULL);
      else
        bell_msg(MSG_POOLS_FULL);
      break;
    }
    if (!own_parts) SURFREC[t][1] = CURPART;
    const int h = SURFREC[t][3];
    const int ncp = (SIPOOL.v[h] + 1) * (SIPOOL.v[h + 1] + 1);
    const int c0 = SURFREC[t][5], c1 = c0 + ncp - 1;
    XFORMPTS44(SCPXYZ.v, c0, c1, m);
    int first = 0, last = 0;
    surf_model_loop_span(t, first, last);
    XFORMPTS44(SLPXYZ.v, first, last, m);
    open_struct(1000 + SURFREC[t][1]);
    int n = t;
    const int zero = 0, mode = 2;
    DRAWSURF(n, zero, zero, SURFREC[t][1], mode);
    close_struct();
  }
  redraw_graphics();
  set_ready_lamp();
}

void SFMIRRORCMD() {
  if (NSURF <= 0) {
    bell_msg(MSG_NO_SURFACE);
    return;
  }
  lock_menus_f(0);
  SURFMIRROR(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void SFMIRROR() { SFMIRRORCMD(); }
