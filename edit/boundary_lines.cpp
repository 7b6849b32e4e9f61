#include "edit/boundary_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/picks.h"
#include "base/view.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/active_window.h"
#include "geometry/join_lines.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "geometry/surf_project.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_PICK_LINE = 100554;
constexpr int MSG_NO_LINE = 100929;
constexpr int MSG_DIRECTION_UNDECIDED = 101942;
constexpr int MSG_LINE_TWICE = 101240;
constexpr int MSG_POINTS_PROMPT = 102608;
constexpr int MSG_BOUNDARY_TOO_LONG = 102609;
constexpr int MSG_LINE_TABLE_FULL = 102046;
constexpr int MSG_LINE_POINTS_FULL = 101985;
constexpr int CHOOSE_LINE_MENU = 40009;

float ipow(float r, int k) {
  float v = 1.0f;
  for (int i = 0; i < k; ++i) v *= r;
  return v;
}

float seg_len(const float* a, const float* b) {
  const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void copy3(float* d, const float* s) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

int first_point(const int* linepk, int line) { return line == 1 ? 1 : linepk[line - 1] / 1000 + 1; }
int last_point(const int* linepk, int line) { return linepk[line] / 1000; }

// The screen pick of the line-choice menu: the line nearest the picked
// position, 0 when none.
int picked_line() {
  float px = PICKXY[0], py = PICKXY[1];
  if (px == 0.0f && py == 0.0f) {
    int cx = 0, cy = 0;
    get_view_cursor_pos(cx, cy);
    float fx = float(cx), fy = float(cy);
    pixel_to_view(fx, fy, px, py);
  }
  int line = 0;
  PICKLINE(line, LINEPK, LINEXYZ, px, py);
  return line >= 1 && line <= NLINE ? line : 0;
}

// A line of points given one by one in the point dialog, appended to the
// line table (part of the current part); 0 when cancelled or fewer than
// two points were given, -1 on a full table.
int line_from_points() {
  std::vector<std::array<float, 3>> pts;
  kernel_msg(MSG_POINTS_PROMPT);
  float p[3] = {0, 0, 0};
  for (;;) {
    int node = 0, code = 0, how = 0, mode = 2;
    ask_grid_point_f(node, p, code, how, mode);
    if (code == -1) return 0;
    if (code == -2) {
      if (!pts.empty()) pts.pop_back();
      continue;
    }
    pts.push_back({p[0], p[1], p[2]});
    if (code == 2) break;
  }
  if (pts.size() < 2) return 0;
  int status = 0;
  if (NLINE >= LINECAP) {
    EXTLINE(1, status);
    kernel_bell();
    kernel_msg(MSG_LINE_TABLE_FULL);
    return -1;
  }
  if (NLPT + int(pts.size()) > LPTCAP) {
    EXTLINEPT(int(pts.size()), status);
    kernel_bell();
    kernel_msg(MSG_LINE_POINTS_FULL);
    return -1;
  }
  for (const auto& q : pts) copy3(LINEXYZ[++NLPT], q.data());
  ++NLINE;
  LINEID[NLINE] = ++MAXLID;
  const int part = CURPART >= 1 && CURPART <= NPART ? CURPART : 1;
  LINEPK[NLINE] = NLPT * 1000 + part;
  return NLINE;
}

// One choice of the line-choice menu: a line index (1..), 0 nothing
// chosen (ask again), -2 back, -1 cancelled. slot is passed to the join.
int choose_line(int slot) {
  for (;;) {
    kernel_msg(MSG_PICK_LINE);
    PICKXY[0] = PICKXY[1] = 0.0f;
    IPICKST[1] = IPICKST[2] = 0;
    int answer = 1;
    draw_menu_f(CHOOSE_LINE_MENU, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer == -1 || answer == -3 || answer == 0) return -1;
    if (answer == 2 || answer == -2) return -2;
    if (answer == 3) {
      int a = 0, b = 0, s = slot;
      JOINLINES(a, b, s);
      if (s > 0) return NLINE;
      continue;
    }
    if (answer == 4) {
      const int l = line_from_points();
      if (l > 0) return l;
      continue;
    }
    const int l = picked_line();
    if (l > 0) return l;
    kernel_bell();
    kernel_msg(MSG_NO_LINE);
  }
}

// Closest points of segments (a, b) and (c, d): parameters s, t, gap.
void seg_seg(const float* a, const float* b, const float* c, const float* d, double& s,
             double& t, double& gap) {
  double u[3], v[3], w[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = double(b[k]) - a[k];
    v[k] = double(d[k]) - c[k];
    w[k] = double(a[k]) - c[k];
  }
  auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
  const double A = dot(u, u), B = dot(u, v), C = dot(v, v), D = dot(u, w), E = dot(v, w);
  const double den = A * C - B * B;
  if (den <= 1e-12 * (A * C + 1e-30)) {
    s = -1;  // parallel: no interior crossing
    t = -1;
    gap = 1e30;
    return;
  }
  s = (B * E - C * D) / den;
  t = (A * E - B * D) / den;
  double g = 0;
  for (int k = 0; k < 3; ++k) {
    const double e = w[k] + s * u[k] - t * v[k];
    g += e * e;
  }
  gap = std::sqrt(g);
}

struct Corner {
  float p[3];
  int seg1, seg2;    // segment index (first point) on line 1 and on line 2
  double t1, t2;     // position along that segment
};

// The corner of lines l1 and l2 (point indices in LINEXYZ).
Corner find_corner(int f1, int e1, int f2, int e2) {
  Corner best{};
  double best_gap = -1;
  const double tol = 0.001;
  for (int i = f1; i < e1; ++i)
    for (int j = f2; j < e2; ++j) {
      double s = 0, t = 0, gap = 0;
      seg_seg(LINEXYZ[i], LINEXYZ[i + 1], LINEXYZ[j], LINEXYZ[j + 1], s, t, gap);
      if (s < -tol || s > 1 + tol || t < -tol || t > 1 + tol) continue;
      if (best_gap >= 0 && gap >= best_gap) continue;
      best_gap = gap;
      for (int k = 0; k < 3; ++k) {
        const double pa = LINEXYZ[i][k] + s * (double(LINEXYZ[i + 1][k]) - LINEXYZ[i][k]);
        const double pb = LINEXYZ[j][k] + t * (double(LINEXYZ[j + 1][k]) - LINEXYZ[j][k]);
        best.p[k] = float(0.5 * (pa + pb));
      }
      best.seg1 = i, best.t1 = std::clamp(s, 0.0, 1.0);
      best.seg2 = j, best.t2 = std::clamp(t, 0.0, 1.0);
    }
  if (best_gap >= 0) return best;
  // No crossing: the shortest perpendicular from a vertex of one line to a
  // segment of the other (the foot clamped to the segment).
  double best_d = -1;
  auto scan = [&](int fa, int ea, int fb, int eb, bool first_is_a) {
    for (int v = fa; v <= ea; ++v)
      for (int j = fb; j < eb; ++j) {
        const float* a = LINEXYZ[j];
        const float* b = LINEXYZ[j + 1];
        double ab[3], av[3], ab2 = 0, t = 0;
        for (int k = 0; k < 3; ++k) {
          ab[k] = double(b[k]) - a[k];
          av[k] = double(LINEXYZ[v][k]) - a[k];
          ab2 += ab[k] * ab[k];
          t += ab[k] * av[k];
        }
        t = ab2 > 0 ? std::clamp(t / ab2, 0.0, 1.0) : 0.0;
        double d = 0;
        float foot[3];
        for (int k = 0; k < 3; ++k) {
          foot[k] = float(a[k] + t * ab[k]);
          d += (foot[k] - LINEXYZ[v][k]) * double(foot[k] - LINEXYZ[v][k]);
        }
        if (best_d >= 0 && d >= best_d) continue;
        best_d = d;
        copy3(best.p, foot);
        const int vs = v < ea ? v : v - 1;
        const double vt = v < ea ? 0.0 : 1.0;
        if (first_is_a) {
          best.seg1 = vs, best.t1 = vt, best.seg2 = j, best.t2 = t;
        } else {
          best.seg2 = vs, best.t2 = vt, best.seg1 = j, best.t1 = t;
        }
      }
  };
  scan(f1, e1, f2, e2, true);
  scan(f2, e2, f1, e1, false);
  return best;
}

}  // namespace

void BIASLINEPTS(const float (*points)[3], const int* ends, const int& k, const int& n,
                 const int& from, float (*out)[3], const float& ratio) {
  if (n < 1) return;
  const int f = k == 1 ? 1 : ends[k - 1] + 1;
  const int l = ends[k];
  const bool forward = from == 1;
  const float* start = points[forward ? f : l];
  const float* stop = points[forward ? l : f];
  copy3(out[1], start);
  if (n == 1) return;
  float len = 0.0f;
  for (int i = f + 1; i <= l; ++i) len += seg_len(points[i - 1], points[i]);
  float s = 0.0f;
  for (int e = 0; e <= n - 2; ++e) s += ipow(ratio, e);
  const float d1 = s > 0.0f ? len / s : 0.0f;
  std::vector<float> target(std::size_t(n) + 1, 0.0f);
  for (int j = 2; j <= n; ++j) target[j] = target[j - 1] + d1 * ipow(ratio, j - 2);
  int j = 2, m = 1;
  float walked = 0.0f;
  bool done = false;
  for (int step = 0; step < l - f && !done; ++step) {
    const int i = forward ? f + 1 + step : l - step;
    const float* pa = points[forward ? i - 1 : i];
    const float* pe = points[forward ? i : i - 1];
    const float sl = seg_len(pa, pe);
    walked += sl;
    float b = target[j] - walked;
    if (b == 0.0f) {
      copy3(out[j], pe);
      if (j == n) break;
      ++j, ++m;
      continue;
    }
    if (b > 0.0f) continue;
    while (b < 0.0f) {
      const float t = sl > 1e-6f ? 1.0f + b / sl : 1.0f;
      float q[3];
      for (int c = 0; c < 3; ++c) q[c] = t * (pe[c] - pa[c]) + pa[c];
      copy3(out[j], q);
      b = d1 * ipow(ratio, m) - seg_len(pe, q);
      if (j == n) {
        done = true;
        break;
      }
      ++j, ++m;
    }
  }
  // Points that rounding left unplaced take the far end.
  for (int r = j + 1; r < n && !done; ++r) copy3(out[r], stop);
  copy3(out[n], stop);
}

void COONSPT(float (*net)[3], const int& index, const int& nu, const int& nv, const int& i,
             const int& j, const float& u, const float& v, const float (*b1)[3],
             const float (*b2)[3], const float (*b3)[3], const float (*b4)[3]) {
  for (int c = 0; c < 3; ++c) {
    float p = (1.0f - v) * b1[i][c];
    p += v * b3[nu - i + 1][c];
    p += (1.0f - u) * b4[nv - j + 1][c];
    p += u * b2[j][c];
    p -= (1.0f - u) * (1.0f - v) * b1[1][c];
    p -= (1.0f - u) * v * b4[1][c];
    p -= u * (1.0f - v) * b2[1][c];
    p -= u * v * b3[1][c];
    net[index][c] = p;
  }
}

void CHORDPARAMS(const float (*points)[3], const int& i1, const int& i2, int& n, int& degree,
                 float* knots, float* weights, float* x, float* y, float* z, float& first,
                 float& last) {
  n = i2 - i1;
  if (n < 1) return;
  degree = 1;
  knots[1] = knots[2] = 0.0f;
  float t = 0.0f;
  for (int k = 0; k <= n; ++k) {
    const int i = i1 + k;
    if (k > 0) {
      t += seg_len(points[i - 1], points[i]);
      knots[k + 2] = t;
    }
    x[k + 1] = points[i][0];
    y[k + 1] = points[i][1];
    z[k + 1] = points[i][2];
    weights[k + 1] = 1.0f;
  }
  knots[n + 3] = t;
  first = 0.0f;
  last = t;
}

void QUADCENTROID(const float* points, float* centre) {
  for (int c = 0; c < 3; ++c)
    centre[c] = (points[c] + points[3 + c] + points[6 + c] + points[9 + c]) / 4.0f;
}

void ASKGRIDPT(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10],
               float* point, const int& option, int& status) {
  int node = 0, code = 0, how = 0;
  int mode = option == 0 ? 2 : option == 2 ? 3 : 4;
  ask_grid_point_f(node, point, code, how, mode);
  if (code == -1)
    status = -1;
  else if (code == -2 || !(std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2])))
    status = -2;
  else
    status = 1;
}

void PICKBDYLINE(int& line, float (*points)[3], int& count, float* direction, int& status,
                 const int& cap) {
  count = 0;
  for (;;) {
    line = choose_line(status == 2 ? 2 : 1);
    if (line < 0) {
      status = line;
      return;
    }
    if (line == 0) continue;
    const int f = first_point(LINEPK, line), l = last_point(LINEPK, line);
    if (l - f + 1 > cap) {
      kernel_bell();
      kernel_msg(MSG_BOUNDARY_TOO_LONG);
      continue;
    }
    float d[3];
    const bool closed = std::fabs(LINEXYZ[f][0] - LINEXYZ[l][0]) <= 1e-5f &&
                        std::fabs(LINEXYZ[f][1] - LINEXYZ[l][1]) <= 1e-5f &&
                        std::fabs(LINEXYZ[f][2] - LINEXYZ[l][2]) <= 1e-5f;
    const int second = l > f ? f + 1 : f;
    for (int c = 0; c < 3; ++c) d[c] = closed ? LINEXYZ[second][c] - LINEXYZ[f][c] : LINEXYZ[l][c] - LINEXYZ[f][c];
    if (closed) {
      const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      if (len > 0.0f)
        for (float& c : d) c /= len;
    }
    bool reverse = false;
    if (direction[0] == 0.0f && direction[1] == 0.0f && direction[2] == 0.0f) {
      copy3(direction, d);
    } else {
      const float dot = d[0] * direction[0] + d[1] * direction[1] + d[2] * direction[2];
      if (dot < 0.0f) reverse = true;
      if (dot == 0.0f) kernel_msg(MSG_DIRECTION_UNDECIDED);
    }
    count = l - f + 1;
    for (int k = 0; k < count; ++k) copy3(points[k + 1], LINEXYZ[reverse ? l - k : f + k]);
    status = line;
    return;
  }
}

bool region_boundaries(const int* lines, int n, float (*points)[3], int* ends, int cap,
                       float (*corners)[3]) {
  // Corner k lies between line k - 1 and line k (cyclic).
  std::vector<Corner> c(std::size_t(n) + 1);
  for (int k = 1; k <= n; ++k) {
    const int a = k == 1 ? lines[n] : lines[k - 1];
    const int b = lines[k];
    c[k] = find_corner(first_point(LINEPK, a), last_point(LINEPK, a), first_point(LINEPK, b),
                       last_point(LINEPK, b));
    if (corners) copy3(corners[k], c[k].p);
  }
  int total = 0;
  for (int k = 1; k <= n; ++k) {
    // On line k: corner k (found as the second line of its pair) and corner
    // k + 1 (as the first line of its pair).
    const Corner& a = c[k];
    const Corner& b = c[k == n ? 1 : k + 1];
    const double pa = a.seg2 + a.t2, pb = b.seg1 + b.t1;
    std::vector<int> inner;
    if (pa <= pb) {
      for (int i = a.seg2 + 1; i <= b.seg1; ++i)
        if (i > pa && i < pb) inner.push_back(i);
    } else {
      for (int i = a.seg2; i > b.seg1; --i)
        if (i < pa && i > pb) inner.push_back(i);
    }
    if (total + int(inner.size()) + 2 > cap) return false;
    copy3(points[++total], a.p);
    for (int i : inner) copy3(points[++total], LINEXYZ[i]);
    copy3(points[++total], b.p);
    ends[k] = total;
  }
  return true;
}

namespace {

// The shared loop of the three- and four-line selections.
void select_boundary_lines(int n, int* lines, float (*points)[3], int* ends, int& nbdy,
                           int& total, int& status, int cap) {
  const int nline0 = NLINE, nlpt0 = NLPT;
  status = -1;
  int chosen = 0;
  while (chosen < n) {
    const int l = choose_line(chosen + 1);
    if (l == -1) break;
    if (l == -2) {
      if (chosen > 0) {
        --chosen;
        redraw_graphics();
      }
      continue;
    }
    bool twice = false;
    for (int k = 1; k <= chosen; ++k) twice = twice || lines[k] == l;
    if (twice) {
      kernel_bell();
      kernel_msg(MSG_LINE_TWICE);
      continue;
    }
    lines[++chosen] = l;
    LABELLINE(LINEPK, LINEXYZ, l, chosen);
    redraw_graphics();
  }
  if (chosen == n) {
    std::vector<std::array<float, 3>> corner(std::size_t(n) + 1);
    if (region_boundaries(lines, n, points, ends, cap,
                          reinterpret_cast<float(*)[3]>(corner.data()))) {
      for (int k = 1; k <= n; ++k) {
        const int colour = 15;
        const float size = 0.0f;
        DRAWSTAR(corner[k].data(), colour, size);
      }
      redraw_graphics();
      nbdy = n;
      total = ends[n];
      status = 1;
    } else {
      kernel_bell();
      kernel_msg(MSG_BOUNDARY_TOO_LONG);
    }
  }
  NLINE = nline0;
  NLPT = nlpt0;
}

}  // namespace

void SEL4BDYLINES(const int*, const float (*)[3], const int*, int* lines, float (*points)[3],
                  int* ends, int& nbdy, int& total, int* numbers, int& status, const float (*)[3],
                  const int (*)[10], const int& cap) {
  select_boundary_lines(4, lines, points, ends, nbdy, total, status, cap);
  if (numbers && status == 1)
    for (int k = 1; k <= 4; ++k) numbers[k] = k;
}

void SEL3BDYLINES(const int*, const float (*)[3], const int*, int* lines, float (*points)[3],
                  int* ends, int& nbdy, int& total, int& status, const float (*)[3],
                  const int (*)[10], const int& cap) {
  select_boundary_lines(3, lines, points, ends, nbdy, total, status, cap);
}

void SURFOUTLINE(const int& n, const int& nu, const int& nv, const int& colour, float (*points)[3]) {
  if (n < 1 || n > NSURF || SURFREC[n][9] > 0) return;
  const CurSurf& c = CURSURF;
  const float u0 = c.umin, u1 = c.umax, v0 = c.vmin, v1 = c.vmax;
  int k = 0;
  const int none = -1, one = 1;
  auto at = [&](float u, float v) {
    float p[3] = {0, 0, 0};
    NURBSPTSUV(n, one, u, v, none, p);
    copy3(points[++k], p);
  };
  auto lerp = [](float a, float b, int i, int m) { return i == m ? b : a + (b - a) * float(i) / float(m); };
  for (int i = 0; i <= nu; ++i) at(lerp(u0, u1, i, nu), v0);
  const int e_v0 = 1;  // the first point of the v = vmin edge
  for (int j = 1; j <= nv; ++j) at(u1, lerp(v0, v1, j, nv));
  for (int i = 1; i <= nu; ++i) {
    // A surface closed in v takes its v = vmax edge from the v = vmin edge.
    if (c.closed_v)
      copy3(points[++k], points[e_v0 + nu - i]);
    else
      at(lerp(u1, u0, i, nu), v1);
  }
  for (int j = 1; j <= nv; ++j) {
    // A surface closed in u takes its u = umin edge from the u = umax edge.
    if (c.closed_u && j < nv)
      copy3(points[++k], points[nu + 1 + nv - j]);
    else if (j == nv)
      copy3(points[++k], points[1]);
    else
      at(u0, lerp(v1, v0, j, nv));
  }
  if (colour >= 0) {
    if (colour > 0) {
      SETPARTCOLOR(colour);
    } else {
      GATTR[PARTCAP] = 0;
      SETPARTCOLOR(PARTCAP);
    }
    for (int f = 1; f < k; f += 499) {
      const int l = std::min(k, f + 499);
      DRAWPOLYLINE(points, f, l);
    }
    GATTR[PARTCAP] = 15;
  }
}
