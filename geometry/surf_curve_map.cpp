#include "geometry/surf_curve_map.h"

#include <algorithm>
#include <cmath>

#include "edit/kernel_messages.h"
#include "edit/surf_cell_tests.h"
#include "edit/surf_centre_frame.h"
#include "geometry/bdy_cut.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_trim_project.h"
#include "graphics/view_state.h"
#include "model/store.h"

namespace {

using P3 = std::array<float, 3>;
using P2 = std::array<float, 2>;

enum : int { MSG_SAME_SIDE = 100529, MSG_OUTSIDE = 102842, MSG_PARTLY_OUTSIDE = 102956 };

struct Ctx {
  int s = 0;
  float ax[3][3] = {};
  float org[3] = {};
  float hmax = 0, hmin = 0;
  const SurfParamLoops* loops = nullptr;
};

// Projects the points in place: in[k] 1 for a point whose foot lies in the
// trimmed domain (replaced by its surface point, uv set). The status of
// PTSTOUV.
int project(Ctx& c, std::vector<P3>& pts, std::vector<P2>& uv, std::vector<int>& in) {
  const int n = int(pts.size());
  std::vector<int> idx(std::size_t(n) + 1);
  for (int k = 0; k < n; ++k) idx[std::size_t(k)] = k + 1;
  uv.assign(std::size_t(n), P2{0, 0});
  std::vector<P3> cpy(std::size_t(n) + 1);
  int found = 0, status = 0;
  PTSTOUV(c.s, idx.data(), reinterpret_cast<float(*)[3]>(pts.data()), reinterpret_cast<float(*)[2]>(uv.data()), n,
          c.ax[0], c.ax[1], c.ax[2], c.hmax, c.hmin, *c.loops, reinterpret_cast<float(*)[3]>(cpy.data()), found, c.org,
          status);
  in.assign(std::size_t(n), 0);
  for (int k = 0; k < n; ++k)
    if (idx[std::size_t(k)] < 0) in[std::size_t(-idx[std::size_t(k)] - 1)] = 1;
  return status;
}

float dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

P3 mid(const P3& a, const P3& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}; }

// Bisection between an inside end (its off-surface point, surface point and
// (u, v)) and an outside end: the crossing on the inside of the boundary.
bool bisect(Ctx& c, P3 inside, P3 sinside, P2 uvin, P3 outside, P3& xs, P2& xuv) {
  P3 prev{1e30f, 1e30f, 1e30f};
  bool last_in = false;
  P3 last_s{};
  P2 last_uv{};
  for (int step = 0; step < 9; ++step) {
    const P3 m = mid(inside, outside);
    std::vector<P3> one = {m};
    std::vector<P2> uv;
    std::vector<int> in;
    if (project(c, one, uv, in) != 0) return false;
    last_in = in[0] == 1;
    if (last_in) {
      inside = m, sinside = one[0], uvin = uv[0];
      last_s = one[0], last_uv = uv[0];
    } else {
      outside = m;
    }
    const bool done = dist(m, prev) < 1e-4f;
    prev = m;
    if (done) break;
  }
  xs = last_in ? last_s : sinside;
  xuv = last_in ? last_uv : uvin;
  xuv[0] = std::clamp(xuv[0], CURSURF.umin, CURSURF.umax);
  xuv[1] = std::clamp(xuv[1], CURSURF.vmin, CURSURF.vmax);
  return true;
}

// A segment with both ends outside: 0 it passes through (entry, exit), 1 it
// stays outside, 2 failure.
int seg_cross_in(Ctx& c, const P3& a, const P3& b, P3& ea, P2& uva, P3& eb, P2& uvb) {
  const float step = (VIEWWIN[1] - VIEWWIN[0]) / 50;
  if (step < 0.001f) return 1;
  const int m = std::clamp(int(dist(a, b) / step), 5, 50);
  std::vector<P3> samples, orig;
  for (int i = 0; i < m; ++i) {
    const float t = float(i) / float(m - 1);
    samples.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
  }
  orig = samples;
  std::vector<P2> uv;
  std::vector<int> in;
  if (project(c, samples, uv, in) != 0) return 2;
  int f = -1, g = -1;
  for (int i = 0; i < m; ++i)
    if (in[std::size_t(i)]) {
      if (f < 0) f = i;
      g = i;
    }
  if (f < 0) return 1;
  if (!bisect(c, orig[std::size_t(f)], samples[std::size_t(f)], uv[std::size_t(f)], a, ea, uva)) return 2;
  if (!bisect(c, orig[std::size_t(g)], samples[std::size_t(g)], uv[std::size_t(g)], b, eb, uvb)) return 2;
  return 0;
}

void map_curve(int s, CurveMap& out, float tol, std::vector<P3>& p, std::vector<P2>& uv, int mode, const float* frame,
               int& status) {
  status = -1;
  out.outp.clear(), out.outuv.clear(), out.pieceend.clear();
  const int np = int(p.size());
  if (np < 1) return;
  LOADCURSURF(s);
  if (CURSURF.surf != s) {
    status = 1;
    return;
  }
  const float toluv = std::min(CURSURF.u1 - CURSURF.u0, CURSURF.v1 - CURSURF.v0) / 100;
  const bool closed = dist(p.front(), p.back()) < 0.1f;
  load_param_loops(s, out.loops);
  Ctx c;
  c.s = s;
  c.loops = &out.loops;
  const int side = mode == 1 ? 0 : 1;
  c.ax[2][2] = 1, c.ax[0][0] = 1, c.ax[1][1] = 1;
  SURFCTRFRAME(s, out.loops, side, c.org, c.ax[0], c.ax[1], c.ax[2]);
  if (frame)
    for (int k = 0; k < 3; ++k) std::copy(frame + 3 * k, frame + 3 * k + 3, c.ax[k]);
  NETEXTENT(c.ax[2], c.hmax, c.hmin);
  const std::vector<P3> orig = p;
  std::vector<int> in;
  if (project(c, p, uv, in) != 0) {
    status = 1;
    return;
  }
  int outside = 0;
  for (int k = 0; k < np; ++k) outside += in[std::size_t(k)] ? 0 : 1;
  if (mode == 1 && outside > 0) {
    status = outside == np ? 1 : 0;
    return;
  }
  auto seg_ok = [&](const P2& a, const P2& b) {
    int ok = 1;
    SEGINSIDE(s, tol, out.loops, a.data(), b.data(), ok);
    return ok == 1;
  };
  if (outside == 0) {
    for (int k = 0; k + 1 < np; ++k)
      if (!seg_ok(uv[std::size_t(k)], uv[std::size_t(k + 1)])) {
        status = 1;
        return;
      }
    out.outp = p, out.outuv = uv;
    out.pieceend = {np};
    status = -1;
    return;
  }
  int cnt = 0;
  auto close_piece = [&] {
    if (cnt > 0) out.pieceend.push_back(int(out.outp.size()));
    cnt = 0;
  };
  auto append = [&](const P3& x, const P2& q) {
    out.outp.push_back(x);
    out.outuv.push_back(q);
    ++cnt;
  };
  for (int k = 0; k + 1 < np; ++k) {
    const std::size_t a = std::size_t(k), b = std::size_t(k + 1);
    if (in[a] && in[b]) {
      if (!seg_ok(uv[a], uv[b])) {
        status = 1;
        return;
      }
      append(p[a], uv[a]);
    } else if (in[a]) {
      append(p[a], uv[a]);
      P3 xs;
      P2 xuv;
      if (!bisect(c, orig[a], p[a], uv[a], orig[b], xs, xuv)) {
        status = 1;
        return;
      }
      append(xs, xuv);
    } else if (in[b]) {
      close_piece();
      P3 xs;
      P2 xuv;
      if (!bisect(c, orig[b], p[b], uv[b], orig[a], xs, xuv)) {
        status = 1;
        return;
      }
      append(xs, xuv);
    } else {
      close_piece();
      P3 ea, eb;
      P2 uva, uvb;
      const int r = seg_cross_in(c, orig[a], orig[b], ea, uva, eb, uvb);
      if (r == 2) {
        status = 1;
        return;
      }
      if (r == 0) {
        if (!seg_ok(uva, uvb)) {
          status = 1;
          return;
        }
        append(ea, uva);
        append(eb, uvb);
        close_piece();
      }
    }
  }
  if (in[std::size_t(np - 1)]) append(p[std::size_t(np - 1)], uv[std::size_t(np - 1)]);
  close_piece();
  // A closed curve joined across its start.
  if (closed && in[0] && in[std::size_t(np - 1)] && out.pieceend.size() > 1) {
    const int e0 = out.pieceend[0];
    std::vector<P3> xp(out.outp.begin() + e0, out.outp.end());
    std::vector<P2> xu(out.outuv.begin() + e0, out.outuv.end());
    xp.insert(xp.end(), out.outp.begin() + 1, out.outp.begin() + e0);
    xu.insert(xu.end(), out.outuv.begin() + 1, out.outuv.begin() + e0);
    std::vector<int> ends;
    for (std::size_t i = 1; i < out.pieceend.size(); ++i) ends.push_back(out.pieceend[i] - e0);
    ends.back() = int(xp.size());
    out.outp = xp, out.outuv = xu, out.pieceend = ends;
  }
  // A piece may start and end on the outer boundary only.
  if (SURFREC[s][9] >= 1) {
    const SurfParamLoops& L = out.loops;
    for (int l = L.outer ? 2 : 1; l <= L.nloop(); ++l) {
      const int a = l > 1 ? L.ends[std::size_t(l - 2)] : 0, b = L.ends[std::size_t(l - 1)];
      std::vector<P3> hole;
      for (int k = a; k < b; ++k) hole.push_back({L.u[std::size_t(k)], L.v[std::size_t(k)], 0});
      int start = 0;
      for (int e : out.pieceend) {
        for (int k : {start, e - 1}) {
          const float q[3] = {out.outuv[std::size_t(k)][0], out.outuv[std::size_t(k)][1], 0};
          float near[3], dmin = 0;
          int far = 1;
          NEARPOLYLN(q, reinterpret_cast<const float(*)[3]>(hole.data()), int(hole.size()), near, dmin, toluv, far);
          if (far == 0) {
            status = 1;
            return;
          }
        }
        start = e;
      }
    }
  }
  status = 0;
}

}  // namespace

void SEGINSIDE(const int& s, const float& tol, const SurfParamLoops& loops, const float* a, const float* b, int& ok) {
  ok = 1;
  if (SURFREC[s][9] < 1 || SURFREC[s][6] <= 2) return;
  const float len = std::hypot(b[0] - a[0], b[1] - a[1]);
  const int n = 2 * std::max(1, int(len / std::max(tol, 1e-9f)));
  if (n < 2) return;
  for (int i = 1; i < n; ++i) {
    const float f = float(i) / float(n);
    if (param_point_inside(loops, CURSURF.u0, CURSURF.u1, a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1])) != 1) {
      ok = 0;
      return;
    }
  }
}

void NEARPOLYLN(const float* q, const float (*pl)[3], const int& n, float* near, float& dmin, const float& tol,
                int& far) {
  far = 1, dmin = 100000.0f;
  if (n < 1) return;
  if (n < 2) {
    dmin = std::hypot(q[0] - pl[0][0], q[1] - pl[0][1], q[2] - pl[0][2]);
    if (dmin < tol) std::copy(q, q + 3, near), far = 0;
    return;
  }
  for (int i = 0; i + 1 < n; ++i) {
    const float* a = pl[i];
    const float* b = pl[i + 1];
    const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float l2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    float t = l2 > 0 ? ((q[0] - a[0]) * d[0] + (q[1] - a[1]) * d[1] + (q[2] - a[2]) * d[2]) / l2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float f[3] = {a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]};
    const float e = std::hypot(q[0] - f[0], q[1] - f[1], q[2] - f[2]);
    if (e < dmin) {
      dmin = e;
      std::copy(f, f + 3, near);
      if (e < tol) {
        far = 0;
        return;
      }
    }
  }
}

void CURVETOUV(const int& s, CurveMap& out, const float& tol, std::vector<std::array<float, 3>>& p,
               std::vector<std::array<float, 2>>& uv, const int& mode, int& status) {
  map_curve(s, out, tol, p, uv, mode, nullptr, status);
}

void CURVETOUVFR(const int& s, CurveMap& out, const float& tol, std::vector<std::array<float, 3>>& p,
                 std::vector<std::array<float, 2>>& uv, const int& mode, const float* a1, const float* a2,
                 const float* a3, const int& frsw, int& status) {
  float frame[9];
  std::copy(a1, a1 + 3, frame), std::copy(a2, a2 + 3, frame + 3), std::copy(a3, a3 + 3, frame + 6);
  map_curve(s, out, tol, p, uv, mode, frsw == 2 ? frame : nullptr, status);
}

void LOOPTOUV(const int& s, std::vector<std::array<float, 3>>& p, std::vector<std::array<float, 2>>& uvout, int& ierr) {
  ierr = 0;
  LOADCURSURF(s);
  const CurSurf& c = CURSURF;
  const int gu = trim_grid_count(c.n), gv = trim_grid_count(c.m);
  const float tol = std::hypot((c.umax - c.umin) / float(gu), (c.vmax - c.vmin) / float(gv));
  CurveMap out;
  int status = 0;
  std::vector<std::array<float, 2>> uv;
  const int closed_mode = 1;
  CURVETOUV(s, out, tol, p, uv, closed_mode, status);
  if (status == 0 || status == 1) {
    kernel_bell();
    kernel_msg(status == 0 ? MSG_PARTLY_OUTSIDE : MSG_OUTSIDE);
    ierr = -1;
    return;
  }
  uvout = uv;
}
