#include "geometry/bdy_cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "geometry/surf_holes.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_pick.h"
#include "geometry/surface_points.h"
#include "geometry/trim_iso.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/point_helpers.h"
#include "model/store.h"

namespace {

enum : int {
  MSG_NOTHING_TO_REMOVE = 100154,
  MSG_NO_OUTER_LOOP = 102915,
  MSG_PICK_POINTS = 102916,
  MSG_FIRST_POINT = 102917,
  MSG_SECOND_POINT = 102918,
  MSG_THROUGH_HOLE = 102920,
};

struct CutResult {
  LoopPts outer_xyz, outer_uv;
  std::vector<LoopPts> holes_xyz, holes_uv;
};
CutResult RESULT;

void surface_point(int s, float u, float v, float* out) {
  const int one = 1, none = -1;
  SURFPTSUV(s, one, u, v, none, out);
}

float clampu(float u) { return std::clamp(u, CURSURF.umin, CURSURF.umax); }
float clampv(float v) { return std::clamp(v, CURSURF.vmin, CURSURF.vmax); }

// Store curves first..last as closed (u, v) polygons.
bool inside_any(const float* uv, int first, int last) {
  for (int c = first; c <= last; ++c) {
    int a = 0, b = 0;
    scrv_span(c, a, b);
    std::vector<float> u, v, work(std::size_t(b - a + 2));
    for (int k = a; k <= b; ++k) u.push_back(SCRVUV[k][0]), v.push_back(SCRVUV[k][1]);
    int n = int(u.size()), count = 0, pos = 0;
    POLYXCROSS(u.data(), v.data(), n, uv[0], uv[1], work.data(), count, pos);
    if (pos == 1) return true;
  }
  return false;
}

void marker(const float* p, int colour) {
  set_colour(colour);
  draw_marker(p);
}

}  // namespace

int trim_grid_count(int m) {
  if (m >= 11 && m <= 13) return 40;
  if (m >= 21 && m <= 30) return 60;
  const int g = m <= 10 ? 4 * m : m <= 20 ? 3 * m : 2 * m;
  return std::clamp(g, 15, 199);
}

void BDYCUTPREP(int s, CutBoundary& b, int draw) {
  int n = s;
  const int zero = 0, mode = 2, colour = 0;
  DRAWSURF(n, zero, zero, colour, mode);
  LOADCURSURF(s);
  const CurSurf& c = CURSURF;
  b.nu = trim_grid_count(c.n);
  b.nv = trim_grid_count(c.m);
  SURFREC[s][8] = b.nv * 1000 + b.nu;
  const float du = (c.umax - c.umin) / float(b.nu), dv = (c.vmax - c.vmin) / float(b.nv);
  b.step = std::max(std::sqrt(du * du + dv * dv), 0.0001f);
  if (draw == 1) {
    float pts[1][3];
    int ends[1], nl = 0, np = 0, store = 0, status = 0;
    const int nodraw = 0, maxl = 1000, maxp = 80000;
    DRAWTRIMISO(s, SURFREC[s][1], nodraw, store, pts, ends, nl, np, maxl, maxp, nullptr, status);
  }
  SurfParamLoops loops;
  load_param_loops(s, loops);
  b.uv.clear(), b.xyz.clear();
  if (loops.nloop() < 1) return;
  const int e = loops.ends[0];
  auto push = [&](float u, float v) {
    std::array<float, 2> q = {clampu(u), clampv(v)};
    std::array<float, 3> x{};
    surface_point(s, q[0], q[1], x.data());
    b.uv.push_back(q);
    b.xyz.push_back(x);
  };
  push(loops.u[0], loops.v[0]);
  for (int i = 1; i < e; ++i) {
    const float u0 = loops.u[std::size_t(i - 1)], v0 = loops.v[std::size_t(i - 1)];
    const float u1 = loops.u[std::size_t(i)], v1 = loops.v[std::size_t(i)];
    const float len = std::hypot(u1 - u0, v1 - v0);
    const int pieces = std::max(1, int(len / b.step));
    for (int j = 1; j <= pieces; ++j) {
      const float f = float(j) / float(pieces);
      push(j == pieces ? u1 : u0 + f * (u1 - u0), j == pieces ? v1 : v0 + f * (v1 - v0));
    }
  }
}

void INSCUTPTS(int s, CutBoundary& b, const float* p1, const float* p2, int& ia, int& ib, int& swap) {
  LOADCURSURF(s);
  auto insert = [&](const float* p) {
    // The nearest segment of the 0-based point list: j is the number of its
    // start point counted from 1.
    int j = 1;
    float t = 0;
    const int last = int(b.uv.size());
    if (last >= 2) {
      int seg = 0;
      const int first0 = 0, last0 = last - 1;
      NEARSEG2D(reinterpret_cast<const float(*)[2]>(b.uv.data()), first0, last0, p, seg, t);
      j = seg + 1;
    }
    const auto& a = b.uv[std::size_t(j - 1)];
    const auto& c = b.uv[std::size_t(std::min(j, last - 1))];
    std::array<float, 2> q = {clampu(a[0] + t * (c[0] - a[0])), clampv(a[1] + t * (c[1] - a[1]))};
    std::array<float, 3> x{};
    surface_point(s, q[0], q[1], x.data());
    b.uv.insert(b.uv.begin() + j, q);
    b.xyz.insert(b.xyz.begin() + j, x);
    return j + 1;
  };
  ia = insert(p1);
  ib = insert(p2);
  swap = 0;
  if (ib <= ia) {
    const int old = ia;
    ia = ib, ib = old + 1;
    swap = 1;
  }
}

bool bdy_cut_between(int s, const float* p1, const float* p2) {
  CutBoundary b;
  BDYCUTPREP(s, b, 0);
  int ia = 0, ib = 0, swap = 0;
  INSCUTPTS(s, b, p1, p2, ia, ib, swap);
  const auto A = b.uv[std::size_t(ia - 1)], B = b.uv[std::size_t(ib - 1)];
  // The cut line from A to B.
  const int n = std::max(1, int(std::hypot(B[0] - A[0], B[1] - A[1]) / b.step));
  std::vector<std::array<float, 2>> line;
  for (int m = 1; m <= n + 1; ++m) {
    const float f = float(m - 1) / float(n);
    line.push_back(m == n + 1 ? B : std::array<float, 2>{A[0] + f * (B[0] - A[0]), A[1] + f * (B[1] - A[1])});
  }
  int first = 0, last = 0;
  HOLESTOSCRV(s, first, last);
  for (int m = 2; m <= n; ++m)
    if (inside_any(line[std::size_t(m - 1)].data(), first, last)) {
      kernel_bell();
      kernel_msg(MSG_THROUGH_HOLE);
      return false;
    }
  // The side to keep: by the sums of squared x-y steps of the model points.
  const int nb = int(b.xyz.size());
  auto step2 = [&](int k, int l) {
    const auto& p = b.xyz[std::size_t(k - 1)];
    const auto& q = b.xyz[std::size_t(l - 1)];
    return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]);
  };
  double part = 0, total = step2(nb, 1);
  for (int k = 1; k < nb; ++k) {
    total += step2(k, k + 1);
    if (k >= ia && k < ib) part += step2(k, k + 1);
  }
  std::vector<std::array<float, 2>> loop;
  auto add = [&](const std::array<float, 2>& q) {
    if (!loop.empty() && std::fabs(loop.back()[0] - q[0]) < 1e-7f && std::fabs(loop.back()[1] - q[1]) < 1e-7f) return;
    loop.push_back(q);
  };
  if (part <= total - part) {
    for (int k = 1; k < ia; ++k) add(b.uv[std::size_t(k - 1)]);
    for (const auto& q : line) add(q);
    for (int k = ib; k <= nb; ++k) add(b.uv[std::size_t(k - 1)]);
  } else {
    for (auto it = line.rbegin(); it != line.rend(); ++it) add(*it);
    for (int k = ia; k <= ib; ++k) add(b.uv[std::size_t(k - 1)]);
  }
  RESULT = CutResult{};
  std::vector<float> lu, lv;
  for (const auto& q : loop) {
    std::array<float, 3> x{};
    surface_point(s, q[0], q[1], x.data());
    RESULT.outer_xyz.push_back(x);
    RESULT.outer_uv.push_back({q[0], q[1], 0});
    lu.push_back(q[0]), lv.push_back(q[1]);
  }
  // The holes wholly inside the new outer loop.
  HOLESTOSCRV(s, first, last);
  std::vector<float> work(lu.size() + 2);
  for (int c = first; c <= last; ++c) {
    int a = 0, e = 0;
    scrv_span(c, a, e);
    bool keep = true;
    for (int k = a; k <= e && keep; ++k) {
      int count = 0, pos = 0;
      const int np = int(lu.size());
      POLYXCROSS(lu.data(), lv.data(), np, SCRVUV[k][0], SCRVUV[k][1], work.data(), count, pos);
      keep = pos != 0;
    }
    if (!keep) continue;
    LoopPts hx, hu;
    store_curve_loop(c, hx, hu);
    RESULT.holes_xyz.push_back(hx);
    RESULT.holes_uv.push_back(hu);
  }
  return true;
}

void bdy_cut_result(LoopPts& outer_xyz, LoopPts& outer_uv, std::vector<LoopPts>& holes_xyz,
                    std::vector<LoopPts>& holes_uv) {
  outer_xyz = RESULT.outer_xyz, outer_uv = RESULT.outer_uv;
  holes_xyz = RESULT.holes_xyz, holes_uv = RESULT.holes_uv;
}

void BDYCUT(int s, int saved9, int& status) {
  status = 0;
  LOADCURSURF(s);
  if (SURFREC[s][9] < 1 || SURFREC[s][6] % 2 != 0) {
    kernel_bell();
    kernel_msg(MSG_NO_OUTER_LOOP);
    return;
  }
  CutBoundary b;
  BDYCUTPREP(s, b, 0);
  kernel_msg(MSG_PICK_POINTS);
  float picked[2][2] = {}, at[2][3] = {};
  int c = 0;
  for (;;) {
    PICKXY[0] = PICKXY[1] = 0;
    int answer = 1;
    draw_menu_f(40016, answer);
    if (answer == 2) {
      if (c == 0) {
        kernel_bell();
        kernel_msg(MSG_NOTHING_TO_REMOVE);
      } else {
        marker(at[c - 1], 0);
        --c;
      }
      redraw_graphics();
      continue;
    }
    if (answer == -3) {
      SURFREC[s][8] = saved9;
      status = 2;
      return;
    }
    if (answer == -2 || answer == -1) break;
    int j = 0;
    float t = 0;
    const int first = 1, last = int(b.xyz.size());
    // The nearest segment in the view takes its points 1-based.
    std::vector<std::array<float, 3>> pts(b.xyz.size() + 1);
    std::copy(b.xyz.begin(), b.xyz.end(), pts.begin() + 1);
    NEARSEGVIEW(reinterpret_cast<const float(*)[3]>(pts.data()), first, last, PICKXY[0], PICKXY[1], j, t);
    if (j < 1) continue;
    float uv[2], x[3];
    const auto& p = b.uv[std::size_t(j - 1)];
    const auto& q = b.uv[std::size_t(std::min(j, last - 1))];
    if (t >= 0.001f && t <= 0.999f) {
      uv[0] = clampu(p[0] + t * (q[0] - p[0])), uv[1] = clampv(p[1] + t * (q[1] - p[1]));
      surface_point(s, uv[0], uv[1], x);
    } else {
      const int k = t > 0.999f ? std::min(j, last - 1) : j - 1;
      uv[0] = b.uv[std::size_t(k)][0], uv[1] = b.uv[std::size_t(k)][1];
      std::copy(b.xyz[std::size_t(k)].begin(), b.xyz[std::size_t(k)].end(), x);
    }
    if (c == 2) marker(at[1], 0);
    c = std::min(c + 1, 2);
    std::copy(uv, uv + 2, picked[c - 1]);
    std::copy(x, x + 3, at[c - 1]);
    marker(x, 15);
    redraw_graphics();
    kernel_msg(c == 1 ? MSG_FIRST_POINT : MSG_SECOND_POINT);
  }
  if (c != 2) {
    reset_highlight();
    SURFREC[s][8] = saved9;
    int n = s;
    const int zero = 0, mode = 2;
    DRAWSURF(n, zero, zero, SURFREC[s][1], mode);
    status = 3;
    return;
  }
  marker(at[0], 0);
  marker(at[1], 0);
  if (!bdy_cut_between(s, picked[0], picked[1])) {
    SURFREC[s][8] = saved9;
    reset_highlight();
    redraw_graphics();
    return;
  }
  status = 1;
}
