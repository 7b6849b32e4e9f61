#include "geometry/surface_copy.h"

#include <vector>

#include "edit/boundary_lines.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_scale.h"
#include "geometry/surface_selection.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "model/part_ops.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

constexpr int MSG_NOTHING_SELECTED = 101662;
constexpr int MSG_COPIES_BELOW_ONE = 100068;
constexpr int MSG_FIRST_POINT = 101921;
constexpr int MSG_SECOND_POINT = 101922;
constexpr int MSG_POINT_REFUSED = 101155;
constexpr int MSG_NO_CURRENT_PART = 102594;
constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_ASK_SHOW_PART = 104257;
constexpr int MSG_SURF_TABLE_FULL = 101013;
constexpr int MSG_POOL_FULL = 102462;

struct CopyUndo {
  bool valid = false;
  int nsurf = 0, maxsid = 0, si = 0, sr = 0, sl = 0, slp = 0, sc = 0;
  // The surface tables as this record last saw them: another command that
  // changed them makes the record stale.
  int seen_nsurf = 0, seen_sc = 0, seen_slp = 0;
  std::vector<int> parts;
};
CopyUndo COPYUNDO;
std::vector<int> SELECTION;

void rebuild_parts(const std::vector<int>& parts) {
  IDRAW = -1;
  IHILPRT = 1;
  const int mode = 2;
  for (int p : parts)
    if (p > 0) DRAWPART(p, mode);
  IHILPRT = -1;
}

void add_part(std::vector<int>& parts, int p) {
  for (int q : parts)
    if (q == p) return;
  parts.push_back(p);
}

void global_frame() {
  const float f[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) LCSFRM[k] = f[k];
  LCSPTS[0] = LCSPTS[1] = LCSPTS[2] = 0.0f;
}

// Copies surface v behind the tables; the new index, 0 on a full table
// (reported; nothing left behind).
int copy_one(int v, int part) {
  int ext = 0;
  if (NSURF + 1 >= SURFCAP) {
    EXTSURF(1, ext);
    kernel_bell();
    kernel_msg(MSG_SURF_TABLE_FULL);
    return 0;
  }
  const int* src = SURFREC[v];
  const int* h = &SIPOOL.v[src[3]];
  const int nu = h[0] + 1, nv = h[1] + 1;
  const int reals = h[0] + h[1] + h[2] + h[3] + 8 + (h[4] > 10 ? nu * nv : 0);
  const int ncp = nu * nv, entries = src[6];
  int loop_pts = 0;
  for (int e = 0; e < entries; ++e) {
    const int k = src[7] + e;
    loop_pts += SLOOP.v[k] - (k > 1 ? SLOOP.v[k - 1] : 0);
  }
  if (SIPOOL.n + 5 > SIPOOL.cap || SRPOOL.n + reals > SRPOOL.cap || SCPXYZ.n + ncp > SCPXYZ.cap ||
      SLOOP.n + entries > SLOOP.cap || SLPXYZ.n + loop_pts > SLPXYZ.cap) {
    EXTSURFINT(5, ext);
    kernel_bell();
    kernel_msg(MSG_POOL_FULL);
    return 0;
  }
  const int s = ++NSURF;
  int* rec = SURFREC[s];
  // The copy takes an ID of its own.
  rec[0] = ++MAXSID;
  rec[1] = part;
  rec[2] = src[2];
  rec[3] = SIPOOL.n + 1;
  rec[4] = SRPOOL.n + 1;
  rec[5] = SCPXYZ.n + 1;
  rec[6] = entries;
  rec[7] = SLOOP.n + 1;
  rec[8] = src[8];
  rec[9] = src[9] > 0 ? 1 : 0;
  for (int k = 0; k < 5; ++k) SIPOOL.v[++SIPOOL.n] = h[k];
  for (int k = 0; k < reals; ++k) SRPOOL.v[++SRPOOL.n] = SRPOOL.v[src[4] + k];
  for (int k = 0; k < ncp; ++k) {
    ++SCPXYZ.n;
    for (int c = 0; c < 3; ++c) SCPXYZ.v[SCPXYZ.n][c] = SCPXYZ.v[src[5] + k][c];
  }
  for (int e = 0; e < entries; ++e) {
    const int k = src[7] + e;
    const int from = k > 1 ? SLOOP.v[k - 1] + 1 : 1;
    for (int i = from; i <= SLOOP.v[k]; ++i) {
      ++SLPXYZ.n;
      for (int c = 0; c < 3; ++c) SLPXYZ.v[SLPXYZ.n][c] = SLPXYZ.v[i][c];
    }
    SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  }
  return s;
}

// Moves the copy's control points and its model-space loops.
void transform(int s, bool translate, const float* vec, float angle) {
  const int* rec = SURFREC[s];
  const int* h = &SIPOOL.v[rec[3]];
  const int i1 = rec[5], i2 = rec[5] + (h[0] + 1) * (h[1] + 1) - 1;
  const int model = surface_model_loops(s);
  const int k0 = rec[7];
  const int l1 = k0 > 1 ? SLOOP.v[k0 - 1] + 1 : 1, l2 = SLOOP.v[k0 + model - 1];
  auto* cp = reinterpret_cast<float(*)[3]>(SCPXYZ.v);
  auto* lp = reinterpret_cast<float(*)[3]>(SLPXYZ.v);
  if (translate) {
    TRANSLATEPTS(cp, i1, i2, vec);
    TRANSLATEPTS(lp, l1, l2, vec);
  } else {
    ROTATEPTS(cp, i1, i2, angle);
    ROTATEPTS(lp, l1, l2, angle);
  }
}

bool undo_is_current() {
  return COPYUNDO.valid && NSURF == COPYUNDO.seen_nsurf && SCPXYZ.n == COPYUNDO.seen_sc &&
         SLPXYZ.n == COPYUNDO.seen_slp;
}

}  // namespace

void COPYSURFS(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10],
               int& kind, float& v1, float& v2, float& v3, int& copies, int& part_option,
               int& move_option, int& two_point, int& frame_option, int& action) {
  if (action == 2) {
    SELECTION.assign(std::size_t(NSURF) + 1, 0);
    kind = 0;
    reset_highlight();
    begin_highlight();
    IHILITE = 1;
    IDRAW = 1;
    int count = 0;
    const int multiple = 1;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, SELECTION.data(), multiple);
    IDRAW = -1;
    redraw_graphics();
    SELECTION.resize(std::size_t(count > 0 ? count : 0));
    if (count > 0) kind = -1;
    return;
  }
  if (action == 3) {
    // A record that other commands have overtaken would undo their work.
    if (!undo_is_current()) return;
    reset_highlight();
    redraw_graphics();
    std::vector<int> parts;
    for (int s = COPYUNDO.nsurf + 1; s <= NSURF; ++s) {
      add_part(parts, SURFREC[s][1]);
      SURFREC[s][1] = 0;
    }
    NSURF = COPYUNDO.nsurf;
    MAXSID = COPYUNDO.maxsid;
    SIPOOL.n = COPYUNDO.si, SRPOOL.n = COPYUNDO.sr, SLOOP.n = COPYUNDO.sl, SLPXYZ.n = COPYUNDO.slp,
    SCPXYZ.n = COPYUNDO.sc;
    for (int s = 1; s <= NSURF; ++s) {
      if (SURFREC[s][1] != COPYUNDO.parts[std::size_t(s)]) add_part(parts, COPYUNDO.parts[std::size_t(s)]);
      SURFREC[s][1] = COPYUNDO.parts[std::size_t(s)];
    }
    rebuild_parts(parts);
    redraw_graphics();
    open_highlight();
    COPYUNDO.seen_nsurf = NSURF, COPYUNDO.seen_sc = SCPXYZ.n, COPYUNDO.seen_slp = SLPXYZ.n;
    return;
  }
  if (action != 1) return;
  if (SELECTION.empty()) {
    kernel_bell();
    kernel_msg(MSG_NOTHING_SELECTED);
    return;
  }
  if (frame_option == 1) {
    int status = 0;
    GETLCS(LCSPTS, LCSFRM, LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, status);
    if (status == -1 || status == 2) return;
  } else {
    global_frame();
  }
  if (copies < 1) {
    kernel_bell();
    kernel_msg(MSG_COPIES_BELOW_ONE);
    return;
  }
  const bool translate = kind == 1;
  float vec[3] = {v1, v2, v3};
  int ncopies = copies;
  if (translate && two_point == 1) {
    float p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
    for (;;) {
      kernel_msg(MSG_FIRST_POINT);
      int status = 0;
      const int option = 1;
      ASKGRIDPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, p1, option, status);
      if (status == -2) {
        kernel_bell();
        kernel_msg(MSG_POINT_REFUSED);
        continue;
      }
      if (status == -1) return;
      kernel_msg(MSG_SECOND_POINT);
      ASKGRIDPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, p2, option, status);
      if (status == -2) {
        set_black();
        draw_marker(p1);
        continue;
      }
      if (status == -1) return;
      break;
    }
    global_frame();
    for (int c = 0; c < 3; ++c) vec[c] = p2[c] - p1[c];
    ncopies = 1;
  }
  const float angle = v1 * 3.1415927f / 180.0f;
  close_highlight();
  int target = 0;
  if (part_option == 2) {
    if (CURPART < 1 || CURPART > NPART) {
      redraw_graphics();
      kernel_bell();
      kernel_msg(MSG_NO_CURRENT_PART);
      open_highlight();
      return;
    }
    if (PARTON[CURPART] != 1) {
      kernel_bell();
      if (kernel_ask_yes_no(MSG_ASK_SHOW_PART, "") == 1) {
        PARTON[CURPART] = 1;
        int mode = 1;
        SHOWPART(CURPART, mode);
      } else {
        kernel_msg(MSG_PART_OFF);
      }
    }
    target = CURPART;
  }
  COPYUNDO.valid = true;
  COPYUNDO.nsurf = NSURF, COPYUNDO.maxsid = MAXSID, COPYUNDO.si = SIPOOL.n, COPYUNDO.sr = SRPOOL.n;
  COPYUNDO.sl = SLOOP.n, COPYUNDO.slp = SLPXYZ.n, COPYUNDO.sc = SCPXYZ.n;
  COPYUNDO.parts.assign(std::size_t(NSURF) + 1, 0);
  for (int s = 1; s <= NSURF; ++s) COPYUNDO.parts[std::size_t(s)] = SURFREC[s][1];
  std::vector<int> moved_parts;
  if (move_option == 1)
    for (int v : SELECTION) add_part(moved_parts, SURFREC[v][1]);
  bool stopped = false;
  for (int m = 1; m <= ncopies && !stopped; ++m) {
    for (int& v : SELECTION) {
      const int part = SURFREC[v][1];
      const int s = copy_one(v, part_option == 2 ? target : part);
      if (s == 0) {
        stopped = true;
        break;
      }
      if (move_option == 1) SURFREC[v][1] = 0;
      transform(s, translate, vec, angle);
      open_struct(1000 + SURFREC[s][1]);
      int n = s;
      const int zero = 0, mode = 2;
      DRAWSURF(n, zero, zero, SURFREC[s][1], mode);
      close_struct();
      v = s;
    }
  }
  if (!stopped && move_option == 1) {
    rebuild_parts(moved_parts);
    SELECTION.clear();
  }
  kind = NSURF > COPYUNDO.nsurf ? -1 : 0;
  COPYUNDO.seen_nsurf = NSURF, COPYUNDO.seen_sc = SCPXYZ.n, COPYUNDO.seen_slp = SLPXYZ.n;
  redraw_graphics();
  open_highlight();
}
