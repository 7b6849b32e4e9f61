#include "geometry/trim_iso.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/messages.h"
#include "edit/occ_surface_bridge.h"
#include "geometry/iso_grid.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "graphics/pen.h"
#include "mesh/altsurf_forward.h"
#include "mesh/mesh_arrays.h"
#include "model/store.h"

float TRIMISOSCALE = 1.0f;
int TRIMISOALT = 0;

namespace {

float clamp_to(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Side of a value against the line: 1 above, -1 below, 0 on it.
int side_of(float w, float c) {
  if (w - c > 1e-5f) return 1;
  if (c - w > 1e-5f) return -1;
  return 0;
}

// The work arrays of one surface, freed on every way out.
struct Scratch {
  float* u = nullptr;  // u list, then the v list in the same block
  float* v = nullptr;
  int* ends = nullptr;
  float* poly = nullptr;    // 3 floats a point
  float* polyuv = nullptr;  // (u, v) of each point
  ~Scratch() {
    free_mesh_array(u);
    free_mesh_array(ends);
    free_mesh_array(poly);
    free_mesh_array(polyuv);
  }
};

// Everything one walk needs: the surface, where pieces go and how.
struct Walk {
  int n, colour, nodraw;
  int& store;
  float (*pts)[3];
  int* lineend;
  int& nlines;
  int& npts;
  int maxlines, maxpts;
  float (*uv)[2];
  Scratch& s;
  bool alt;       // points by the alternative evaluator
  int count = 0;  // points of the piece being built
  // The fixed direction's basis of the current level (NURBS evaluation).
  int fixed_span = 0;
  float fixed_band[64] = {};
  std::vector<float> fixed_big = {}, run_big = {};

  float* fixed() { return fixed_big.empty() ? fixed_band : fixed_big.data(); }

  void level(int dir, float c) {
    if (alt) return;
    const CurSurf& k = CURSURF;
    const int deg = dir == 1 ? k.q : k.p;
    if (deg + 1 > 64) fixed_big.resize(std::size_t(deg + 1));
    if (dir == 1)
      bspline_basis_band(k.m, k.q, fix_closed_v(c), k.V, fixed(), fixed_span);
    else
      bspline_basis_band(k.n, k.p, fix_closed_u(c), k.U, fixed(), fixed_span);
  }

  // Appends the surface point at the running value a on level c.
  void add(int dir, float a, float c) {
    const float u = dir == 1 ? a : c, v = dir == 1 ? c : a;
    float* p = s.poly + 3 * count;
    if (alt) {
      altsurf_point_f(n, u, v, p);
    } else {
      const CurSurf& k = CURSURF;
      float band[64];
      float* b = band;
      const int deg = dir == 1 ? k.p : k.q;
      if (deg + 1 > 64) run_big.resize(std::size_t(deg + 1)), b = run_big.data();
      int span = 0;
      if (dir == 1) {
        bspline_basis_band(k.n, k.p, fix_closed_u(u), k.U, b, span);
        surface_point_from_bands(n, span, b, fixed_span, fixed(), p);
      } else {
        bspline_basis_band(k.m, k.q, fix_closed_v(v), k.V, b, span);
        surface_point_from_bands(n, fixed_span, fixed(), span, b, p);
      }
    }
    s.polyuv[2 * count] = u;
    s.polyuv[2 * count + 1] = v;
    ++count;
  }

  void finish() {
    if (nodraw != 1) DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(s.poly), 1, count);
    if (store > 0) keep();
    count = 0;
  }

  // Appends the piece to the tables, without a point that lies within
  // 1e-4 of the next one.
  void keep() {
    if (count < 1) return;
    if (nlines + 1 > maxlines) {
      ring_bell();
      store_msg(102046);
      store = 0;
      return;
    }
    if (npts + count > maxpts) {
      ring_bell();
      store_msg(101985);
      store = 0;
      return;
    }
    for (int t = 0; t < count; ++t) {
      const float* p = s.poly + 3 * t;
      if (t + 1 < count) {
        const float* q = p + 3;
        const float d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                  (p[2] - q[2]) * (p[2] - q[2]));
        if (d < 1e-4f) continue;
      }
      ++npts;
      pts[npts][0] = p[0], pts[npts][1] = p[1], pts[npts][2] = p[2];
      if (store == 2 || store == 4) uv[npts][0] = s.polyuv[2 * t], uv[npts][1] = s.polyuv[2 * t + 1];
    }
    ++nlines;
    lineend[nlines] = (store == 1 || store == 2) ? npts * 1000 + colour : npts;
  }
};

}  // namespace

void ISOLINETRIMX(const float* X, const float* Y, const float& lo, const float& hi, const float& c,
                  const int& ends, const int* loopend, const int& nloop, float* out, int& nout,
                  const int& dir, int& status) {
  const float* along = dir == 1 ? X : Y;  // reported coordinate
  const float* across = dir == 1 ? Y : X;  // compared with c
  int count = 0;
  status = 0;
  auto put = [&](float value) {
    if (count == MAXCROSSINGS) {
      status = 1;
      return false;
    }
    out[count++] = value;
    return true;
  };
  if (ends == 0) put(lo);
  int first = 0;
  for (int k = 0; k < nloop; ++k) {
    const int last = loopend[k];
    int prev = 0;
    for (int i = first; i < last; ++i) {
      const int s = side_of(across[i], c);
      if (i > first) {
        bool ok = true;
        if (prev == 0 && s == 1)
          ok = put(along[i - 1]);
        else if (s == 0 && prev == 1)
          ok = put(along[i]);
        else if (prev * s == -1)
          ok = put(clamp_to(along[i] + (c - across[i]) * (along[i] - along[i - 1]) / (across[i] - across[i - 1]), lo, hi));
        if (!ok) {
          nout = MAXCROSSINGS + 1;
          return;
        }
      }
      prev = s;
    }
    first = last;
  }
  if (ends == 0 && !put(hi)) {
    nout = MAXCROSSINGS + 1;
    return;
  }
  for (int i = 0; i < count; ++i) out[i] = clamp_to(out[i], lo, hi);
  nout = count;
}

void SORTRASC(float* a, const int& n) {
  if (n > 1) std::sort(a, a + n);
}

void DROPXPAIRS(float* a, int& n) {
  if (n == 2) {
    if (std::fabs(a[0] - a[1]) < 1e-4f) n = 1;
    return;
  }
  if (n < 3) return;
  int i = 0;
  while (i < n - 1) {
    if (std::fabs(a[i + 1] - a[i]) < 1e-4f) {
      std::copy(a + i + 2, a + n, a + i);
      n -= 2;
    } else {
      ++i;
    }
  }
}

void DRAWTRIMISO(const int& n, const int& colour, const int& nodraw, int& store, float (*pts)[3],
                 int* lineend, int& nlines, int& npts, const int& maxlines, const int& maxpts,
                 float (*uv)[2], int& status) {
  trim_iso_twin(TRIMISO_DRAW, n, colour, nodraw, store, pts, lineend, nlines, npts, maxlines, maxpts, uv,
                status);
}

void trim_iso_twin(int variant, const int& n, const int& colour, const int& nodraw, int& store,
                   float (*pts)[3], int* lineend, int& nlines, int& npts, const int& maxlines,
                   const int& maxpts, float (*uv)[2], int& status) {
  status = 0;
  begin_draw_colour(colour);
  if (n < 1 || n > NSURF || SURFREC[n][1] < 1) {
    end_draw_colour(colour);
    return;
  }
  const int* rec = SURFREC[n];
  const int N = rec[6];
  if (N < 2) {
    status = 2;
    end_draw_colour(colour);
    return;
  }
  // The parameter-space loops: the last N/2 entries (ends flag 1), or the
  // last (N - 1)/2 holes of an odd count (the range ends are crossings).
  const int firstloop = N % 2 == 0 ? N / 2 : (N + 1) / 2;
  const int endsflag = N % 2 == 0 ? 1 : 0;
  const int nloop = N - firstloop;
  // Every loop entry must lie inside the pools; the work arrays are sized
  // from their points.
  Scratch s;
  int total = 0;
  bool ok = CURSURF.surf == n && rec[7] >= 1 && static_cast<long long>(rec[7]) + N - 1 <= SLOOP.n;
  for (int k = firstloop; ok && k < N; ++k) {
    int f = 0, l = 0;
    ok = sloop_range(rec[7] + k, f, l);
    total += l - f + 1;
  }
  // Iso-line resolution.
  const CurSurf& c = CURSURF;
  const int w = rec[8];
  int cu = w % 1000, cv = w / 1000;
  bool auto_u = false, auto_v = false;
  if (ok) {
    if (variant == TRIMISO_PS) {
      // The hardcopy takes the control counts as they stand.
      if (cu <= 0) cu = c.n;
      if (cv <= 0) cv = c.m;
    } else if (variant == TRIMISO_REPAIR) {
      // The mesh repair's lines: at most 20 a direction from the surface,
      // then scaled; an automatic count stays within 200.
      auto_u = cu <= 0, auto_v = cv <= 0;
      if (auto_u) cu = c.n <= 5 ? c.n * c.p : c.n;
      if (auto_v) cv = c.m <= 5 ? c.m * c.q : c.m;
      if (w <= 0) cu = std::max(cu, 5), cv = std::max(cv, 5);
      if (c.closed_u == 1) cu *= 3;
      if (c.closed_v == 1) cv *= 3;
      if (w <= 0) cu = std::min(cu, 20), cv = std::min(cv, 20);
      cu = int(float(cu) * TRIMISOSCALE), cv = int(float(cv) * TRIMISOSCALE);
      if (auto_u && cu > 200) cu /= cu / 200 + 1;
      if (auto_v && cv > 200) cv /= cv / 200 + 1;
      cu = std::max(cu, 1), cv = std::max(cv, 1);
    } else {
      if (cu <= 0) cu = c.n <= 5 ? c.n * c.p : c.n;
      if (cv <= 0) cv = c.m <= 5 ? c.m * c.q : c.m;
      if (w <= 0) cu = std::max(cu, 5), cv = std::max(cv, 5);
    }
    if (variant != TRIMISO_REPAIR) {
      if (c.closed_u == 1) cu *= 3;
      if (c.closed_v == 1) cv *= 3;
      if (w <= 0) cu = std::min(cu, 200), cv = std::min(cv, 200);
    }
    ROUNDISOCNT(cu, cv);
  }
  int err = 0;
  if (ok) {
    allocate_pt2_array(s.u, total, err), ok = !err;
    s.v = s.u + total;
  }
  if (ok) allocate_int_array(s.ends, nloop, err), ok = !err;
  const int polymax = std::max(cu, cv) + 2 + MAXCROSSINGS;
  if (ok) allocate_pt3_array(s.poly, polymax, err), ok = !err;
  if (ok) allocate_pt2_array(s.polyuv, polymax, err), ok = !err;
  if (!ok) {
    status = 3;
    end_draw_colour(colour);
    return;
  }
  for (int k = 0, at = 0; k < nloop; ++k) {
    int f = 0, l = 0;
    sloop_range(rec[7] + firstloop + k, f, l);
    for (int i = f; i <= l; ++i, ++at) s.u[at] = SLPXYZ.v[i][0], s.v[at] = SLPXYZ.v[i][1];
    s.ends[k] = at;
  }
  if (rec[2] != 1) {
    end_draw_colour(colour);
    return;
  }

  const bool alt = variant == TRIMISO_REPAIR ? TRIMISOALT == 1 : ALTSURFEVAL == 1 && variant != TRIMISO_POLY;
  Walk walk{n, colour, nodraw, store, pts, lineend, nlines, npts, maxlines, maxpts, uv, s, alt};
  float xs[MAXCROSSINGS + 1];
  // dir 1: lines of constant v sampled along u; dir 2 the other way round.
  for (int dir = 1; dir <= 2; ++dir) {
    const float lo = dir == 1 ? c.umin : c.vmin, hi = dir == 1 ? c.umax : c.vmax;
    const float llo = dir == 1 ? c.vmin : c.umin, lhi = dir == 1 ? c.vmax : c.umax;
    const int samples = dir == 1 ? cu : cv;
    int L = dir == 1 ? cv : cu;
    const int lines = dir == 1 ? ISOV : ISOU;
    const int closed = dir == 1 ? c.closed_v : c.closed_u;
    int B = 1;
    auto adjust = [&] {
      if (L < 5)
        L = 5;
      else if (closed == 1 && L > 25)
        L = 25;
      else if (L > 10)
        L = 10;
    };
    if (variant == TRIMISO_REPAIR) {
      // Automatic line counts are adjusted per pass; given ones stay.
      if (dir == 1 ? auto_v : auto_u) adjust();
    } else if (variant == TRIMISO_POLY) {
      // The polyline buffer's twin adjusts first and then divides by the
      // v line count in both passes.
      if (w <= 0) adjust();
      if (ISOLNON > 0) B = std::max(1, L / std::max(ISOV, 1));
    } else if (ISOLNON > 0) {
      B = std::max(1, L / std::max(lines, 1));
    } else if (w <= 0) {
      adjust();
    }
    const float step = (lhi - llo) / float(L);
    const int nlevels = (L + B) / B;
    for (int li = 0; li < nlevels; ++li) {
      const int idx = 1 + li * B;
      const float cval = idx == L + 1 ? lhi : llo + float(idx - 1) * step;
      int m = 0, st = 0;
      ISOLINETRIMX(s.u, s.v, lo, hi, cval, endsflag, s.ends, nloop, xs, m, dir, st);
      if (st == 1) {
        status = 1;
        return;
      }
      if (m == 0) continue;
      SORTRASC(xs, m);
      DROPXPAIRS(xs, m);
      if (m == 0 || m % 2 == 1) continue;
      walk.level(dir, cval);
      walk.count = 0;
      bool inside = false;
      int k = 0;
      for (int smp = 1; smp <= samples + 1; ++smp) {
        const float a = smp == samples + 1 ? hi : lo + float(smp - 1) * (hi - lo) / float(samples);
        while (k < m && a >= xs[k]) {
          if (!inside) {
            walk.count = 0;
            walk.add(dir, xs[k], cval);
          } else {
            walk.add(dir, xs[k], cval);
            walk.finish();
          }
          inside = !inside;
          ++k;
        }
        if (k >= m) break;
        if (inside) walk.add(dir, a, cval);
      }
    }
  }
  end_draw_colour(colour);
}
