#include "geometry/iso_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "graphics/pen.h"
#include "model/store.h"

int ISOLNON = 0;

namespace {

// The automatic interval count of one direction of the current surface.
int auto_count(int c, int p, int closed) {
  int g;
  if (p == 1 || c <= 5)
    g = c;
  else if (c <= 20)
    g = c - c / 5;
  else if (c <= 50)
    g = 20;
  else if (c <= 80)
    g = c / 2;
  else
    g = 40;
  if (closed == 1) g = std::max(2 * g, 20);
  if (g > GRIDMAXINTERVALS) g = g / (g / 200 + 1);
  if (g <= 1) return 3;
  if (g < 10 && p > 1) return 10;
  return g;
}

int round_to_lines(int g, int& lines) {
  if (lines <= 0) lines = 5;
  int r = std::max(g, lines);
  r = (r + lines - 1) / lines * lines;
  if (r > GRIDMAXINTERVALS) r = lines <= GRIDMAXINTERVALS ? GRIDMAXINTERVALS / lines * lines : GRIDMAXINTERVALS;
  return r;
}

// The bend class of two opposite edges (bends and lengths).
int edge_class(float b1, float l1, float b2, float l2) {
  const float a = std::max(b1, b2), d = std::max(l1, l2);
  int k = a < 0.5235988f ? 1 : (a < 1.5707964f ? 2 : 3);
  if (d > 1000) ++k;
  return k;
}

int class_count(int k, int c, int p, int closed) {
  int g;
  if (k == 1)
    g = 5;
  else if (p == 1)
    g = c;
  else if (k == 2)
    g = c <= 5 ? c * p : (c <= 20 ? c : (c < 50 ? 20 : c / 2));
  else
    g = std::max(c * p, 20);
  if (closed == 1 && g < 20) g = 20;
  if (g >= 200) g = g / (g / 200 + 1);
  return std::max(g, 5);
}

// Index of the loop point among a..e nearest to p (a when none is nearer
// than 100000).
int nearest_loop_pt(int a, int e, const float* p) {
  float best = 100000;
  int k = a;
  for (int i = a; i <= e; ++i) {
    const float* q = SLPXYZ.v[i];
    const float d = std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) +
                              (q[2] - p[2]) * (q[2] - p[2]));
    if (d < best) best = d, k = i;
  }
  return k;
}

}  // namespace

float grid_value(int k, int g, int c, int p, float lo, float hi) {
  if (k >= g + 1) return hi;
  if (k <= 1) return lo;
  if (c >= 3 && g >= 3 && p >= 2) {
    const float d = (hi - lo) / (float(g) - 0.6f);
    return lo + (float(k) - 1.3f) * d;
  }
  const float d = (hi - lo) / float(g);
  return lo + float(k - 1) * d;
}

void ROUNDISOCNT(int& gu, int& gv) {
  if (ISOLNON <= 0) return;
  gu = round_to_lines(gu, ISOU);
  gv = round_to_lines(gv, ISOV);
}

void for_each_iso_line(int g_u, int g_v, const float* X, const float* Y, const float* Z,
                       const std::function<void(const float (*)[3], int)>& line_fn) {
  float line[GRIDROWS][3];
  if (g_u > 1) {
    const int B = ISOLNON > 0 ? std::max(1, g_u / std::max(ISOU, 1)) : 1;
    for (int i = 2, k = 0; k < (g_u + B - 2) / B; ++k, i += B) {
      for (int j = 0; j <= g_v; ++j) {
        const int at = j * GRIDROWS + i - 1;
        line[j][0] = X[at], line[j][1] = Y[at], line[j][2] = Z[at];
      }
      line_fn(line, g_v + 1);
    }
  }
  if (g_v > 1) {
    const int B = ISOLNON > 0 ? std::max(1, g_v / std::max(ISOV, 1)) : 1;
    for (int j = 2, k = 0; k < (g_v + B - 2) / B; ++k, j += B) {
      for (int i = 0; i <= g_u; ++i) {
        const int at = (j - 1) * GRIDROWS + i;
        line[i][0] = X[at], line[i][1] = Y[at], line[i][2] = Z[at];
      }
      line_fn(line, g_u + 1);
    }
  }
}

int iso_auto_count(int c, int p, int closed) { return auto_count(c, p, closed); }

void DRAWISOLINES(const int& n, int& gu, int& gv, const int& colour, float* X, float* Y, float* Z,
                  const int& nodraw, const int& kind, const float* ulist, const float* vlist) {
  const CurSurf& c = CURSURF;
  if (n < 1 || c.surf != n) return;
  const int given_u = gu, given_v = gv;
  const bool u_list = (kind == 1 || kind == 3) && ulist, v_list = (kind == 2 || kind == 3) && vlist;
  int g_u = gu, g_v = gv;
  if (g_u <= 0 && !u_list) g_u = auto_count(c.n, c.p, c.closed_u);
  if (g_v <= 0 && !v_list) g_v = auto_count(c.m, c.q, c.closed_v);
  // A list fixes its direction's grid; the others follow the line counts.
  int ru = g_u, rv = g_v;
  ROUNDISOCNT(ru, rv);
  if (!u_list) g_u = ru;
  if (!v_list) g_v = rv;
  g_u = std::clamp(g_u, 1, GRIDMAXINTERVALS);
  g_v = std::clamp(g_v, 1, GRIDMAXINTERVALS);
  if (given_u <= 0) gu = g_u;
  if (given_v <= 0) gv = g_v;

  float us[GRIDROWS], vs[GRIDROWS];
  for (int i = 1; i <= g_u + 1; ++i) us[i - 1] = fix_closed_u(u_list ? ulist[i - 1] : grid_value(i, g_u, c.n, c.p, c.umin, c.umax));
  for (int j = 1; j <= g_v + 1; ++j) vs[j - 1] = fix_closed_v(v_list ? vlist[j - 1] : grid_value(j, g_v, c.m, c.q, c.vmin, c.vmax));
  // The v basis of every grid column, kept while the grid is filled.
  const std::size_t wq = std::size_t(c.q + 1);
  std::vector<float> vb(wq * std::size_t(g_v + 1)), ub(std::size_t(c.p + 1));
  std::vector<int> vspan(std::size_t(g_v + 1));
  for (int j = 0; j <= g_v; ++j) bspline_basis_band(c.m, c.q, vs[j], c.V, &vb[wq * std::size_t(j)], vspan[std::size_t(j)]);
  for (int i = 0; i <= g_u; ++i) {
    int su = 0;
    bspline_basis_band(c.n, c.p, us[i], c.U, ub.data(), su);
    for (int j = 0; j <= g_v; ++j) {
      float pt[3];
      surface_point_from_bands(n, su, ub.data(), vspan[std::size_t(j)], &vb[wq * std::size_t(j)], pt);
      const int at = j * GRIDROWS + i;
      X[at] = pt[0], Y[at] = pt[1], Z[at] = pt[2];
    }
  }
  // A closed direction whose grid runs round the whole range ends where it
  // began; a grid over part of the range (a window) keeps its own last line.
  const bool round_u = c.closed_u == 1 && us[g_u] == us[0], round_v = c.closed_v == 1 && vs[g_v] == vs[0];
  for (int j = 0; j <= g_v && round_u; ++j) {
    const int a = j * GRIDROWS;
    X[a + g_u] = X[a], Y[a + g_u] = Y[a], Z[a + g_u] = Z[a];
  }
  for (int i = 0; i <= g_u && round_v; ++i) {
    const int a = g_v * GRIDROWS + i;
    X[a] = X[i], Y[a] = Y[i], Z[a] = Z[i];
  }

  if (colour >= 0 && nodraw == 0) {
    begin_draw_colour(colour);
    for_each_iso_line(g_u, g_v, X, Y, Z, [](const float (*line)[3], int count) { DRAWPOLYLINE(line, 1, count); });
  }
  if (colour == 0) end_draw_colour(colour);
}

void POLYBENDLEN(const float* points, const int& n, float& bend, float& length) {
  bend = 0, length = 0;
  if (n <= 1) return;
  auto diff = [&](int a, int b, float* d) {
    for (int k = 0; k < 3; ++k) d[k] = points[3 * b + k] - points[3 * a + k];
  };
  auto is_zero = [](const float* d) { return std::fabs(d[0]) <= 1e-20f && std::fabs(d[1]) <= 1e-20f && std::fabs(d[2]) <= 1e-20f; };
  auto norm = [](const float* d) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); };
  if (n == 2) {
    float d[3];
    diff(0, 1, d);
    length = norm(d);
    return;
  }
  float dir[3] = {0, 0, 0};
  int last = 0, i = 1;
  for (; i < n; ++i) {
    diff(0, i, dir);
    if (!is_zero(dir)) break;
  }
  if (i >= n) return;
  float l = norm(dir);
  length += l;
  for (float& x : dir) x /= l;
  last = i;
  for (++i; i < n; ++i) {
    float d[3];
    diff(last, i, d);
    if (is_zero(d)) continue;
    l = norm(d);
    length += l;
    for (float& x : d) x /= l;
    const float cosine = std::min(1.0f, std::fabs(dir[0] * d[0] + dir[1] * d[1] + dir[2] * d[2]));
    bend += std::acos(cosine);
    std::copy(d, d + 3, dir);
    last = i;
  }
}

void AUTOISOCNT(const int& n, int& gu, int& gv) {
  if (n < 1 || n > NSURF) return;
  int* rec = SURFREC[n];
  if (rec[9] >= 1) return;
  const CurSurf& c = CURSURF;
  float bends[4] = {0, 0, 0, 0}, lens[4] = {0, 0, 0, 0};
  int a = 0, e = 0;
  if (rec[6] >= 1 && sloop_range(rec[7], a, e) && e >= a && c.surf == n) {
    const float corners[3][2] = {{c.u1, c.v0}, {c.u1, c.v1}, {c.u0, c.v1}};
    int k[5] = {a, 0, 0, 0, e};
    for (int s = 0; s < 3; ++s) {
      float p[3];
      SURFPTSUV(n, 1, corners[s][0], corners[s][1], -1, p);
      k[s + 1] = nearest_loop_pt(k[s], e, p);
    }
    for (int s = 0; s < 4; ++s) POLYBENDLEN(SLPXYZ.v[k[s]], k[s + 1] - k[s] + 1, bends[s], lens[s]);
  }
  const int cu = edge_class(bends[0], lens[0], bends[2], lens[2]);
  const int cv = edge_class(bends[1], lens[1], bends[3], lens[3]);
  gu = class_count(cu, c.n, c.p, c.closed_u);
  gv = class_count(cv, c.m, c.q, c.closed_v);
  rec[8] = gu + 1000 * gv;
}

void CELLBILIN(const float* c1, const float* c2, const float* c3, const float* c4, float* out,
               const float& s, const float& t) {
  for (int k = 0; k < 2; ++k)
    out[k] = c1[k] * (1 - s) * (1 - t) + c2[k] * s * (1 - t) + c3[k] * s * t + c4[k] * (1 - s) * t;
}

void GRIDCELLUV(const float* st, const int& gu, const int& gv, const int& i, const int& j,
                const float& ua, const float& ub, const float& va, const float& vb, float* out,
                const int& cu, const int& cv, const int& corner, const int& pu, const int& pv) {
  if (gu < 1 || gv < 1 || i < 1 || j < 1) return;
  const float u1 = grid_value(i, gu, cu, pu, ua, ub), v1 = grid_value(j, gv, cv, pv, va, vb);
  if (corner == 1) {
    out[0] = u1, out[1] = v1;
    return;
  }
  const float u2 = grid_value(i + 1, gu, cu, pu, ua, ub), v2 = grid_value(j + 1, gv, cv, pv, va, vb);
  const float c1[2] = {u1, v1}, c2[2] = {u2, v1}, c3[2] = {u2, v2}, c4[2] = {u1, v2};
  CELLBILIN(c1, c2, c3, c4, out, st[0], st[1]);
}
