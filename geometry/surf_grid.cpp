#include "geometry/surf_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/trim_crossings.h"
#include "geometry/trim_iso.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "geometry/nurbs_eval.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "model/store.h"

namespace {

// Value k of a direction's grid of g cells, a closed direction's range end
// taken as its start.
float list_value(int k, int g, int c, int p, float lo, float hi, int closed, float r0, float r1) {
  const float v = grid_value(k, g, c, p, lo, hi);
  return closed == 1 && std::fabs(v - r1) < 1e-4f ? r0 : v;
}

}  // namespace

void SURFGRIDPTS(const int& n, int& m, int& nn, const int& colour, float* x, float* y, float* z,
                 const int& listmode, float* ulist, float* vlist) {
  const CurSurf& c = CURSURF;
  if (colour == 0) {
    GATTR[PARTCAP] = 0;
    SETPARTCOLOR(PARTCAP);
  } else if (colour > 0) {
    SETPARTCOLOR(colour);
  }
  const bool u_given = listmode == 1 || listmode == 3, v_given = listmode == 2 || listmode == 3;
  const int saved = ISOLNON;
  ISOLNON = 0;
  const int nodraw = 1, none = -1;
  // Counts first (a list fixes its direction), then the lists, then the grid.
  int cu = m, cv = nn;
  if (cu <= 0 && !u_given) cu = std::clamp(iso_auto_count(c.n, c.p, c.closed_u), 1, GRIDMAXINTERVALS);
  if (cv <= 0 && !v_given) cv = std::clamp(iso_auto_count(c.m, c.q, c.closed_v), 1, GRIDMAXINTERVALS);
  if (n >= 1 && c.surf == n && cu >= 1 && cv >= 1) {
    if (!u_given)
      for (int i = 1; i <= cu + 1; ++i)
        ulist[i - 1] = list_value(i, cu, c.n, c.p, c.umin, c.umax, c.closed_u, c.u0, c.u1);
    if (!v_given)
      for (int j = 1; j <= cv + 1; ++j)
        vlist[j - 1] = list_value(j, cv, c.m, c.q, c.vmin, c.vmax, c.closed_v, c.v0, c.v1);
    const int both = 3;
    DRAWISOLINES(n, cu, cv, none, x, y, z, nodraw, both, ulist, vlist);
    if (colour >= 0) {
      std::vector<float> line(3 * std::size_t(std::max(cu, cv) + 2));
      auto pts = reinterpret_cast<float(*)[3]>(line.data());
      for (int i = 0; i <= cu; ++i) {
        for (int j = 0; j <= cv; ++j) {
          const int at = j * GRIDROWS + i;
          pts[j + 1][0] = x[at], pts[j + 1][1] = y[at], pts[j + 1][2] = z[at];
        }
        DRAWPOLYLINE(pts, 1, cv + 1);
      }
      for (int j = 0; j <= cv; ++j) {
        for (int i = 0; i <= cu; ++i) {
          const int at = j * GRIDROWS + i;
          pts[i + 1][0] = x[at], pts[i + 1][1] = y[at], pts[i + 1][2] = z[at];
        }
        DRAWPOLYLINE(pts, 1, cu + 1);
      }
    }
  }
  ISOLNON = saved;
  if (m <= 0) m = cu;
  if (nn <= 0) nn = cv;
  GATTR[PARTCAP] = 15;
}

namespace {

// The foot of p on the segment a-b and its distance.
float seg_foot(const float* p, const float* a, const float* b, float* foot) {
  double ab[3], l2 = 0, t = 0;
  for (int c = 0; c < 3; ++c) ab[c] = b[c] - a[c], l2 += ab[c] * ab[c], t += ab[c] * (p[c] - a[c]);
  t = l2 > 0 ? std::clamp(t / l2, 0.0, 1.0) : 0.0;
  double d = 0;
  for (int c = 0; c < 3; ++c) foot[c] = float(a[c] + t * ab[c]), d += (p[c] - foot[c]) * (p[c] - foot[c]);
  return float(std::sqrt(d));
}

float dist3(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// u inside one of the intervals [x1, x2], [x3, x4], ... of a sorted list.
bool inside_intervals(float u, const float* xs, int count) {
  for (int k = 0; k + 1 < count; k += 2)
    if (u >= xs[k] && u <= xs[k + 1]) return true;
  return false;
}

}  // namespace

void NEARGRIDPT(const float& sx, const float& sy, const int& n, const float* x, const float* y, const float* z,
                const int& m, const int& nn, int& column, int& row, float& best, const float* ulist,
                const float* vlist, int& notfound, const float* ref, const int& measure, float& dref) {
  column = row = 0;
  best = 100000.0f;
  float limit = best + 0.001f;
  if (n < 1) return;
  notfound = 0;
  const bool trimmed = SURFREC[n][9] >= 1;
  ParamLoops loops;
  const int entries = SURFREC[n][6];
  if (trimmed && !copy_param_loops(n, entries % 2 == 0 ? entries / 2 + 1 : (entries + 1) / 2 + 1, entries, loops)) {
    notfound = 1;
    return;
  }
  const CurSurf& c = CURSURF;
  const bool screen = measure == 0 || measure == 2;
  static float xs[MAXCROSSINGS + 2];
  for (int j = 1; j <= nn + 1; ++j) {
    int count = 0;
    if (trimmed) {
      int st = 0;
      const int ends = entries % 2 == 0 ? 1 : 0, nloop = int(loops.ends.size()), dir = 1;
      ISOLINETRIMX(loops.u.data(), loops.v.data(), c.u0, c.u1, vlist[j - 1], ends, loops.ends.data(), nloop, xs,
                   count, dir, st);
      if (st != 0) continue;
      SORTRASC(xs, count);
    }
    for (int i = 1; i <= m; ++i) {
      if (trimmed && !inside_intervals(ulist[i - 1], xs, count)) continue;
      const int at = (j - 1) * GRIDROWS + (i - 1);
      const float P[3] = {x[at], y[at], z[at]};
      const float Q[3] = {x[at + 1], y[at + 1], z[at + 1]};
      float d = 0.0f, foot[3] = {P[0], P[1], P[2]};
      if (screen) {
        const float dx = std::fabs(view_plane(P, 0) - sx);
        const float dy = std::fabs(view_plane(P, 1) - sy);
        if (dx > best || dy > best) continue;
        d = std::sqrt(dx * dx + dy * dy);
      } else {
        d = seg_foot(ref, P, Q, foot);
      }
      if (d > limit) continue;
      if (d > best) {
        column = i, row = j;
        continue;
      }
      best = d;
      column = i, row = j;
      dref = ref ? dist3(ref, P) : 0.0f;
      limit = best + 0.001f;
      if (i == m && dist3(foot, Q) <= dist3(foot, P)) column = m + 1;
    }
  }
  if (column == 0 || row == 0) notfound = 1;
}

void LOCATEONSURF(const float& sx, const float& sy, const int& n, float* point, float* uv, int& notfound,
                  const float* ref, const int& measure) {
  notfound = 0;
  CurSurf& c = CURSURF;
  if (n < 1 || c.surf != n || c.n < 1 || c.m < 1) {
    notfound = 1;
    return;
  }
  static float X[GRIDROWS * GRIDROWS], Y[GRIDROWS * GRIDROWS], Z[GRIDROWS * GRIDROWS];
  static float us[GRIDROWS], vs[GRIDROWS];
  const float kept[4] = {c.umin, c.umax, c.vmin, c.vmax};
  int m = std::clamp(3 * c.n, 20, 50), k = std::clamp(3 * c.m, 20, 50);
  auto even = [](float* list, int g, float lo, float hi) {
    for (int i = 0; i <= g; ++i) list[i] = i == g ? hi : lo + float(i) * (hi - lo) / float(g);
  };
  even(us, m, c.umin, c.umax);
  even(vs, k, c.vmin, c.vmax);
  int col = 0, row = 0;
  for (int pass = 1; pass <= 5; ++pass) {
    const int none = -1, both = 3;
    SURFGRIDPTS(n, m, k, none, X, Y, Z, both, us, vs);
    float best = 0.0f, dref = 100000.0f;
    NEARGRIDPT(sx, sy, n, X, Y, Z, m, k, col, row, best, us, vs, notfound, ref, measure, dref);
    if (notfound == 1) break;
    const int at = (row - 1) * GRIDROWS + (col - 1);
    point[0] = X[at], point[1] = Y[at], point[2] = Z[at];
    uv[0] = us[col - 1], uv[1] = vs[row - 1];
    if (dref <= 0.005f || pass == 5) break;
    const float u0 = us[col <= 2 ? 0 : col - 3], u1 = us[col >= m ? m : col + 1];
    const float v0 = vs[row <= 1 ? 0 : row - 2], v1 = vs[row > k ? k : row];
    m = k = 20;
    c.umin = u0, c.umax = u1, c.vmin = v0, c.vmax = v1;
    even(us, m, u0, u1);
    even(vs, k, v0, v1);
  }
  c.umin = kept[0], c.umax = kept[1], c.vmin = kept[2], c.vmax = kept[3];
  if (notfound == 0 && measure == 0) {
    set_marker_colour(15);
    draw_marker(point);
    SETPARTCOLOR(SURFREC[n][1]);
    redraw_graphics();
  }
}
