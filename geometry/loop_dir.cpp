#include "geometry/loop_dir.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_points.h"
#include "geometry/trim_iso.h"
#include "graphics/node_draw.h"
#include "graphics/primitives.h"
#include "mesh/mesh_arrays.h"
#include "mesh/near_point_poly.h"
#include "model/store.h"

namespace {

// Reverses points f..l of the loop table: every coordinate, or u and v only.
void reverse_loop(int f, int l, int coords) {
  for (; f < l; ++f, --l)
    for (int k = 0; k < coords; ++k) std::swap(SLPXYZ.v[f][k], SLPXYZ.v[l][k]);
}

float dist3(const float* a, const float* b) {
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

void redraw_surface(int n) {
  const int zero = 0, mode = 2;
  DRAWSURF(n, zero, zero, GATTR[1545], mode);
}

}  // namespace

void LOOPSENSE2D(const int& n, const float* U, const float* V, const int& count, int& sense) {
  sense = 0;
  LOADCURSURF(n);
  if (count <= 2) {
    sense = 1;
    return;
  }
  int k = 1;
  float longest = -1;
  for (int i = 1; i < count; ++i) {
    const float du = U[i] - U[i - 1], dv = V[i] - V[i - 1];
    const float len = du * du + dv * dv;
    if (len > longest) longest = len, k = i;
  }
  const float mu = 0.5f * (U[k] + U[k - 1]), mv = 0.5f * (V[k] + V[k - 1]);
  const float hu = U[k] - mu, hv = V[k] - mv;
  const CurSurf& c = CURSURF;
  // Crossings of the line u = mu (dir 2: v values) or v = mv (dir 1: u
  // values) with the loop alone.
  const int dir = std::fabs(hu) > std::fabs(hv) ? 2 : 1;
  const float lo = dir == 2 ? c.v0 : c.u0, hi = dir == 2 ? c.v1 : c.u1;
  const float cval = dir == 2 ? mu : mv, r = dir == 2 ? mv : mu;
  float xs[MAXCROSSINGS + 1];
  int m = 0, st = 0;
  const int ends[1] = {count};
  ISOLINETRIMX(U, V, lo, hi, cval, 1, ends, 1, xs, m, dir, st);
  if (st != 0 || m == 0) return;
  SORTRASC(xs, m);
  DROPXPAIRS(xs, m);
  if (m == 0 || m % 2 == 1) return;
  int i = 0;
  for (int j = 1; j < m; ++j)
    if (std::fabs(xs[j] - r) < std::fabs(xs[i] - r)) i = j;
  const float partner = xs[i % 2 == 0 ? i + 1 : i - 1];
  const float wu = dir == 1 ? partner - mu : 0, wv = dir == 2 ? partner - mv : 0;
  sense = hu * wv - hv * wu > 0 ? 1 : 2;
}

void BDYLOOPSENSE(const int& n, int& changed, const int& redraw) {
  changed = 0;
  if (n < 1 || n > NSURF) return;
  const int* rec = SURFREC[n];
  int a = 0, e = 0;
  if (rec[9] >= 1 || rec[6] > 1 || rec[6] < 1 || !sloop_range(rec[7], a, e) || e - a + 1 < 4) return;
  LOADCURSURF(n);
  const CurSurf& c = CURSURF;
  if (c.surf != n) return;
  // The parameter boundary, side by side; a side shorter than 0.1 is left
  // out (of the first only its first point stays).
  const int nu = std::min(c.n + 1, 100), nv = std::min(c.m + 1, 100);
  std::vector<float> row(3 * std::max(nu, nv));
  std::vector<float> b;
  auto side = [&](int count, bool along_u, float at, bool backwards, bool first_side) {
    const int mode = along_u ? count : -count;
    SURFPTSUV(n, mode, along_u ? 0.0f : at, along_u ? at : 0.0f, -1, row.data());
    float len = 0;
    for (int i = 1; i < count; ++i) len += dist3(&row[3 * i], &row[3 * i - 3]);
    if (len < 0.1f) {
      if (first_side) b.insert(b.end(), row.begin(), row.begin() + 3);
      return;
    }
    if (!backwards) {
      for (int i = first_side ? 0 : 1; i < count; ++i) b.insert(b.end(), &row[3 * i], &row[3 * i] + 3);
    } else {
      for (int i = count - 2; i >= 0; --i) b.insert(b.end(), &row[3 * i], &row[3 * i] + 3);
    }
  };
  side(nu, true, c.v0, false, true);
  side(nv, false, c.u1, false, false);
  side(nu, true, c.v1, true, false);
  side(nv, false, c.u0, true, false);
  const int nb = int(b.size() / 3);
  if (nb < 2) return;
  // Indexed by point number from 1.
  const float(*poly)[3] = reinterpret_cast<const float(*)[3]>(b.data()) - 1;
  const int one = 1;
  auto pos = [&](const float* p) {
    float d = 0, t = 0;
    NEARPTPOLY(p, poly, one, nb, d, t);
    return t;
  };
  const float t0 = pos(SLPXYZ.v[a]);
  float t1 = 0, t2 = 0;
  if (e - a + 1 == 4) {
    t1 = pos(SLPXYZ.v[a + 1]), t2 = pos(SLPXYZ.v[a + 2]);
  } else {
    int counted = 0;
    float last = t0;
    for (int i = a + 1; i <= e - 1 && counted < 2; ++i) {
      if (dist3(SLPXYZ.v[i], SLPXYZ.v[a]) <= 0.1f) continue;
      const float t = pos(SLPXYZ.v[i]);
      if (std::fabs(t - last) < 0.5f) continue;
      (counted == 0 ? t1 : t2) = t;
      last = t;
      ++counted;
    }
    if (counted < 2) return;
  }
  const bool backwards = t0 >= t1 ? (t2 <= t1 || t2 >= t0) : (t0 <= t2 && t2 <= t1);
  if (!backwards) return;
  changed = 1;
  reverse_loop(a, e, 3);
  if (redraw == 1) DRAWLNDIR(SLPXYZ.v, a, e);
}

void FIXLOOPDIR(const int& n, int& changed, const int& redraw) {
  changed = 0;
  LOADCURSURF(n);
  if (n < 1 || n > NSURF) return;
  const int* rec = SURFREC[n];
  const int N = rec[6], L = rec[7];
  if (rec[9] < 1 || N < 2) {
    int flag = 0;
    BDYLOOPSENSE(n, flag, redraw);
    if (flag == 1) {
      changed = 1;
      if (redraw == 1) redraw_surface(n);
    }
    return;
  }
  // Pairs of (parameter entry, model entry); with an odd count the range
  // is the outer boundary and every parameter loop a hole.
  const int pairs = N % 2 == 0 ? N / 2 : (N - 1) / 2;
  const int pfirst = N % 2 == 0 ? L + N / 2 : L + (N + 1) / 2;
  const int mfirst = N % 2 == 0 ? L : L + 1;
  for (int k = 0; k < pairs; ++k) {
    int f = 0, l = 0, mf = 0, ml = 0;
    if (!sloop_range(pfirst + k, f, l)) continue;
    const int count = l - f + 1;
    float* uv = nullptr;
    int err = 0;
    allocate_pt2_array(uv, std::max(count, 1), err);
    if (err != 0) return;  // the surface is skipped
    for (int i = 0; i < count; ++i) uv[i] = SLPXYZ.v[f + i][0], uv[count + i] = SLPXYZ.v[f + i][1];
    int s = 0;
    LOOPSENSE2D(n, uv, uv + count, count, s);
    free_mesh_array(uv);
    const bool outer = k == 0 && N % 2 == 0;
    if (!((outer && s == 2) || (!outer && s == 1))) continue;
    reverse_loop(f, l, 2);
    if (sloop_range(mfirst + k, mf, ml)) reverse_loop(mf, ml, 3);
    changed = 1;
  }
  if (changed == 1 && redraw == 1) redraw_surface(n);
}
