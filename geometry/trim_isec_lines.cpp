#include "geometry/trim_isec_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/sort_box_frame.h"
#include "geometry/surface_points.h"
#include "geometry/trim_crossings.h"
#include "model/store.h"

namespace {

constexpr int MSG_RESULT_FULL = 102482;

struct Pt {
  float p[3], a[2], b[2];  // position, uv1 (own), uv2 (other)
};

// The rebuilt line set: points and cumulative piece ends.
struct Pieces {
  std::vector<Pt> pts;
  std::vector<int> ends;
  int open = 0;  // points of the piece under construction
  void add(const Pt& q) {
    pts.push_back(q);
    ++open;
  }
  void close() {
    if (open > 0) ends.push_back(int(pts.size()));
    open = 0;
  }
};

int first_of(const int* le, int l) { return l == 1 ? 1 : le[l - 1] + 1; }

// The (u, v) pairs of list in their order along the segment from a.
void sort_along(std::vector<float>& list, const float* a) {
  std::vector<std::array<float, 3>> c;
  for (std::size_t k = 0; k + 1 < list.size(); k += 2)
    c.push_back({std::hypot(list[k] - a[0], list[k + 1] - a[1]), list[k], list[k + 1]});
  std::stable_sort(c.begin(), c.end(), [](const auto& x, const auto& y) { return x[0] < y[0]; });
  list.clear();
  for (const auto& x : c) list.push_back(x[1]), list.push_back(x[2]);
}

Pt point_of(const float (*xyz)[3], const float (*uv1)[2], const float (*uv2)[2], int j) {
  Pt q{};
  for (int k = 0; k < 3; ++k) q.p[k] = xyz[j][k];
  for (int k = 0; k < 2; ++k) q.a[k] = uv1[j][k], q.b[k] = uv2[j][k];
  return q;
}

void surface_point(int n, const float* uv, float* p) {
  if (CURSURF.surf != n) LOADCURSURF(n);
  SURFPTSUV(n, 1, uv[0], uv[1], -1, p);
}

// Writes the pieces back; false (bell, message, nothing written) when they
// do not fit the room.
bool write_back(const Pieces& out, int& nl, int* le, int& np, float (*xyz)[3], float (*uv1)[2], float (*uv2)[2],
                int room) {
  if (int(out.pts.size()) > room || int(out.ends.size()) > room) {
    kernel_bell();
    kernel_msg(MSG_RESULT_FULL);
    return false;
  }
  np = int(out.pts.size());
  nl = int(out.ends.size());
  for (int j = 1; j <= np; ++j) {
    const Pt& q = out.pts[std::size_t(j - 1)];
    for (int k = 0; k < 3; ++k) xyz[j][k] = q.p[k];
    for (int k = 0; k < 2; ++k) uv1[j][k] = q.a[k], uv2[j][k] = q.b[k];
  }
  for (int l = 1; l <= nl; ++l) le[l] = out.ends[std::size_t(l - 1)];
  return true;
}

}  // namespace

void TRIMISECLINES(const int& n1, const int& n2, int& nl, int* le, int& np, float (*xyz)[3], float (*uv1)[2],
                   float (*uv2)[2], const float* w, const float* r1, const float* r2, const int& window,
                   int& status, const int& room) {
  status = 1;
  const bool t1 = surface_is_trimmed(n1), t2 = surface_is_trimmed(n2);
  if (!t1 && !t2) return;
  std::vector<int> flags(std::size_t(std::max(np, 0)), 1);
  const float* range1 = window == 1 ? w : r1;
  if (t1) PTSINTRIM(n1, uv1, np, flags.data(), range1[0], range1[1], range1[2], range1[3]);
  if (t2) PTSINTRIM(n2, uv2, np, flags.data(), r2[0], r2[1], r2[2], r2[3]);
  auto inside = [&](int j) { return flags[std::size_t(j - 1)] == 1; };
  const float skip1 = trim_tolerance(range1[0], range1[1]), skip2 = trim_tolerance(r2[0], r2[1]);

  Pieces out;
  std::vector<float> list, holes;
  // Crossing X in the parameters of surface 1 on segment j: its point on
  // surface 1 and its pair on surface 2.
  auto on_surface1 = [&](int j, const float* X) {
    Pt q{};
    q.a[0] = X[0], q.a[1] = X[1];
    q.b[0] = uv2[j][0], q.b[1] = uv2[j][1];
    UVINTERPSEG(uv1, uv2, j, X, q.b);
    surface_point(n1, X, q.p);
    return q;
  };
  // The exit or entry crossing of segment j, the one nearest to its inside
  // end (near 1: point j, 2: point j + 1): surface 1's loops first, then
  // surface 2's. false when neither gives one.
  auto boundary_crossing = [&](int j, int near, Pt& q) {
    float X[2] = {0, 0};
    int flag = 1, by = 0;
    LOOPXNEAREST(n1, uv1[j][0], uv1[j + 1][0], uv1[j][1], uv1[j + 1][1], near, skip1, X[0], X[1], flag);
    if (flag == 0) {
      by = 1;
    } else {
      LOOPXNEAREST(n2, uv2[j][0], uv2[j + 1][0], uv2[j][1], uv2[j + 1][1], near, skip2, X[0], X[1], flag);
      if (flag == 0) by = 2;
    }
    if (by == 0) return false;
    float (*own)[2] = by == 1 ? uv1 : uv2;
    float (*oth)[2] = by == 1 ? uv2 : uv1;
    float* mine = by == 1 ? q.a : q.b;
    float* other = by == 1 ? q.b : q.a;
    mine[0] = X[0], mine[1] = X[1];
    other[0] = oth[j][0], other[1] = oth[j][1];
    UVINTERPSEG(own, oth, j, X, other);
    const float* A = own[j];
    const float* B = own[j + 1];
    const float d = std::hypot(B[0] - A[0], B[1] - A[1]);
    const float tau = d > 0 ? std::hypot(X[0] - A[0], X[1] - A[1]) / d : 0.0f;
    if (tau > 0) {
      for (int k = 0; k < 3; ++k) q.p[k] = xyz[j][k] + tau * (xyz[j + 1][k] - xyz[j][k]);
    } else {
      surface_point(by == 1 ? n1 : n2, X, q.p);
    }
    return true;
  };

  for (int l = 1; l <= nl; ++l) {
    const int a = first_of(le, l), b = le[l];
    out.open = 0;
    for (int j = a; j <= b; ++j) {
      if (inside(j)) {
        out.add(point_of(xyz, uv1, uv2, j));
        if (j == b) break;
        if (inside(j + 1)) {
          int count = 0, flag = -1;
          OUTERXALL(n1, uv1[j][0], uv1[j + 1][0], uv1[j][1], uv1[j + 1][1], list, count, flag);
          sort_along(list, uv1[j]);
          if (flag == 0) {
            for (int k = 0; k < count; ++k) {
              if (k % 2 == 1) out.close();
              out.add(on_surface1(j, &list[2 * std::size_t(k)]));
              if (k % 2 == 0) out.close();
            }
            status = 0;
          }
        } else {
          Pt q;
          if (boundary_crossing(j, 1, q)) {
            out.add(q);
            status = 0;
          }
        }
        continue;
      }
      if (j == b) break;
      out.close();
      if (inside(j + 1)) {
        Pt q;
        if (boundary_crossing(j, 2, q)) {
          out.add(q);
          status = 0;
        }
        continue;
      }
      int count = 0, flag = -1;
      OUTERXALL(n1, uv1[j][0], uv1[j + 1][0], uv1[j][1], uv1[j + 1][1], list, count, flag);
      sort_along(list, uv1[j]);
      int hcount = 0, hflag = 1;
      if (flag == 0) {
        for (int k = 0; k < count; ++k) {
          out.add(on_surface1(j, &list[2 * std::size_t(k)]));
          if (k % 2 == 1) out.close();
        }
        status = 0;
      } else if (flag == 1) {
        HOLEXALL(n1, uv1[j][0], uv1[j + 1][0], uv1[j][1], uv1[j + 1][1], holes, hcount, hflag);
        if (hflag == 0) {
          const float* o = &list[0];
          const float* h = &holes[0];
          const bool outer_first = std::fabs(o[0] - uv1[j][0]) <= std::fabs(h[0] - uv1[j][0]);
          out.add(on_surface1(j, outer_first ? o : h));
          out.add(on_surface1(j, outer_first ? h : o));
          out.close();
          status = 0;
        }
      } else {
        HOLEXALL(n1, uv1[j][0], uv1[j + 1][0], uv1[j][1], uv1[j + 1][1], holes, hcount, hflag);
        sort_along(holes, uv1[j]);
        if (hflag == 0) {
          for (int k = 0; k < hcount; ++k) {
            out.add(on_surface1(j, &holes[2 * std::size_t(k)]));
            if (k % 2 == 1) out.close();
          }
          status = 0;
        }
      }
    }
    out.close();
  }
  if (!write_back(out, nl, le, np, xyz, uv1, uv2, room)) status = 1;
}

void SPLITATHOLES(const int& n, int& nl, int* le, int& np, float (*xyz)[3], float (*uvown)[2],
                  float (*uvother)[2], const int& room) {
  if (!surface_is_trimmed(n) || SURFREC[n][6] < 3) return;
  int first = 0, last = 0;
  hole_entries(SURFREC[n][6], first, last);
  ParamLoops holes;
  if (!copy_param_loops(n, first, last, holes)) return;

  struct Cross {
    float u, v, d;
    int end;  // the segment's end point
  };
  std::vector<Cross> kept;
  for (int l = 1; l <= nl; ++l) {
    for (int j = first_of(le, l); j < le[l]; ++j) {
      const float* A = uvown[j];
      const float* B = uvown[j + 1];
      const float pts[6] = {A[0], A[1], 0, B[0], B[1], 0};
      float sbox[6];
      BOXOFPTS(pts, 2, sbox);
      std::vector<Cross> seg;
      std::vector<float> found;
      for (std::size_t h = 0; h < holes.ends.size(); ++h)
        if (BOXOVERLAP(sbox, &holes.box[6 * h])) loop_crossings(holes, int(h), A, B, 1e-5f, found);
      for (std::size_t c = 0; c < found.size(); c += 2)
        seg.push_back({found[c], found[c + 1], std::hypot(found[c] - A[0], found[c + 1] - A[1]), j + 1});
      if (seg.size() >= 2 && seg.size() % 2 == 0) {
        std::stable_sort(seg.begin(), seg.end(), [](const Cross& x, const Cross& y) { return x.d < y.d; });
        kept.insert(kept.end(), seg.begin(), seg.end());
      }
    }
  }
  if (kept.empty()) return;

  LOADCURSURF(n);
  std::vector<Pt> cross(kept.size());
  float carried[2] = {0, 0};
  for (std::size_t c = 0; c < kept.size(); ++c) {
    const int j = kept[c].end - 1;
    const float X[2] = {kept[c].u, kept[c].v};
    if (c == 0) carried[0] = uvother[j][0], carried[1] = uvother[j][1];
    UVINTERPSEG(uvown, uvother, j, X, carried);
    Pt& q = cross[c];
    q.a[0] = X[0], q.a[1] = X[1];
    q.b[0] = carried[0], q.b[1] = carried[1];
    SURFPTSUV(n, 1, X[0], X[1], -1, q.p);
  }
  Pieces out;
  std::size_t c = 0;
  for (int l = 1; l <= nl; ++l) {
    out.open = 0;
    for (int j = first_of(le, l); j <= le[l]; ++j) {
      out.add(point_of(xyz, uvown, uvother, j));
      for (int k = 0; c < kept.size() && kept[c].end == j + 1; ++c, ++k) {
        out.add(cross[c]);
        if (k % 2 == 0) out.close();
      }
    }
    out.close();
  }
  write_back(out, nl, le, np, xyz, uvown, uvother, room);
}
