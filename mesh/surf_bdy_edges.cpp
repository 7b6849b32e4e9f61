#include "mesh/surf_bdy_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/trim_crossings.h"
#include "mesh/surf_side_count.h"
#include "model/store.h"

namespace {

float dist3(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Unit direction from p to q; false when q lies within 0.02 of p.
bool direction(const float* p, const float* q, float* d) {
  for (int i = 0; i < 3; ++i) d[i] = q[i] - p[i];
  int flag = 0;
  float length = 0, tol = 0.02f;
  UNITVECTOL(d, flag, length, tol);
  return flag == 1;
}

bool qualifies(float cosang, int rule, int& sharp) {
  if (cosang > 0.9659258f) {
    sharp = 1;
    return rule > 0;
  }
  if (rule == 1) return cosang > -0.86603f;
  if (rule > 1) return cosang > -0.6427875f;
  return false;
}

struct Loop {
  std::vector<float> x, y, z, u, v;
  int kind = 6;
  int number = 1;
  void add(const float* p, float pu, float pv) {
    x.push_back(p[0]), y.push_back(p[1]), z.push_back(p[2]), u.push_back(pu), v.push_back(pv);
  }
  int size() const { return int(x.size()); }
  void point(int i, float* p) const { p[0] = x[i], p[1] = y[i], p[2] = z[i]; }
};

}  // namespace

void FINDLOOPCORNERS(const float (*pts)[3], const int* ends, const int& nloop, int* corners, int& ncorner,
                     const int* loopnum, int& sharp) {
  ncorner = 0;
  std::vector<int> found, owner;
  for (int i = 1; i <= nloop; ++i) {
    const int start = i == 1 ? 1 : ends[i - 1] + 1, end = ends[i];
    if (end <= start + 1) break;
    const int rule = loopnum[i];
    // The forward neighbour of point p: the next point at least 0.02 away.
    auto forward = [&](int p, float* d) {
      for (int q = p + 1; q <= end; ++q)
        if (direction(pts[p], pts[q], d)) return q;
      return 0;
    };
    float back[3], fwd[3];
    int b = 0;
    for (int q = end - 1; q > start; --q)
      if (direction(pts[start], pts[q], back)) {
        b = q;
        break;
      }
    int next = forward(start, fwd);
    if (b == 0 || next == 0) continue;
    int p = start;
    int last_taken = 0;
    for (;;) {
      const float c = back[0] * fwd[0] + back[1] * fwd[1] + back[2] * fwd[2];
      if (qualifies(c, rule, sharp)) {
        const bool near_taken = last_taken != 0 && dist3(pts[last_taken], pts[p]) < 0.3f;
        if (!near_taken) {
          found.push_back(p), owner.push_back(i);
          last_taken = p;
        } else {
          last_taken = 0;  // the point after it may be taken again
        }
      } else {
        last_taken = 0;
      }
      if (next >= end) break;
      for (int k = 0; k < 3; ++k) back[k] = -fwd[k];
      p = next;
      next = forward(p, fwd);
      if (next == 0) break;
    }
  }
  // Merging within 0.1: along a loop, and its last corner onto its first.
  std::vector<int> kept, kept_owner;
  auto close_loop = [&](int first_of_loop) {
    if (kept.size() >= 2 && int(kept.size()) - 1 > first_of_loop &&
        dist3(pts[kept.back()], pts[kept[first_of_loop]]) < 0.1f) {
      kept.pop_back(), kept_owner.pop_back();
    }
  };
  int first_of_loop = 0;
  for (size_t k = 0; k < found.size(); ++k) {
    if (!kept.empty() && kept_owner.back() == owner[k]) {
      if (dist3(pts[kept.back()], pts[found[k]]) < 0.1f) continue;
    } else if (!kept.empty()) {
      close_loop(first_of_loop);
      first_of_loop = int(kept.size());
    }
    kept.push_back(found[k]), kept_owner.push_back(owner[k]);
  }
  close_loop(first_of_loop);
  for (size_t k = 0; k < kept.size() && ncorner < BDYEDGE_LOOPS; ++k) corners[++ncorner] = kept[k];
}

void SURFBDYEDGES(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nedge, int* types,
                  int* loopnum, int& sharp) {
  nedge = 0;
  sharp = 0;
  if (s < 1 || s > NSURF) return;
  const int h = SURFREC[s][3];
  const int su = surf_side_segments(SIPOOL.v[h]), sv = surf_side_segments(SIPOOL.v[h + 1]);
  LOADCURSURF(s);
  if (CURSURF.surf != s) return;
  const CurSurf& c = CURSURF;
  const int entries = SURFREC[s][6], flag = SURFREC[s][9];
  std::vector<Loop> loops;
  const int none = -1, one = 1;
  auto refuse = [&] {
    char text[16];
    std::snprintf(text, sizeof text, "%d", s);
    print_msg(109802, text);
    nedge = 0;
  };
  // The parameter rectangle, counter-clockwise from (umin, vmin), one loop
  // per side.
  if (flag < 1 || entries < 2 || entries % 2 == 1) {
    for (int side = 0; side < 4; ++side) {
      Loop l;
      const int n = side % 2 == 0 ? su : sv;
      for (int i = 0; i <= n; ++i) {
        const float f = float(i) / float(n);
        float pu = 0, pv = 0;
        if (side == 0) pu = i == n ? c.umax : c.umin + f * (c.umax - c.umin), pv = c.vmin;
        if (side == 1) pu = c.umax, pv = i == n ? c.vmax : c.vmin + f * (c.vmax - c.vmin);
        if (side == 2) pu = i == n ? c.umin : c.umax - f * (c.umax - c.umin), pv = c.vmax;
        if (side == 3) pu = c.umin, pv = i == n ? c.vmin : c.vmax - f * (c.vmax - c.vmin);
        float p[3];
        SURFPTSUV(s, one, pu, pv, none, p);
        l.add(p, pu, pv);
      }
      loops.push_back(l);
    }
  }
  if (flag >= 1 && entries >= 2) {
    const int first = (entries % 2 == 0 ? entries / 2 : (entries + 1) / 2) + 1;
    ParamLoops pl;
    if (!copy_param_loops(s, first, entries, pl)) return;
    const int count = int(pl.ends.size());
    int number = entries % 2 == 0 ? 1 : 2;
    int from = 0;
    for (int k = 0; k < count; ++k) {
      const int to = pl.ends[k];
      const int segs = to - from - 1;
      int q = segs > 0 && segs < 120 ? 120 / segs : 0;
      if (count >= 11 && count <= 20) q = std::min(q, 1);
      if (count >= 21) q = 0;
      Loop l;
      l.kind = 1;
      l.number = number++;
      for (int i = from; i < to; ++i) {
        const int steps = i + 1 < to ? q + 1 : 1;
        for (int j = 0; j < steps; ++j) {
          const float f = float(j) / float(q + 1);
          const float pu = j == 0 ? pl.u[i] : pl.u[i] + f * (pl.u[i + 1] - pl.u[i]);
          const float pv = j == 0 ? pl.v[i] : pl.v[i] + f * (pl.v[i + 1] - pl.v[i]);
          float p[3];
          SURFPTSUV(s, one, pu, pv, none, p);
          l.add(p, pu, pv);
        }
      }
      if (l.size() >= 2) loops.push_back(l);
      from = to;
    }
  }
  int total = 0;
  for (const Loop& l : loops) total += l.size();
  if (total > BDYEDGE_PTS || int(loops.size()) > BDYEDGE_LOOPS) return refuse();

  // Corners over all loops.
  std::vector<float> flat(3 * (total + 1));
  std::vector<int> lend(loops.size() + 1), lnum(loops.size() + 1);
  auto fill = [&] {
    int k = 0;
    for (size_t i = 0; i < loops.size(); ++i) {
      for (int j = 0; j < loops[i].size(); ++j) {
        ++k;
        loops[i].point(j, &flat[3 * k]);
      }
      lend[i + 1] = k;
      lnum[i + 1] = loops[i].number;
    }
  };
  fill();
  auto P = reinterpret_cast<const float(*)[3]>(flat.data());
  std::vector<int> corners(BDYEDGE_LOOPS + 1);
  int ncorner = 0;
  const int nloop = int(loops.size());
  FINDLOOPCORNERS(P, lend.data(), nloop, corners.data(), ncorner, lnum.data(), sharp);
  // Per loop its corners as positions within the loop (0-based).
  std::vector<std::vector<int>> at(loops.size());
  for (int k = 1; k <= ncorner; ++k) {
    const int c0 = corners[k];
    for (int i = 1; i <= nloop; ++i) {
      const int start = i == 1 ? 1 : lend[i - 1] + 1;
      if (c0 >= start && c0 <= lend[i]) {
        at[i - 1].push_back(c0 - start);
        break;
      }
    }
  }
  // A trim loop whose first corner lies inside it starts at that corner.
  for (size_t i = 0; i < loops.size(); ++i) {
    Loop& l = loops[i];
    if (l.kind != 1 || at[i].empty()) continue;
    const int cpos = at[i][0], n = l.size();
    if (cpos <= 0 || cpos >= n - 1) continue;
    Loop r;
    r.kind = l.kind, r.number = l.number;
    float p[3];
    for (int j = cpos; j < n; ++j) l.point(j, p), r.add(p, l.u[j], l.v[j]);
    for (int j = 1; j <= cpos; ++j) l.point(j, p), r.add(p, l.u[j], l.v[j]);
    for (int& q : at[i]) q = q >= cpos ? q - cpos : q + (n - 1 - cpos);
    l = r;
  }
  // Cut the loops into edges.
  int npts = 0;
  for (size_t i = 0; i < loops.size(); ++i) {
    const Loop& l = loops[i];
    const int n = l.size();
    std::vector<int> breaks{0};
    bool start_merged = false, end_merged = false;
    float a[3], b[3];
    for (int cpos : at[i]) {
      if (cpos == breaks.back()) continue;
      l.point(breaks.back(), a), l.point(cpos, b);
      if (dist3(a, b) >= 0.2f) {
        breaks.push_back(cpos);
      } else if (breaks.size() == 1) {
        start_merged = true;
      }
    }
    l.point(breaks.back(), a), l.point(n - 1, b);
    if (breaks.size() == 1 || dist3(a, b) >= 0.2f) {
      breaks.push_back(n - 1);
    } else {
      breaks.back() = n - 1;
      end_merged = true;
    }
    const int edges = int(breaks.size()) - 1;
    for (int e = 0; e < edges; ++e) {
      if (nedge >= BDYEDGE_LOOPS || npts + breaks[e + 1] - breaks[e] + 1 > BDYEDGE_PTS) return refuse();
      for (int j = breaks[e]; j <= breaks[e + 1]; ++j) {
        ++npts;
        l.point(j, pts[npts]);
        u[npts] = l.u[j], v[npts] = l.v[j];
      }
      ++nedge;
      ends[nedge] = npts;
      loopnum[nedge] = l.number;
      int type = 6;
      if (l.kind == 1) {
        if (edges == 1) type = start_merged ? 7 : 1;
        else if (e == 0) type = start_merged ? 6 : 4;
        else if (e == edges - 1) type = end_merged ? 6 : 2;
      }
      types[nedge] = type;
    }
  }
}
