#include "mesh/regions/bdy_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/messages.h"
#include "base/progress.h"
#include "dieface/dfe_mesh_mode.h"
#include "geometry/bdy_filters.h"
#include "geometry/line_surface.h"
#include "geometry/loop_orient.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {
using P3 = std::array<float, 3>;

double dist(const P3& a, const P3& b) {
  const double x = double(a[0]) - b[0], y = double(a[1]) - b[1], z = double(a[2]) - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

// Unit direction from a to b; false when not longer than 0.001.
bool unit_dir(const P3& a, const P3& b, float* d) {
  for (int k = 0; k < 3; ++k) d[k] = b[k] - a[k];
  int flag = 0;
  float len = 0, tol = 0.001f;
  UNITVECTOL(d, flag, len, tol);
  return flag == 1;
}

double dot(const float* a, const float* b) { return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]; }

// The distance from a to the point midway in index to c, and on to c.
double midway(const std::vector<P3>& p, int a, int c) {
  const int m = a + (c - a) / 2;
  return dist(p[a], p[m]) + dist(p[m], p[c]);
}

void line_corners(const BdyLines& L, std::vector<int>& corners, int cap, double T, double D) {
  corners.clear();
  std::vector<int> cline;
  auto add = [&](int c, int line) {
    if (int(corners.size()) < cap) corners.push_back(c), cline.push_back(line);
  };
  for (int i = 1; i <= L.nlines(); ++i) {
    const int s = L.end[i - 1] + 1, E = L.end[i];
    if (E <= s + 1) continue;  // fewer than three points: no corner, the search goes on
    float b[3], f[3];
    int k = E - 1;
    while (k > s && !unit_dir(L.p[s], L.p[k], b)) --k;
    if (k == s) continue;
    int j = s + 1;
    while (j < k && !unit_dir(L.p[s], L.p[j], f)) ++j;
    if (j >= k) continue;
    const bool tagged = L.loop[i] >= 1;
    bool prev_corner = false;
    if (tagged && dot(b, f) > -T) add(s, i), prev_corner = true;
    // The walk tests every vertex up to the last distinct one before the
    // closing point, whose forward edge runs back to the start.
    int prev = s, cur = j;
    while (true) {
      const float back[3] = {-f[0], -f[1], -f[2]};
      int next = 0;
      if (cur == k) {
        if (!unit_dir(L.p[cur], L.p[s], f)) break;
      } else {
        next = cur + 1;
        while (next < k && !unit_dir(L.p[cur], L.p[next], f)) ++next;
        if (next >= k) {
          next = k;
          if (!unit_dir(L.p[cur], L.p[k], f)) break;
        }
      }
      const bool corner = tagged && dot(back, f) > -T && (!prev_corner || dist(L.p[prev], L.p[cur]) >= 0.003);
      if (corner) add(cur, i);
      prev_corner = corner, prev = cur;
      if (cur == k) break;
      cur = next;
    }
  }
  if (corners.size() < 2) return;
  std::vector<int> kept, kline;
  size_t run = 0;
  auto close_run = [&](bool last, int E) {
    if (kept.size() - run < 2 || dist(L.p[kept[run]], L.p[kept.back()]) >= D) return;
    if (last) {
      const int a = kept.back();
      const bool short_path = E - a > 1 ? midway(L.p, a, E) < D : dist(L.p[a], L.p[E]) < D;
      if (!short_path) return;
    }
    kept.pop_back(), kline.pop_back();
  };
  for (size_t i = 0; i < corners.size(); ++i) {
    const int c = corners[i], line = cline[i];
    if (kept.empty()) {
      kept.push_back(c), kline.push_back(line), run = 0;
      continue;
    }
    if (line == kline.back()) {
      const int a = kept.back();
      if (dist(L.p[a], L.p[c]) >= D || (c - a > 1 && midway(L.p, a, c) >= D)) kept.push_back(c), kline.push_back(line);
      continue;
    }
    close_run(false, 0);
    kept.push_back(c), kline.push_back(line), run = kept.size() - 1;
  }
  close_run(true, L.end[kline.back()]);
  corners = kept;
}

// The split points of line s..E: s, the corners of the list from the
// cursor on that lie on it, and E.
std::vector<int> split_points(const BdyLines& L, int s, int E, const std::vector<int>& corners, size_t& cursor) {
  std::vector<int> list{s};
  while (cursor < corners.size() && corners[cursor] <= E) {
    const int c = corners[cursor++];
    const int last = list.back();
    if (c <= last) continue;
    if (dist(L.p[last], L.p[c]) >= 0.02 || (c - last > 1 && midway(L.p, last, c) >= 0.003)) list.push_back(c);
  }
  if (list.size() == 1) {
    list.push_back(E);
  } else {
    const int last = list.back();
    if (dist(L.p[last], L.p[E]) >= 0.02) list.push_back(E);
    else if (E - last < 2) list.back() = E;
    else if (midway(L.p, last, E) >= 0.003) list.push_back(E);
    else list.back() = E;
  }
  return list;
}

void surface_point(int ns, float u, float v, float* x) { SURFPTSUV(ns, 1, u, v, -1, x); }

// Samples per iso-parameter edge from the control index k.
int edge_points(int k) {
  const int m = k <= 20 ? 5 * k : k <= 25 ? 100 : k <= 49 ? 4 * k : 199;
  return std::max(m, 25) + 1;
}

// Edge e (1: v = vmin, 2: u = umax, 3: v = vmax, 4: u = umin) of the
// current surface, in the direction of increasing parameter.
int edge_row(int ns, int e, std::vector<P3>& p, std::vector<float>& u, std::vector<float>& v) {
  const CurSurf& c = CURSURF;
  const int nu = edge_points(c.n), nv = edge_points(c.m);
  const int n = e == 1 || e == 3 ? nu : nv;
  p.assign(n + 1, P3{0, 0, 0}), u.assign(n + 1, 0), v.assign(n + 1, 0);
  const int mode = e == 1 || e == 3 ? n : -n;
  const float at_u = e == 2 ? c.umax : c.umin, at_v = e == 3 ? c.vmax : c.vmin;
  NURBSROWUV(ns, mode, at_u, at_v, p.data(), u.data(), v.data());
  return n;
}

double row_length(const std::vector<P3>& p, int n) {
  double L = 0;
  for (int i = 1; i < n; ++i) L += dist(p[i], p[i + 1]);
  return L;
}

void reverse_row(std::vector<P3>& p, std::vector<float>& u, std::vector<float>& v, int n) {
  std::reverse(p.begin() + 1, p.begin() + n + 1);
  std::reverse(u.begin() + 1, u.begin() + n + 1);
  std::reverse(v.begin() + 1, v.begin() + n + 1);
}

// Pieces of the lines of `in` cut at the corners into `out`, each of at
// least four points; status 2 or 3 at the capacities.
void cut_lines(int ns, const BdyLines& in, const std::vector<int>& corners, BdyLines& out, int pcap, int lcap,
               int& status) {
  size_t cursor = 0;
  auto put = [&](const float* x, float u, float v) {
    if (out.npts() + 1 > pcap) {
      status = 2;
      return false;
    }
    out.add(x, u, v);
    return true;
  };
  auto put_at = [&](float u, float v) {
    float x[3];
    surface_point(ns, u, v, x);
    return put(x, u, v);
  };
  for (int i = 1; i <= in.nlines(); ++i) {
    const int s = in.end[i - 1] + 1, E = in.end[i];
    if (E < s) continue;
    const std::vector<int> split = split_points(in, s, E, corners, cursor);
    for (size_t k = 0; k + 1 < split.size(); ++k) {
      const int R = split[k], S = split[k + 1];
      if (S - R >= 3) {
        for (int m = R; m <= S; ++m)
          if (!put(in.p[m].data(), in.u[m], in.v[m])) return;
      } else if (S - R == 2) {
        if (!put(in.p[R].data(), in.u[R], in.v[R]) ||
            !put_at(0.5f * (in.u[R] + in.u[R + 1]), 0.5f * (in.v[R] + in.v[R + 1])) ||
            !put(in.p[R + 1].data(), in.u[R + 1], in.v[R + 1]) ||
            !put_at(0.5f * (in.u[R + 1] + in.u[S]), 0.5f * (in.v[R + 1] + in.v[S])) ||
            !put(in.p[S].data(), in.u[S], in.v[S]))
          return;
      } else {
        if (!put(in.p[R].data(), in.u[R], in.v[R])) return;
        for (int q = 1; q <= 3; ++q)
          if (!put_at(in.u[R] + (in.u[S] - in.u[R]) * 0.25f * q, in.v[R] + (in.v[S] - in.v[R]) * 0.25f * q)) return;
        if (!put(in.p[S].data(), in.u[S], in.v[S])) return;
      }
      if (out.nlines() + 1 > lcap) {
        status = 3;
        return;
      }
      out.close(in.loop[i]);
    }
  }
}

// The trim-line filter over every line, into `out`.
void filter_lines(int ns, const BdyLines& in, const std::vector<int>& corners, BdyLines& out, float size, int pcap,
                  int& status) {
  size_t cursor = 0;
  std::vector<P3> fp(pcap + 1);
  std::vector<float> fu(pcap + 1), fv(pcap + 1);
  for (int i = 1; i <= in.nlines(); ++i) {
    const int s = in.end[i - 1] + 1, E = in.end[i];
    const std::vector<int> split = split_points(in, s, E, corners, cursor);
    int count = 0, changed = 0, err = 0;
    filter_trimmed_lines(ns, reinterpret_cast<const float(*)[3]>(in.p[1].data()), &in.u[1], &in.v[1], split.data(),
                         int(split.size()), size, reinterpret_cast<float(*)[3]>(fp.data()), fu.data(), fv.data(),
                         pcap, count, changed, err);
    if (err) {
      status = err == 1 && count >= pcap ? 2 : 1;
      return;
    }
    if (out.npts() + count > pcap) {
      status = 2;
      return;
    }
    bool reverse = false;
    if (changed) {
      int orient = 1;
      LOOPORIENTUV(ns, fu.data(), fv.data(), count, orient);
      reverse = i == 1 ? orient == 2 : orient == 1;
    }
    for (int k = 0; k < count; ++k) {
      const int m = reverse ? count - 1 - k : k;
      out.add(fp[m].data(), fu[m], fv[m]);
    }
    out.close(in.loop[i]);
  }
}

void surf_bdy_lines(int ns, BdyLines& lines, float size, int pcap, int lcap, int& status, bool second) {
  lines = BdyLines{};
  status = 1;
  if (ns < 1 || ns > NSURF) return;
  const int n = SURFREC[ns][6], first = SURFREC[ns][7], f = SURFREC[ns][9];
  LOADCURSURF(ns);
  if (CURSURF.surf != ns) return;
  status = 0;
  BdyLines raw;
  if (f < 1 || n % 2 == 1 || n < 2) {
    NATBDYLOOP(ns, raw);
    if (raw.npts() > pcap) {
      status = 2;
      return;
    }
    if (raw.npts() > 0) raw.close(1);
  }
  if (f >= 1 && n >= 2) {
    int ordinal = raw.nlines();
    const int kfirst = n % 2 == 0 ? n / 2 + 1 : (n + 1) / 2 + 1;
    for (int k = kfirst; k <= n; ++k) {
      int L = 0, M = 0;
      if (!sloop_range(first + k - 1, L, M) || M - L < 1) continue;
      int insert = M - L < 120 ? 120 / (M - L) : 0;
      if (n >= 21) insert = 0;
      else if (n >= 11) insert = std::min(insert, 1);
      for (int m = L; m <= M; ++m) {
        const float pu = SLPXYZ.v[m][0], pv = SLPXYZ.v[m][1];
        for (int q = 0; q <= (m < M ? insert : 0); ++q) {
          if (raw.npts() + 1 > pcap) {
            status = 2;
            return;
          }
          const float t = float(q) / float(insert + 1);
          const float uu = q == 0 ? pu : pu + (SLPXYZ.v[m + 1][0] - pu) * t;
          const float vv = q == 0 ? pv : pv + (SLPXYZ.v[m + 1][1] - pv) * t;
          float x[3];
          surface_point(ns, uu, vv, x);
          raw.add(x, uu, vv);
        }
      }
      if (raw.nlines() + 1 > lcap) {
        print_msg(102754, "");
        std::printf("ns,kpt,kln %d %d %d\n", ns, raw.npts(), raw.nlines() + 1);
        status = 3;
        return;
      }
      raw.close(++ordinal);
    }
  }
  // More corners than lines fit (each starts a line) is reported as the
  // line capacity, which the callers answer by growing it.
  std::vector<int> corners;
  auto find_corners = [&](BdyLines& l) {
    if (second) LINECORNERS2(l, corners, lcap + 1, size);
    else LINECORNERS(l, corners, lcap + 1);
    if (int(corners.size()) > lcap) {
      status = 3;
      return false;
    }
    if (f >= 1 && n >= 2) ROTATELOOPS(n, l, corners);
    return true;
  };
  if (!find_corners(raw)) return;
  BdyLines filtered;
  filter_lines(ns, raw, corners, filtered, size, pcap, status);
  if (status || !find_corners(filtered)) return;
  cut_lines(ns, filtered, corners, lines, pcap, lcap, status);
}
}  // namespace

void LINECORNERS(const BdyLines& lines, std::vector<int>& corners, int cap) {
  line_corners(lines, corners, cap, REMESHCORNERFLAG == 1 ? 0.8 : 0.86603, 0.003);
}

void LINECORNERS2(const BdyLines& lines, std::vector<int>& corners, int cap, float size) {
  line_corners(lines, corners, cap, 0.86603, 0.5 * size);
}

void ROWBREAKS(const std::array<float, 3>* p, int n, std::vector<int>& breaks) {
  breaks.clear();
  if (n < 3) return;
  int i = 2;
  float back[3], f[3];
  while (i <= n && !unit_dir(p[i], p[1], back)) ++i;
  if (i > n) return;
  std::vector<int> found;
  while (i < n) {
    int j = i + 1;
    while (j <= n && !unit_dir(p[i], p[j], f)) ++j;
    if (j > n) break;
    if (dot(back, f) > -0.86603) found.push_back(i);
    for (int k = 0; k < 3; ++k) back[k] = -f[k];
    i = j;
  }
  std::vector<int> ends_ok;
  for (int b : found)
    if (dist(p[b], p[1]) >= 0.003 && dist(p[b], p[n]) >= 0.003) ends_ok.push_back(b);
  for (int b : ends_ok)
    if (breaks.empty() || dist(p[b], p[breaks.back()]) >= 0.003) breaks.push_back(b);
}

void ROWBREAKSREV(const std::array<float, 3>* p, int n, std::vector<int>& breaks) {
  std::vector<P3> r(n + 1);
  for (int i = 1; i <= n; ++i) r[i] = p[n - i + 1];
  ROWBREAKS(r.data(), n, breaks);
}

void ROTATELOOPS(int nloop, BdyLines& L, std::vector<int>& corners) {
  size_t cursor = 0;
  for (int i = 1; i <= L.nlines(); ++i) {
    const int s = L.end[i - 1] + 1, E = L.end[i];
    while (cursor < corners.size() && corners[cursor] < s) ++cursor;
    if (cursor >= corners.size() || corners[cursor] > E) continue;
    if (i == 1 && nloop % 2 == 1) continue;
    const int c = corners[cursor];
    if (c <= s || c >= E) continue;
    std::vector<P3> p(L.p.begin() + s + 1, L.p.begin() + c + 1);
    std::vector<float> u(L.u.begin() + s + 1, L.u.begin() + c + 1), v(L.v.begin() + s + 1, L.v.begin() + c + 1);
    std::rotate(L.p.begin() + s, L.p.begin() + c, L.p.begin() + E + 1);
    std::rotate(L.u.begin() + s, L.u.begin() + c, L.u.begin() + E + 1);
    std::rotate(L.v.begin() + s, L.v.begin() + c, L.v.begin() + E + 1);
    // After the turn positions s .. s + E - c hold the old c .. E; the old
    // s + 1 .. c follow (the old s itself is the old E, its duplicate).
    const int tail = s + (E - c) + 1;
    for (size_t k = 0; k < p.size(); ++k) L.p[tail + k] = p[k], L.u[tail + k] = u[k], L.v[tail + k] = v[k];
    for (size_t k = cursor; k < corners.size() && corners[k] <= E; ++k) corners[k] = s + (corners[k] - c);
  }
}

void NURBSROWUV(const int& ns, const int& mode, const float& u, const float& v, std::array<float, 3>* pts, float* pu,
                float* pv) {
  const CurSurf& c = CURSURF;
  auto eval = [&](float a, float b, std::array<float, 3>& out) {
    if (c.closed_u && std::fabs(a - c.u1) < 1e-4f) a = c.u0;
    if (c.closed_v && std::fabs(b - c.v1) < 1e-4f) b = c.v0;
    NURBSPTSUV(ns, 1, a, b, -1, out.data());
  };
  if (mode == 0) return;
  if (mode == 1) {
    eval(u, v, pts[1]), pu[1] = u, pv[1] = v;
    return;
  }
  const int n = std::abs(mode);
  const bool along_u = mode > 0;
  const float lo = along_u ? c.umin : c.vmin, hi = along_u ? c.umax : c.vmax;
  const float step = (hi - lo) / float(n - 1);
  for (int i = 1; i <= n; ++i) {
    const float t = i == n ? hi : lo + float(i - 1) * step;
    pu[i] = along_u ? t : u, pv[i] = along_u ? v : t;
    eval(pu[i], pv[i], pts[i]);
  }
  if ((along_u && c.closed_u) || (!along_u && c.closed_v)) pts[n] = pts[1];
}

void NATBDYLOOP(const int& ns, BdyLines& loop) {
  loop = BdyLines{};
  if (NSURF < 1 || ns < 1 || ns > NSURF) return;
  LOADCURSURF(ns);
  if (CURSURF.surf != ns) return;
  std::vector<P3> p;
  std::vector<float> u, v;
  bool first_kept = false;
  for (int e = 1; e <= 4; ++e) {
    const int n = edge_row(ns, e, p, u, v);
    if (row_length(p, n) < 0.01) continue;
    int from = 1;
    if (e >= 3) reverse_row(p, u, v, n), from = 2;
    else if (e == 2 && first_kept) from = 2;
    if (e == 1) first_kept = true;
    for (int i = from; i <= n; ++i) loop.add(p[i].data(), u[i], v[i]);
  }
}

void NATBDYLINES(const int& ns, BdyLines& lines, int pcap, int lcap, int& status) {
  lines = BdyLines{};
  status = 0;
  if (NSURF < 1 || ns < 1 || ns > NSURF) return;
  LOADCURSURF(ns);
  if (CURSURF.surf != ns) return;
  std::vector<P3> p;
  std::vector<float> u, v;
  std::vector<int> breaks;
  for (int e = 1; e <= 4; ++e) {
    const int n = edge_row(ns, e, p, u, v);
    const double L = row_length(p, n);
    const bool used = L > 0.1 || (L >= 0.01 && (dist(p[1], p[n]) >= 0.001 || L >= 0.05));
    if (!used) continue;
    if (e >= 3) {
      ROWBREAKSREV(p.data(), n, breaks);
      reverse_row(p, u, v, n);  // break b of the reversed form is point b of the reversed row
    } else {
      ROWBREAKS(p.data(), n, breaks);
    }
    // APPENDROWLINES: 1 .. b1, b1 .. b2, ..., bk .. n.
    std::vector<int> cuts{1};
    cuts.insert(cuts.end(), breaks.begin(), breaks.end());
    cuts.push_back(n);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      if (lines.npts() + cuts[k + 1] - cuts[k] + 1 > pcap) {
        status = 2;
        return;
      }
      if (lines.nlines() + 1 > lcap) {
        status = 3;
        return;
      }
      for (int i = cuts[k]; i <= cuts[k + 1]; ++i) lines.add(p[i].data(), u[i], v[i]);
      lines.close(1);
    }
  }
}

void trimmed_surf_bdy_lines(const int& ns, BdyLines& lines, const float& size, int pcap, int lcap, int& status) {
  surf_bdy_lines(ns, lines, size, pcap, lcap, status, false);
}

void trimmed_surf_bdy_lines2(const int& ns, BdyLines& lines, const float& size, int pcap, int lcap, int& status) {
  surf_bdy_lines(ns, lines, size, pcap, lcap, status, true);
}

void BDYPROGRESS(const int& total, const int& done, const int&, const int& mode) {
  static int last_shown = 0;
  if (total < 1 || done < 1) return;
  double f = mode == 2   ? std::min(0.5, done / (2.0 * total))
             : mode == 3 ? done / (2.0 * total) + 0.5
                         : double(done) / total;
  f = std::min(f, 1.0);
  float shown = float(f);
  if (done == 1) {
    last_shown = 0;
    set_progress_fraction(shown);
    return;
  }
  const int p = int(100 * f);
  if ((total < 1000 && p != last_shown) || (total >= 1000 && p >= last_shown + 2)) {
    last_shown = p;
    set_progress_fraction(shown);
  }
}

void ISCLOSEDNET(const int& ns, int& result) {
  result = 0;
  const int n = CURSURF.n, m = CURSURF.m;
  if (ns < 1 || CURSURF.surf != ns || n + 1 > 400 || m + 1 > 400 || n < 0 || m < 0) return;
  result = 1;
  if (CURSURF.closed_u || CURSURF.closed_v) return;
  SurfNet net = nullptr;
  int err = 0;
  input_nurbs_surface_control(ns, n, m, &net, err);
  if (err || !net) {
    result = 0;
    return;
  }
  auto far = [](const float* a, const float* b) {
    float d = 0;
    DIST3D(a, b, d);
    std::printf("DIST = %g\n", double(d));
    return d > 0.001f;
  };
  bool open_row = false;
  for (int i = 0; i <= n; ++i) open_row = far(net[i][0], net[i][m]) || open_row;
  if (open_row)
    for (int j = 0; j <= m && result; ++j)
      if (far(net[0][j], net[n][j])) result = 0;
  free_nurbs_surface_control(n, m, &net);
}
