#include "geometry/surf_trim_project.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "edit/kernel_messages.h"
#include "edit/surf_cell_tests.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_project.h"
#include "geometry/surface_pick.h"
#include "geometry/surface_points.h"
#include "model/store.h"

namespace {

constexpr int MSG_BAD_SURFACE = 102739;

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A grid of points over parameter rows (gu + 1 by gv + 1).
struct PtGrid {
  int gu = 0, gv = 0;
  std::vector<float> u, v, X, Y, Z;
  void eval(int s, int nu, int nv, float ua, float ub, float va, float vb) {
    gu = nu, gv = nv;
    u.resize(std::size_t(gu + 1)), v.resize(std::size_t(gv + 1));
    for (int i = 0; i <= gu; ++i) u[std::size_t(i)] = i == gu ? ub : ua + float(i) * (ub - ua) / float(gu);
    for (int j = 0; j <= gv; ++j) v[std::size_t(j)] = j == gv ? vb : va + float(j) * (vb - va) / float(gv);
    X.assign(std::size_t(GRIDROWS * (gv + 1)), 0), Y = X, Z = X;
    const int colour = -1, nodraw = 1, kind = 3;
    int a = gu, b = gv;
    DRAWISOLINES(s, a, b, colour, X.data(), Y.data(), Z.data(), nodraw, kind, u.data(), v.data());
  }
  void at(int i, int j, float* out) const {  // i, j from 0
    const std::size_t k = std::size_t(j * GRIDROWS + i);
    out[0] = X[k], out[1] = Y[k], out[2] = Z[k];
  }
  // Corners 1..4 of cell (i, j): (u_i, v_j), (u_i, v_j+1), (u_i+1, v_j+1), (u_i+1, v_j).
  void corners(int i, int j, float (*c)[3]) const {
    at(i, j, c[0]), at(i, j + 1, c[1]), at(i + 1, j + 1, c[2]), at(i + 1, j, c[3]);
  }
  void corner_uv(int i, int j, int k, float& cu, float& cv) const {
    cu = k == 3 || k == 4 ? u[std::size_t(i + 1)] : u[std::size_t(i)];
    cv = k == 2 || k == 3 ? v[std::size_t(j + 1)] : v[std::size_t(j)];
  }
};

struct Frame {
  const float *ax1, *ax2, *ax3;
  float hmax, hmin;
  CellFrame cell;
};

// The point moved along ax3 to height h.
void at_height(const float* p, const float* ax3, float h, float* out) {
  const float d = h - dot3(p, ax3);
  for (int k = 0; k < 3; ++k) out[k] = p[k] + d * ax3[k];
}

// false when the search segment of p misses the box of the corners by
// more than the margin in one coordinate.
bool segment_near_box(const float* p, const Frame& f, const float (*c)[3], float margin) {
  float top[3], bot[3];
  at_height(p, f.ax3, f.hmax + 100, top);
  at_height(p, f.ax3, f.hmin - 100, bot);
  for (int d = 0; d < 3; ++d) {
    float lo = c[0][d], hi = c[0][d];
    for (int k = 1; k < 4; ++k) lo = std::min(lo, c[k][d]), hi = std::max(hi, c[k][d]);
    if (top[d] > hi + margin && bot[d] > hi + margin) return false;
    if (top[d] < lo - margin && bot[d] < lo - margin) return false;
  }
  return true;
}

bool trimmed(int s) { return SURFREC[s][9] >= 1; }

// The trimmed-region test of a start point: 1 inside, 0 outside, -1 in or
// on a hole.
int start_point_test(int s, const SurfParamLoops& loops, float u, float v) {
  if (!trimmed(s)) return 1;
  int on = 0;
  UVINHOLE(s, u, v, loops, on);
  if (on != 0) return -1;
  return param_point_inside(loops, CURSURF.u0, CURSURF.u1, u, v) == 1 ? 1 : 0;
}

// Refines the start point of point q inside the window: 1 with the chosen
// point and its (u, v), 0 none, -1 a start point in a hole.
int cell_proj(int s, const float* q, const Frame& f, const SurfParamLoops& loops, float ua, float ub, float va, float vb,
              float* out, float& uo, float& vo) {
  const CurSurf& c = CURSURF;
  ua = std::max(ua, c.umin), ub = std::min(ub, c.umax), va = std::max(va, c.vmin), vb = std::min(vb, c.vmax);
  int n = 4;
  PtGrid g;
  for (int pass = 1; pass <= 40; ++pass) {
    g.eval(s, n, n, ua, ub, va, vb);
    int hi = -1, hj = -1;
    float cs[5][3];
    for (int j = 0; j < n && hi < 0; ++j)
      for (int i = 0; i < n && hi < 0; ++i) {
        g.corners(i, j, cs);
        if (QUADHIT(q, cs[0], cs[1], cs[2], cs[3], f.cell, 10)) hi = i, hj = j;
      }
    if (hi < 0) return 0;
    g.corners(hi, hj, cs);
    const float du = g.u[std::size_t(hi + 1)] - g.u[std::size_t(hi)], dv = g.v[std::size_t(hj + 1)] - g.v[std::size_t(hj)];
    int choice = 0;
    if (pass >= 4) {
      const float cu = g.u[std::size_t(hi)] + du / 2, cv = g.v[std::size_t(hj)] + dv / 2;
      const int one = 1, none = -1;
      SURFPTSUV(s, one, cu, cv, none, cs[4]);
      choice = CELLSTARTPT(cs, q, f.ax3, 10);
      if (choice <= 0 && pass > 8) choice = -choice;
    }
    if (choice > 0) {
      if (choice == 5) {
        uo = g.u[std::size_t(hi)] + du / 2, vo = g.v[std::size_t(hj)] + dv / 2;
      } else {
        g.corner_uv(hi, hj, choice, uo, vo);
      }
      const int in = start_point_test(s, loops, uo, vo);
      if (in < 0) return -1;
      if (in == 0) return 0;
      std::copy(cs[choice - 1], cs[choice - 1] + 3, out);
      return 1;
    }
    if (pass > 8 && choice == 0) return 0;
    ua = g.u[std::size_t(hi)] - 0.1f * du, ub = g.u[std::size_t(hi + 1)] + 0.1f * du;
    va = g.v[std::size_t(hj)] - 0.1f * dv, vb = g.v[std::size_t(hj + 1)] + 0.1f * dv;
    ua = std::max(ua, c.umin), ub = std::min(ub, c.umax), va = std::max(va, c.vmin), vb = std::min(vb, c.vmax);
    n = 2;
  }
  return 0;
}

// Newton steps on (u, v) towards the surface point nearest to target, from
// the grid point the search found: the grid stops within 0.01 of a point
// on the surface, too coarse for deciding at a trim boundary.
void refine_uv(int s, const float* target, float* uv) {
  const CurSurf& c = CURSURF;
  const float hu = 1e-3f * std::max(c.u1 - c.u0, 1e-6f), hv = 1e-3f * std::max(c.v1 - c.v0, 1e-6f);
  const int one = 1, none = -1;
  for (int it = 0; it < 8; ++it) {
    float p[3], pu[3], pv[3];
    const float u = uv[0], v = uv[1];
    const float ua = u + hu <= c.u1 ? u + hu : u - hu, va = v + hv <= c.v1 ? v + hv : v - hv;
    SURFPTSUV(s, one, u, v, none, p);
    SURFPTSUV(s, one, ua, v, none, pu);
    SURFPTSUV(s, one, u, va, none, pv);
    double su[3], sv[3], r[3];
    for (int k = 0; k < 3; ++k)
      su[k] = (double(pu[k]) - p[k]) / (ua - u), sv[k] = (double(pv[k]) - p[k]) / (va - v), r[k] = double(target[k]) - p[k];
    const double a = su[0] * su[0] + su[1] * su[1] + su[2] * su[2], b = su[0] * sv[0] + su[1] * sv[1] + su[2] * sv[2];
    const double d = sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2];
    const double ru = su[0] * r[0] + su[1] * r[1] + su[2] * r[2], rv = sv[0] * r[0] + sv[1] * r[1] + sv[2] * r[2];
    const double det = a * d - b * b;
    if (std::fabs(det) < 1e-30) return;
    const double du = (ru * d - rv * b) / det, dv = (a * rv - b * ru) / det;
    uv[0] = std::clamp(float(u + du), c.u0, c.u1);
    uv[1] = std::clamp(float(v + dv), c.v0, c.v1);
    if (std::fabs(du) < 1e-7 * (c.u1 - c.u0) && std::fabs(dv) < 1e-7 * (c.v1 - c.v0)) return;
  }
}

// The bilinear case: the points projected along dir through the plane of
// the surface's boundary.
void plane_proj(int s, int* idx, float (*p)[3], float (*uv)[2], int np, const float* dir, int& found, int& status) {
  status = 0;
  const int n = SURFREC[s][6];
  const int nl = SURFREC[s][9] < 1 || n <= 1 ? 1 : (n + 1) / 2;
  std::vector<std::vector<float>> loops;  // x y z per point
  for (int e = 1; e <= nl && e <= n; ++e) {
    int a = 0, b = 0;
    loop_entry_span(s, e, a, b);
    std::vector<float> l;
    for (int k = a; k <= b; ++k) l.insert(l.end(), SLPXYZ.v[k], SLPXYZ.v[k] + 3);
    loops.push_back(l);
  }
  if (loops.empty() || loops[0].size() < 9) return;
  const std::vector<float>& first = loops[0];
  const int m = int(first.size() / 3);
  const float* o = first.data();
  float a1[3] = {0, 0, 0}, a2[3], a3[3];
  bool ok = false;
  for (int k = 1; k < m && !ok; ++k) {
    for (int d = 0; d < 3; ++d) a1[d] = first[std::size_t(3 * k + d)] - o[d];
    int flag = 0;
    float len = 0, tol = 0.01f;
    UNITVECTOL(a1, flag, len, tol);
    ok = flag == 1;
  }
  if (!ok) return;
  ok = false;
  for (int k = m - 1; k >= 1 && !ok; --k) {
    float b[3];
    for (int d = 0; d < 3; ++d) b[d] = first[std::size_t(3 * k + d)] - o[d];
    a3[0] = a1[1] * b[2] - a1[2] * b[1], a3[1] = a1[2] * b[0] - a1[0] * b[2], a3[2] = a1[0] * b[1] - a1[1] * b[0];
    int flag = 0;
    float len = 0, tol = 1e-6f;
    UNITVECTOL(a3, flag, len, tol);
    ok = flag == 1;
  }
  if (!ok) return;
  a2[0] = a3[1] * a1[2] - a3[2] * a1[1], a2[1] = a3[2] * a1[0] - a3[0] * a1[2], a2[2] = a3[0] * a1[1] - a3[1] * a1[0];
  auto local = [&](const float* q, float* l) {
    const float d[3] = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
    l[0] = dot3(d, a1), l[1] = dot3(d, a2), l[2] = dot3(d, a3);
  };
  std::vector<std::vector<float>> lx(loops.size()), ly(loops.size());
  for (std::size_t i = 0; i < loops.size(); ++i)
    for (std::size_t k = 0; k + 2 < loops[i].size(); k += 3) {
      float l[3];
      local(&loops[i][k], l);
      lx[i].push_back(l[0]), ly[i].push_back(l[1]);
    }
  const float D[3] = {dot3(dir, a1), dot3(dir, a2), dot3(dir, a3)};
  auto pos = [&](std::size_t i, float x, float y, std::vector<float>& cross) {
    cross.assign(lx[i].size() + 2, 0);
    int count = 0, st = 0;
    const int nn = int(lx[i].size());
    POLYXCROSS(lx[i].data(), ly[i].data(), nn, x, y, cross.data(), count, st);
    cross.resize(std::size_t(count));
    return st;
  };
  for (int k = 0; k < np; ++k) {
    if (idx[k] <= 0) continue;
    float* q = p[idx[k] - 1];
    float l[3];
    local(q, l);
    float target[3];
    if (std::fabs(D[2]) < 0.01f) {
      if (std::fabs(l[2]) >= 0.01f) continue;
      std::copy(q, q + 3, target);
    } else {
      const float x = l[0] - l[2] * D[0] / D[2], y = l[1] - l[2] * D[1] / D[2];
      std::vector<float> cross;
      bool inside = false;
      if (SURFREC[s][9] < 1 || n < 2) {
        inside = pos(0, x, y, cross) != 0;
        for (float c : cross) inside = inside || std::fabs(c - y) <= 0.1f;
      } else {
        inside = pos(0, x, y, cross) != 0;
        for (std::size_t i = 1; i < lx.size() && inside; ++i) inside = pos(i, x, y, cross) == 0;
      }
      if (!inside) continue;
      for (int d = 0; d < 3; ++d) target[d] = o[d] + x * a1[d] + y * a2[d];
    }
    int st = 0;
    const float zero = 0;
    const int mode = 1;
    float pt[3];
    PROJPTONSURF(zero, zero, s, pt, uv[idx[k] - 1], st, target, mode);
    if (st != 0) {
      status = st;
      continue;
    }
    refine_uv(s, target, uv[idx[k] - 1]);
    std::copy(std::fabs(D[2]) < 0.01f ? pt : target, (std::fabs(D[2]) < 0.01f ? pt : target) + 3, q);
    idx[k] = -idx[k];
    ++found;
  }
}

}  // namespace

void UVINHOLE(const int& s, const float& u, const float& v, const SurfParamLoops& loops, int& on) {
  on = 0;
  if (SURFREC[s][9] < 1) return;
  for (int l = loops.outer ? 2 : 1; l <= loops.nloop(); ++l) {
    const int a = l > 1 ? loops.ends[std::size_t(l - 2)] : 0, b = loops.ends[std::size_t(l - 1)];
    std::vector<float> cross(std::size_t(b - a + 2));
    int count = 0, st = 0;
    const int n = b - a;
    POLYXCROSS(loops.u.data() + a, loops.v.data() + a, n, u, v, cross.data(), count, st);
    if (st == 1 || st == 2) {
      on = st;
      return;
    }
  }
}

void PTSTOUV(const int& s, int* idx, float (*p)[3], float (*uv)[2], const int& np, const float* ax1,
             const float* ax2, const float* ax3, const float& hmax, const float& hmin, const SurfParamLoops& loops,
             float (*cpy)[3], int& found, float* org, int& status) {
  status = 0;
  found = 0;
  if (s < 1 || s > NSURF) {
    kernel_bell();
    kernel_msg(MSG_BAD_SURFACE);
    return;
  }
  for (int k = 0; k < np; ++k) uv[k][0] = uv[k][1] = 0;
  LOADCURSURF(s);
  const CurSurf c = CURSURF;
  if (CURSURF.surf != s) return;
  if (c.n == 1 && c.m == 1 && c.p == 1 && c.q == 1) {
    const int state = SURFREC[s][9];
    if (state == 1) SURFREC[s][9] = 0;
    if (state == 10) SURFREC[s][9] = -10;
    plane_proj(s, idx, p, uv, np, ax3, found, status);
    if (SURFREC[s][9] != state) {
      SURFREC[s][9] = state;
      for (int k = 0; k < np; ++k) {
        if (idx[k] >= 0) continue;
        const float* q = uv[-idx[k] - 1];
        if (param_point_inside(loops, c.u0, c.u1, q[0], q[1]) != 1) idx[k] = -idx[k], --found;
      }
    }
    return;
  }
  auto cells = [](int m) {
    int g = 3 * m;
    if (g > 199) g = 199;
    if (g <= 0) g = 5;
    return g < 16 ? 15 : g;
  };
  const int gu = cells(c.n), gv = cells(c.m);
  const float du = (c.umax - c.umin) / float(gu), dv = (c.vmax - c.vmin) / float(gv);
  PtGrid g;
  g.eval(s, gu, gv, c.umin, c.umax, c.vmin, c.vmax);
  g.at(0, 0, org);
  Frame f{ax1, ax2, ax3, hmax, hmin, {}};
  std::copy(org, org + 3, f.cell.org);
  std::copy(ax1, ax1 + 3, f.cell.ax[0]);
  std::copy(ax2, ax2 + 3, f.cell.ax[1]);
  std::copy(ax3, ax3 + 3, f.cell.ax[2]);
  auto key = [&](const float* q) {
    const float d[3] = {q[0] - org[0], q[1] - org[1], q[2] - org[2]};
    return dot3(d, ax1);
  };
  // The cells sorted by their smallest key.
  struct Cell {
    float lo, hi;
    int i, j;
  };
  std::vector<Cell> cl;
  for (int j = 0; j < gv; ++j)
    for (int i = 0; i < gu; ++i) {
      float cs[4][3];
      g.corners(i, j, cs);
      float lo = key(cs[0]), hi = lo;
      for (int k = 1; k < 4; ++k) lo = std::min(lo, key(cs[k])), hi = std::max(hi, key(cs[k]));
      cl.push_back({lo, hi, i, j});
    }
  std::stable_sort(cl.begin(), cl.end(), [](const Cell& a, const Cell& b) { return a.lo < b.lo; });
  // The points sorted by their key, idx permuted with them.
  std::vector<float> keys(static_cast<std::size_t>(np));
  for (int k = 0; k < np; ++k) keys[std::size_t(k)] = key(p[idx[k] - 1]);
  std::vector<int> order(static_cast<std::size_t>(np));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
  std::vector<int> sorted_idx(static_cast<std::size_t>(np));
  std::vector<float> sorted_keys(static_cast<std::size_t>(np));
  for (int k = 0; k < np; ++k) {
    sorted_idx[std::size_t(k)] = idx[order[std::size_t(k)]];
    sorted_keys[std::size_t(k)] = keys[std::size_t(order[std::size_t(k)])];
  }
  for (int k = 0; k < np; ++k) {
    idx[k] = sorted_idx[std::size_t(k)];
    std::copy(p[idx[k] - 1], p[idx[k] - 1] + 3, cpy[k]);
  }
  PtGrid sub;
  std::vector<int> cand;
  for (const Cell& cell : cl) {
    float cs[4][3];
    g.corners(cell.i, cell.j, cs);
    cand.clear();
    const auto from = std::lower_bound(sorted_keys.begin(), sorted_keys.end(), cell.lo - 0.1f);
    for (auto it = from; it != sorted_keys.end() && *it <= cell.hi + 0.1f; ++it) {
      const int k = int(it - sorted_keys.begin());
      if (idx[k] < 0) continue;
      const float* q = p[idx[k] - 1];
      if (!segment_near_box(q, f, cs, 0.1f)) continue;
      if (QUADHIT(q, cs[0], cs[1], cs[2], cs[3], f.cell, 10)) cand.push_back(k);
    }
    if (cand.empty()) continue;
    const float ua = std::max(g.u[std::size_t(cell.i)] - 0.2f * du, c.umin);
    const float ub = std::min(g.u[std::size_t(cell.i + 1)] + 0.2f * du, c.umax);
    const float va = std::max(g.v[std::size_t(cell.j)] - 0.2f * dv, c.vmin);
    const float vb = std::min(g.v[std::size_t(cell.j + 1)] + 0.2f * dv, c.vmax);
    sub.eval(s, 3, 3, ua, ub, va, vb);
    for (int sj = 0; sj < 3; ++sj)
      for (int si = 0; si < 3; ++si) {
        float sc[5][3];
        sub.corners(si, sj, sc);
        for (int k : cand) {
          if (idx[k] < 0) continue;
          float* q = p[idx[k] - 1];
          if (!segment_near_box(q, f, sc, 0.02f)) continue;
          if (!QUADHIT(q, sc[0], sc[1], sc[2], sc[3], f.cell, 10)) continue;
          const float cu = (sub.u[std::size_t(si)] + sub.u[std::size_t(si + 1)]) / 2;
          const float cv = (sub.v[std::size_t(sj)] + sub.v[std::size_t(sj + 1)]) / 2;
          const int one = 1, none = -1;
          SURFPTSUV(s, one, cu, cv, none, sc[4]);
          const int choice = CELLSTARTPT(sc, q, ax3, 10);
          float start[3], su = 0, sv = 0;
          if (choice < 1 || choice > 5) {
            const int r = cell_proj(s, q, f, loops, sub.u[std::size_t(si)], sub.u[std::size_t(si + 1)],
                                    sub.v[std::size_t(sj)], sub.v[std::size_t(sj + 1)], start, su, sv);
            if (r < 0) {
              status = 1;
              return;
            }
            if (r == 0) {
              std::copy(cpy[k], cpy[k] + 3, q);
              float pt[3], puv[2];
              int st = 0;
              const float zero = 0;
              const int mode = 1;
              PROJPTSURF2(zero, zero, s, pt, puv, st, q, mode);
              if (st == 1 || start_point_test(s, loops, puv[0], puv[1]) != 1) continue;
              std::copy(pt, pt + 3, q);
              uv[idx[k] - 1][0] = puv[0], uv[idx[k] - 1][1] = puv[1];
              idx[k] = -idx[k];
              if (++found == np) return;
              continue;
            }
          } else {
            if (choice == 5)
              su = cu, sv = cv;
            else
              sub.corner_uv(si, sj, choice, su, sv);
            const int in = start_point_test(s, loops, su, sv);
            if (in < 0) {
              status = 1;
              return;
            }
            if (in == 0) {
              std::copy(cpy[k], cpy[k] + 3, q);
              continue;
            }
            std::copy(sc[choice - 1], sc[choice - 1] + 3, start);
          }
          std::copy(start, start + 3, q);
          int st = 0;
          const float zero = 0;
          const int mode = 1;
          float pt[3];
          PROJPTONSURF(zero, zero, s, pt, uv[idx[k] - 1], st, start, mode);
          status = st;
          idx[k] = -idx[k];
          if (++found == np) return;
        }
      }
  }
}
