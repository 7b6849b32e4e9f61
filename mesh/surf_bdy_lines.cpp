#include "mesh/surf_bdy_lines.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "graphics/pen.h"
#include "mesh/surf_side_count.h"
#include "model/store.h"

namespace {

constexpr int MSG_SURF_DELETED = 102554;
constexpr int MSG_LINES_FULL = 102046;
constexpr int MSG_POINTS_FULL = 101985;

using Pts = std::vector<std::array<float, 3>>;

// Puts one boundary polyline (points 1..n of pts, item 0 unused; the pen
// counts from the array's first item) into the
// line store as a line of the current part and draws it from there. When
// the store has no room it is drawn from the work buffer instead; a line
// that was to be kept then gets the table's message.
void emit_line(const Pts& pts, const int& keep, const int& draw) {
  const int n = int(pts.size()) - 1;
  if (n < 1) return;
  const bool room = NLINE + 1 <= LINECAP && NLINE + 1 <= LINE_SLOTS && NLPT + n <= LPTCAP && NLPT + n <= LPT_SLOTS;
  if (!room) {
    if (keep == 1) {
      kernel_bell();
      kernel_msg(NLINE + 1 > LINECAP || NLINE + 1 > LINE_SLOTS ? MSG_LINES_FULL : MSG_POINTS_FULL);
    }
    if (draw == 1) {
      const int first = 1;
      DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(pts.data() + 1), first, n);
    }
    return;
  }
  const int first = NLPT + 1;
  for (int i = 1; i <= n; ++i) std::memcpy(LINEXYZ[NLPT + i], pts[std::size_t(i)].data(), sizeof(float) * 3);
  NLPT += n;
  ++NLINE;
  LINEPK[NLINE] = NLPT * 1000 + CURPART;
  if (draw == 1) {
    const int last = NLPT;
    DRAWPOLYLINE(LINEXYZ + 1, first, last);
  }
}

// A row of count points of the loaded surface: mode count along u at v, or
// -count along v at u (SURFPTSUV), into pts items 1..count.
Pts surface_row(int n, int mode, float u, float v, int count) {
  Pts pts(std::size_t(count) + 1);
  const int none = -1;
  SURFPTSUV(n, mode, u, v, none, pts[1].data());
  return pts;
}

Pts reversed(Pts pts) {
  std::reverse(pts.begin() + 1, pts.end());
  return pts;
}

}  // namespace

void SURFRECTLINES(const int& n, int& status, const int& keep, const int& draw) {
  if (n < 1 || n > NSURF || CURSURF.surf != n) {
    status = -1;
    return;
  }
  status = 1;
  const int lpt0 = NLPT, line0 = NLINE;
  const CurSurf& c = CURSURF;
  const int nu = surf_side_segments(c.n) + 1, nv = surf_side_segments(c.m) + 1;
  emit_line(surface_row(n, nu, c.umin, c.vmin, nu), keep, draw);
  emit_line(surface_row(n, -nv, c.umax, c.vmin, nv), keep, draw);
  emit_line(reversed(surface_row(n, nu, c.umin, c.vmax, nu)), keep, draw);
  emit_line(reversed(surface_row(n, -nv, c.umin, c.vmin, nv)), keep, draw);
  if (keep != 1) NLPT = lpt0, NLINE = line0;
}

void SURFTRIMLINES(const int& n, int& status, const int& keep, const int& draw) {
  const int entries = n >= 1 && n <= NSURF ? SURFREC[n][6] : 0;
  if (n < 1 || n > NSURF || SURFREC[n][9] < 1 || entries < 2 || CURSURF.surf != n) {
    status = -1;
    return;
  }
  status = 1;
  int first_param = entries / 2 + 1;
  if (entries % 2 == 1) {
    SURFRECTLINES(n, status, keep, draw);
    if (status < 0) return;
    first_param = (entries + 1) / 2 + 1;
  }
  const int none = -1, one = 1;
  for (int k = first_param; k <= entries; ++k) {
    const int loop = SURFREC[n][7] + k - 1;
    if (loop < 1 || loop > SLOOP.n) break;
    const int a = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, b = SLOOP.v[loop];
    const int segs = b - a;
    if (segs < 1 || b > SLPXYZ.n) continue;
    int q = segs < 120 ? 120 / segs : 0;
    if (entries > 20)
      q = 0;
    else if (entries >= 16 && q > 1)
      q = 1;
    Pts pts(1);
    pts.reserve(std::size_t(segs) * std::size_t(q + 1) + 2);
    for (int i = a; i <= b; ++i) {
      const float u = SLPXYZ.v[i][0], v = SLPXYZ.v[i][1];
      std::array<float, 3> p{};
      SURFPTSUV(n, one, u, v, none, p.data());
      pts.push_back(p);
      if (i == b) break;
      const float du = (SLPXYZ.v[i + 1][0] - u) / float(q + 1), dv = (SLPXYZ.v[i + 1][1] - v) / float(q + 1);
      for (int j = 1; j <= q; ++j) {
        SURFPTSUV(n, one, u + float(j) * du, v + float(j) * dv, none, p.data());
        pts.push_back(p);
      }
    }
    const int lpt0 = NLPT, line0 = NLINE;
    emit_line(pts, keep, draw);
    if (keep != 1) NLPT = lpt0, NLINE = line0;
  }
}

void DRAWSURFBDY(const int& n, const int& keep, const int& draw) {
  if (n < 1 || n > NSURF) {
    kernel_bell();
    static const char text[] = "SURFACE DO NOT EXIST IN DATABASE";
    const int length = int(sizeof text) - 1;
    print_text_f(text, length);
    return;
  }
  if (SURFREC[n][1] < 1) {
    kernel_bell();
    char part[16];
    std::snprintf(part, sizeof part, "%6d", SURFREC[n][1]);
    kernel_msg(MSG_SURF_DELETED, part);
    return;
  }
  LOADCURSURF(n);
  if (CURSURF.surf != n) return;
  int status = 0;
  if (SURFREC[n][9] < 1 || SURFREC[n][6] == 1)
    SURFRECTLINES(n, status, keep, draw);
  else
    SURFTRIMLINES(n, status, keep, draw);
}
