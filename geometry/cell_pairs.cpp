#include "geometry/cell_pairs.h"

#include <algorithm>
#include <cmath>

#include "edit/boundary_lines.h"
#include "edit/kernel_messages.h"
#include "geometry/iso_grid.h"
#include "geometry/sort_box_frame.h"
#include "geometry/surface_pick.h"
#include "model/kernel_utils.h"

SsiGridRec SSIGRID{};

namespace {

constexpr float TOL = 0.001f;
constexpr int MSG_RESULT_FULL = 102482;

void sub(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}
float cross2(const float* a, const float* b) { return a[0] * b[1] - a[1] * b[0]; }
float dist3(const float* a, const float* b) {
  float d = 0;
  DIST3D(a, b, d);
  return d;
}
float dist2(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }
// Unit vector in place; false when degenerate.
bool unit3(float* v) {
  int status = 0;
  float len = 0;
  UNITVEC(v, status, len);
  return status == 1;
}
bool unit2(float* v) {
  const float l = std::hypot(v[0], v[1]);
  if (!(l > 1e-20f)) return false;
  v[0] /= l, v[1] /= l;
  return true;
}
// Unit normal (c - a) x (d - b) of corners a, b, c, d.
bool quad_normal(const float* a, const float* b, const float* c, const float* d, float* n) {
  float e[3], f[3];
  sub(c, a, e);
  sub(d, b, f);
  CROSSPROD(e, f, n);
  return unit3(n);
}
void centroid(const float (*q)[3], float* g) {
  float pts[12];
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) pts[3 * k + c] = q[k][c];
  QUADCENTROID(pts, g);
}

// Edge coordinates of edge j (1..4) at fraction f from its start.
void edge_coords(int j, float f, float* st) {
  switch (j) {
    case 1:
      st[0] = f, st[1] = 0;
      break;
    case 2:
      st[0] = 1, st[1] = f;
      break;
    case 3:
      st[0] = 1 - f, st[1] = 1;
      break;
    default:
      st[0] = 0, st[1] = 1 - f;
  }
}

}  // namespace

void QUADROOTS(const float& a, const float& b, const float& c, float& r1, float& r2, int& fail) {
  fail = 0;
  if (std::fabs(a) <= TOL) {
    if (std::fabs(b) <= TOL) {
      fail = 1;
      return;
    }
    r1 = r2 = -c / b;
    return;
  }
  const float d = b * b - 4 * a * c;
  if (d <= 0) {
    fail = 1;
    return;
  }
  const float q = std::sqrt(d);
  r1 = (-b + q) / (2 * a);
  r2 = (-b - q) / (2 * a);
}

void SOLVE2X2(const float* h, const float* f, const float* g, float& s, float& t, int& fail) {
  const float det = h[0] * f[1] - h[1] * f[0];
  fail = 0;
  if (std::fabs(det) < TOL) {
    fail = 1;
    return;
  }
  s = (g[0] * f[1] - g[1] * f[0]) / det;
  t = (h[0] * g[1] - h[1] * g[0]) / det;
}

void INVBILINEAR(const float (*p)[2], const float* x, float& s, float& t, int& fail) {
  fail = 0;
  float a[2], h[2], f[2], g[2];
  for (int k = 0; k < 2; ++k) {
    a[k] = p[0][k] - p[1][k] + p[2][k] - p[3][k];
    h[k] = p[1][k] - p[0][k];
    f[k] = p[3][k] - p[0][k];
    g[k] = x[k] - p[0][k];
  }
  float cs[2] = {100, 100}, ct[2] = {100, 100};
  if (std::fabs(a[0]) <= TOL && std::fabs(a[1]) <= TOL) {
    int bad = 0;
    SOLVE2X2(h, f, g, cs[0], ct[0], bad);
    if (bad) {
      fail = 1;
      return;
    }
  } else {
    // r s + q t = o without the s t term.
    float r, q, o;
    if (std::fabs(a[0]) <= TOL) {
      r = h[0], q = f[0], o = g[0];
    } else if (std::fabs(a[1]) <= TOL) {
      r = h[1], q = f[1], o = g[1];
    } else {
      r = a[1] * h[0] - a[0] * h[1];
      q = a[1] * f[0] - a[0] * f[1];
      o = a[1] * g[0] - a[0] * g[1];
    }
    // The equation that keeps the s t term.
    const int e = std::fabs(a[0]) <= TOL ? 1 : 0;
    int bad = 0;
    if (std::fabs(r) > TOL) {
      const float al = o / r, be = -q / r;  // s = al + be t
      QUADROOTS(a[e] * be, h[e] * be + f[e] + a[e] * al, h[e] * al - g[e], ct[0], ct[1], bad);
      if (bad) {
        fail = 1;
        return;
      }
      for (int k = 0; k < 2; ++k) cs[k] = al + be * ct[k];
    } else if (std::fabs(q) > TOL) {
      const float ga = o / q, de = -r / q;  // t = ga + de s
      QUADROOTS(a[e] * de, h[e] + f[e] * de + a[e] * ga, f[e] * ga - g[e], cs[0], cs[1], bad);
      if (bad) {
        fail = 1;
        return;
      }
      for (int k = 0; k < 2; ++k) ct[k] = ga + de * cs[k];
    } else {
      fail = 1;
      return;
    }
  }
  int pick = -1;
  for (int k = 0; k < 2 && pick < 0; ++k)
    if (cs[k] >= -0.01f && cs[k] <= 1.01f && ct[k] >= -0.01f && ct[k] <= 1.01f) pick = k;
  if (pick < 0) {
    fail = 1;
  } else {
    s = cs[pick], t = ct[pick];
  }
  s = std::clamp(s, 0.0f, 1.0f);
  t = std::clamp(t, 0.0f, 1.0f);
}

void COLLINEAR2D(const float* p, const float* q, const float* r, int& code) {
  code = 0;
  if (dist2(p, q) >= TOL) {
    if (dist2(p, r) < TOL) {
      code = 1;
      return;
    }
    if (dist2(q, r) < TOL) {
      code = 2;
      return;
    }
    float w1[2] = {p[0] - r[0], p[1] - r[1]}, w2[2] = {q[0] - r[0], q[1] - r[1]};
    unit2(w1);
    unit2(w2);
    const float c = w1[0] * w2[0] + w1[1] * w2[1];
    if (c + 1 < TOL)
      code = 4;
    else if (std::fabs(c - 1) < TOL)
      code = -1;
    return;
  }
  if (dist2(p, r) < TOL) code = 3;
}

void SEGXLINE2D(const float* p, const float* q, const float* r, const float* s, float* x, float* y, int& code) {
  const float qp[2] = {q[0] - p[0], q[1] - p[1]}, rs[2] = {r[0] - s[0], r[1] - s[1]};
  const float det = cross2(qp, rs);
  code = 0;
  // Parallel within 0.001 of the product of the lengths (at least 1): long
  // collinear steps must not give a crossing from their rounding.
  const float scale = std::max(1.0f, std::hypot(qp[0], qp[1]) * std::hypot(rs[0], rs[1]));
  if (std::fabs(det) >= TOL * scale) {
    const float pr[2] = {p[0] - r[0], p[1] - r[1]};
    const float m = cross2(pr, qp) / det;
    if (m >= 0 && m <= 1) {
      code = 1;
      x[0] = r[0] + m * (s[0] - r[0]);
      x[1] = r[1] + m * (s[1] - r[1]);
    }
    return;
  }
  int c = 0;
  COLLINEAR2D(p, q, r, c);
  if (c != 0) {
    code = 2;
    x[0] = r[0], x[1] = r[1];
    y[0] = s[0], y[1] = s[1];
  }
}

void COPLANARCLIP(const float (*q)[3], const float (*b)[3], int& mode, float (*xyz)[3], float (*stq)[2],
                  float (*stb)[2]) {
  const int kind = mode;
  mode = 0;
  float nq[3], nb[3];
  if (!quad_normal(q[0], q[1], q[2], q[3], nq)) return;
  if (kind == 4 && (!quad_normal(b[0], b[1], b[2], b[3], nb) || std::fabs(DOTPROD(nq, nb)) < 0.99f)) return;
  float g[3], ex[3], ey[3];
  centroid(q, g);
  sub(q[0], g, ex);
  const float along = DOTPROD(ex, nq);
  for (int k = 0; k < 3; ++k) ex[k] -= along * nq[k];
  if (!unit3(ex)) return;
  CROSSPROD(nq, ex, ey);
  if (!unit3(ey)) return;
  float ql[5][2], bl[4][2];
  for (int k = 0; k < 4; ++k) {
    float l[3];
    XFORMTOLOC(ex, ey, nq, g, q[k], l);
    ql[k][0] = l[0], ql[k][1] = l[1];
  }
  ql[4][0] = ql[0][0], ql[4][1] = ql[0][1];
  for (int k = 0; k < kind; ++k) {
    float l[3];
    XFORMTOLOC(ex, ey, nq, g, b[k], l);
    bl[k][0] = l[0], bl[k][1] = l[1];
  }
  const bool segment = kind == 2;
  float poly[QUADX_MAX][2];
  int count = kind;
  for (int k = 0; k < count; ++k) poly[k][0] = bl[k][0], poly[k][1] = bl[k][1];
  for (int i = 0; i < 4 && count > 0; ++i) {
    float d[2] = {ql[i + 1][0] - ql[i][0], ql[i + 1][1] - ql[i][1]};
    if (!unit2(d)) continue;
    const float n[2] = {-d[1], d[0]};
    const float m[2] = {0.5f * (ql[i][0] + ql[i + 1][0]), 0.5f * (ql[i][1] + ql[i + 1][1])};
    float dist[QUADX_MAX];
    for (int k = 0; k < count; ++k) {
      float w[2] = {poly[k][0] - m[0], poly[k][1] - m[1]};
      dist[k] = unit2(w) ? w[0] * n[0] + w[1] * n[1] : 0.0f;
    }
    float out[QUADX_MAX][2];
    int nout = 0;
    auto emit = [&](const float* p) {
      if (nout > 0 && dist2(out[nout - 1], p) < TOL) return;
      if (nout == QUADX_MAX) return;
      out[nout][0] = p[0], out[nout][1] = p[1];
      ++nout;
    };
    for (int k = 0; k < count; ++k) {
      const bool has_prev = k > 0 || !segment;
      const int pk = k > 0 ? k - 1 : count - 1;
      float x[2], y[2];
      int code = 0;
      if (dist[k] >= -TOL) {
        if (has_prev) {
          if (dist[pk] >= TOL && segment) {
            emit(poly[pk]);
          } else if (dist[pk] < TOL) {
            SEGXLINE2D(ql[i], ql[i + 1], poly[pk], poly[k], x, y, code);
            if (code == 1) emit(x);
            if (code == 2 && segment) emit(poly[pk]);
          }
        }
        emit(poly[k]);
      } else if (has_prev && dist[pk] >= -TOL) {
        SEGXLINE2D(ql[i], ql[i + 1], poly[pk], poly[k], x, y, code);
        if (code == 1)
          emit(x);
        else if (segment)
          emit(poly[pk]);
      }
    }
    count = nout;
    for (int k = 0; k < count; ++k) poly[k][0] = out[k][0], poly[k][1] = out[k][1];
  }
  int n = 0;
  for (int k = 0; k < count; ++k) {
    float s = 0, t = 0, s2 = 0, t2 = 0;
    int fail = 0;
    INVBILINEAR(ql, poly[k], s, t, fail);
    if (fail) continue;
    if (kind == 4) {
      INVBILINEAR(bl, poly[k], s2, t2, fail);
      if (fail) continue;
    } else {
      const float len = dist2(bl[1], bl[0]);
      float f = len > TOL ? dist2(poly[k], bl[0]) / len : 0.0f;
      if (std::fabs(f) >= 1.001f) continue;
      s2 = std::clamp(f, 0.0f, 1.0f), t2 = 0;
    }
    if (n == QUADX_MAX) break;
    const float l[3] = {poly[k][0], poly[k][1], 0};
    XFORMTOGLOB(ex, ey, nq, g, l, xyz[n]);
    stq[n][0] = s, stq[n][1] = t;
    stb[n][0] = s2, stb[n][1] = t2;
    ++n;
  }
  if (n >= 3 && n < QUADX_MAX && std::hypot(xyz[0][0] - xyz[n - 1][0], xyz[0][1] - xyz[n - 1][1]) >= TOL) {
    for (int c = 0; c < 3; ++c) xyz[n][c] = xyz[0][c];
    for (int c = 0; c < 2; ++c) stq[n][c] = stq[0][c], stb[n][c] = stb[0][c];
    ++n;
  }
  mode = n;
}

void QUADXQUAD(const float (*a)[3], const float (*b)[3], int& n, float (*xyz)[3], float (*sta)[2],
               float (*stb)[2]) {
  n = 0;
  // Corners of e off edge j.
  static const int OFF[4][2] = {{3, 2}, {3, 0}, {1, 0}, {1, 2}};
  for (int pass = 1; pass <= 2; ++pass) {
    const float (*q)[3] = pass == 1 ? a : b;
    const float (*e)[3] = pass == 1 ? b : a;
    float (*stq)[2] = pass == 1 ? sta : stb;
    float (*ste)[2] = pass == 1 ? stb : sta;
    float nrm[3], g[3];
    if (!quad_normal(q[2], q[3], q[0], q[1], nrm)) continue;  // (Q1 - Q3) x (Q2 - Q4)
    centroid(q, g);
    // The projection: drop the coordinate of the largest normal component.
    int drop = 2;
    if (std::fabs(nrm[1]) > std::fabs(nrm[2])) drop = 1;
    if (std::fabs(nrm[0]) > std::fabs(nrm[drop])) drop = 0;
    const int c1 = drop == 0 ? 1 : 0, c2 = drop == 2 ? 1 : 2;
    float px[5], py[5], qp[4][2];
    for (int k = 0; k < 5; ++k) px[k] = q[k % 4][c1], py[k] = q[k % 4][c2];
    for (int k = 0; k < 4; ++k) qp[k][0] = q[k][c1], qp[k][1] = q[k][c2];
    for (int j = 0; j < 4; ++j) {
      const float* e1 = e[j];
      const float* e2 = e[(j + 1) % 4];
      float w[3];
      sub(e1, g, w);
      const float d1 = DOTPROD(w, nrm);
      sub(e2, g, w);
      const float d2 = DOTPROD(w, nrm);
      const bool on1 = std::fabs(d1) <= TOL, on2 = std::fabs(d2) <= TOL;
      float x[3], ec = 0;
      if (!on1 && on2) {
        for (int c = 0; c < 3; ++c) x[c] = e2[c];
        ec = -1;
      } else if (!on1 && !on2) {
        if (d1 * d2 > 1.0000001e-6f) continue;
        float de[3];
        sub(e2, e1, de);
        const float den = DOTPROD(nrm, de);
        if (std::fabs(den) <= TOL) continue;
        ec = d1 / den;
        for (int c = 0; c < 3; ++c) x[c] = e1[c] - ec * de[c];
      } else if ((on1 && !on2) || dist3(e1, e2) < TOL) {
        // The start in the plane; an edge collapsed to a point (a pole of
        // the surface) is that point, not an edge lying in the plane.
        for (int c = 0; c < 3; ++c) x[c] = e1[c];
        ec = 0;
      } else {
        // The edge lies in the plane: the clipped overlap replaces what was found.
        // A corner that coincides with an end of the edge (a collapsed
        // cell) says nothing about the plane of the cell.
        bool coplanar = false;
        for (int o : OFF[j]) {
          if (dist3(e[o], e1) < TOL || dist3(e[o], e2) < TOL) continue;
          sub(e[o], g, w);
          coplanar = coplanar || std::fabs(DOTPROD(w, nrm)) <= TOL;
        }
        if (coplanar) {
          int m = 4;
          COPLANARCLIP(q, e, m, xyz, stq, ste);
          n = m;
          return;
        }
        const float seg[2][3] = {{e1[0], e1[1], e1[2]}, {e2[0], e2[1], e2[2]}};
        int m = 2;
        COPLANARCLIP(q, seg, m, xyz, stq, ste);
        for (int k = 0; k < m; ++k) edge_coords(j + 1, ste[k][0], ste[k]);
        n = m;
        return;
      }
      float crossings[5];
      int ncross = 0, status = 0;
      POLYXCROSS(px, py, 5, x[c1], x[c2], crossings, ncross, status);
      if (status == 0) continue;
      bool repeated = false;
      for (int k = 0; k < n && !repeated; ++k) repeated = dist3(x, xyz[k]) <= TOL;
      if (repeated) continue;
      float s = 0, t = 0;
      int fail = 0;
      const float xp[2] = {x[c1], x[c2]};
      INVBILINEAR(qp, xp, s, t, fail);
      if (fail || ec <= -1.001f || ec > TOL) continue;
      if (n == QUADX_MAX) return;
      for (int c = 0; c < 3; ++c) xyz[n][c] = x[c];
      stq[n][0] = s, stq[n][1] = t;
      edge_coords(j + 1, -ec, ste[n]);
      ++n;
    }
  }
}

void TRIMDUPSEG(const float (*xyz)[3], const int* le, const int& first, const int& last, float (*seg)[3],
                float (*sta)[2], float (*stb)[2], int& np) {
  // One walk: the new points from `from` by `step` (1 forward, -1 back)
  // against the existing points; start and break as 1-based new indices
  // (0 none).
  auto walk = [&](int from, int step, int& start, int& brk) {
    start = 0, brk = 0;
    int cur = from;
    bool run = false;
    for (int l = std::max(first, 1); l <= last; ++l) {
      const int a = l == 1 ? 1 : le[l - 1] + 1, b = le[l];
      if (b - a + 1 < 2) continue;
      for (int k = a; k <= b; ++k) {
        const bool match = dist3(xyz[k], seg[cur - 1]) < TOL && (k != b || run);
        if (match) {
          if (start == 0) start = cur;
          run = true;
          if (cur == (step > 0 ? np : 1)) return;
          cur += step;
        } else if (run) {
          brk = cur;
          run = false;
          break;
        }
      }
    }
  };
  auto keep = [&](int from, int count) {
    for (int k = 0; k < count; ++k) {
      for (int c = 0; c < 3; ++c) seg[k][c] = seg[from + k][c];
      for (int c = 0; c < 2; ++c) sta[k][c] = sta[from + k][c], stb[k][c] = stb[from + k][c];
    }
    np = count;
  };
  if (np < 1) return;
  int start = 0, brk = 0;
  walk(1, 1, start, brk);
  if (start == 1) {
    if (brk == 0) {
      np = 0;
      return;
    }
    if (brk > 2) keep(brk - 2, np - brk + 2);
  }
  if (np <= 1) return;
  walk(np, -1, start, brk);
  if (start == np) {
    if (brk == 0)
      np = 0;
    else if (brk < np - 1)
      np = brk + 1;
  }
}

void SSIBLOCKSIZE(const int& nu1, const int& nv1, const int& nu2, const int& nv2, const int* lev, int* s) {
  const int n[4] = {nu1, nv1, nu2, nv2};
  for (int k = 0; k < 4; ++k) {
    if (lev[k] <= 1) {
      s[k] = n[k];
      continue;
    }
    const int d = lev[k] - 1 >= 30 ? (1 << 30) : 1 << (lev[k] - 1);
    s[k] = n[k] < d ? n[k] : n[k] / d;
  }
}

void SSICELLPAIRS(const SsiGrids& g, const SsiLevel& level, SsiLines& out, const int& n1, const int& n2) {
  (void)n1, (void)n2;
  if (level.npair < 1) return;
  for (int k = 0; k < 4; ++k)
    if (level.lev[k] < 1) return;
  int s[4];
  SSIBLOCKSIZE(g.nu1, g.nv1, g.nu2, g.nv2, level.lev, s);
  int o[4];
  for (int k = 0; k < 4; ++k) o[k] = (level.blk[k] - 1) * s[k] + 1;
  // The cell of quadrant a along components (cu, cv); false when it does not exist.
  auto cell = [&](int a, int cu, int cv, int& i, int& j) {
    const bool up_u = a == 3 || a == 4, up_v = a == 2 || a == 4;
    if ((up_u && level.flg[cu] == -1) || (up_v && level.flg[cv] == -1)) return false;
    i = o[cu] + (up_u ? 1 : 0);
    j = o[cv] + (up_v ? 1 : 0);
    return true;
  };
  auto corners = [](const float* x, const float* y, const float* z, int i, int j, float (*q)[3]) {
    const int at[4] = {(j - 1) * GRIDROWS + i - 1, (j - 1) * GRIDROWS + i, j * GRIDROWS + i, j * GRIDROWS + i - 1};
    for (int k = 0; k < 4; ++k) q[k][0] = x[at[k]], q[k][1] = y[at[k]], q[k][2] = z[at[k]];
  };
  for (int p = 0; p < level.npair; ++p) {
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    if (!cell(level.list1[p], 0, 1, i1, j1) || !cell(level.list2[p], 2, 3, i2, j2)) continue;
    float qa[4][3], qb[4][3];
    corners(g.x1, g.y1, g.z1, i1, j1, qa);
    corners(g.x2, g.y2, g.z2, i2, j2, qb);
    float pts[QUADX_MAX][3], sta[QUADX_MAX][2], stb[QUADX_MAX][2];
    int n = 0;
    QUADXQUAD(qa, qb, n, pts, sta, stb);
    if (n < 2) continue;
    const int one = 1;
    TRIMDUPSEG(out.xyz, out.le, one, out.nl, pts, sta, stb, n);
    if (n < 2) continue;
    if (out.np + n > SSI_MAXPTS || out.nl + 1 > SSI_MAXLINES) {
      kernel_bell();
      kernel_msg(MSG_RESULT_FULL);
      return;
    }
    const int corner = 4;
    for (int m = 0; m < n; ++m) {
      ++out.np;
      for (int c = 0; c < 3; ++c) out.xyz[out.np][c] = pts[m][c];
      GRIDCELLUV(sta[m], g.nu1, g.nv1, i1, j1, SSIGRID.box1[0], SSIGRID.box1[1], SSIGRID.box1[2], SSIGRID.box1[3],
                 out.uv1[out.np], SSIGRID.counts1[0], SSIGRID.counts1[1], corner, SSIGRID.deg1[0], SSIGRID.deg1[1]);
      GRIDCELLUV(stb[m], g.nu2, g.nv2, i2, j2, SSIGRID.box2[0], SSIGRID.box2[1], SSIGRID.box2[2], SSIGRID.box2[3],
                 out.uv2[out.np], SSIGRID.counts2[0], SSIGRID.counts2[1], corner, SSIGRID.deg2[0], SSIGRID.deg2[1]);
    }
    ++out.nl;
    out.le[out.nl] = out.np;
  }
}
