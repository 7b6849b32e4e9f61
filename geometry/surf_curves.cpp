#include "geometry/surf_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_project.h"
#include "geometry/surface_points.h"
#include "geometry/trim_crossings.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/picking.h"
#include "model/store.h"

int NSCRV = 0, NSCRVPT = 0, MAXSCRV = SCRV_SLOTS, MAXSCRVPT = SCRVPT_SLOTS;
float SCRVUV[SCRVPT_SLOTS + 1][2];
float SCRVXYZ[SCRVPT_SLOTS + 1][3];
int SCRVREC[SCRV_SLOTS + 1][2];

namespace {

constexpr int MSG_NOTHING_TO_UNDO = 100154;
constexpr int MSG_POINTS_FULL = 102864;
constexpr int MSG_POLY_OUTSIDE = 102874;
constexpr int MSG_CURVES_FULL = 102884;
constexpr int MSG_NO_VERTEX = 102887;
constexpr int MSG_PICK_POINTS = 102895;
constexpr int MSG_TOO_FEW = 102896;
constexpr int MSG_OUTSIDE = 102897;
constexpr int MSG_PICK_POLY = 102904;
constexpr int MENU_ONE_CURVE = 40016;
constexpr int MENU_CURVES = 40017;
constexpr int SPLINE_PICKS = 100;  // picked points a spline holds

int menu_answer(int menu) {
  int answer = 0;
  IPICKST[1] = 0;
  draw_menu_f(menu, answer);
  IPICKST[1] = 1;
  return answer;
}

// Picks a point of surface n: false when the pick does not project.
bool pick(int n, float& u, float& v) {
  float pt[3], uv[2];
  const float zero[3] = {0, 0, 0};
  int err = 1;
  const int mode = 0;
  PROJPTONSURF(PICKXY[0], PICKXY[1], n, pt, uv, err, zero, mode);
  if (err != 0) return false;
  u = uv[0], v = uv[1];
  return true;
}

// The spline through the npk picked points as a new curve; npk becomes 0
// on success and on a rejected point. ierr 1 when the curve table is full.
void make_spline(int n, bool closed, int& npk, float* pk, int& ierr) {
  if (closed) {
    for (int c = 0; c < 3; ++c) pk[3 * npk + c] = pk[c];
    ++npk;
  }
  // Coincident neighbours give no chord for the spline: one of each is kept.
  int kept = npk > 0 ? 1 : 0;
  for (int k = 1; k < npk; ++k) {
    const float* a = &pk[3 * (kept - 1)];
    const float* b = &pk[3 * k];
    if (a[0] == b[0] && a[1] == b[1]) continue;
    for (int c = 0; c < 3; ++c) pk[3 * kept + c] = b[c];
    ++kept;
  }
  if (kept < 2) {
    kernel_bell();
    kernel_msg(MSG_TOO_FEW);
    npk = kept;
    return;
  }
  npk = kept;
  int m = 10 * npk <= 100 ? 10 : 100 / npk;
  m = std::max(m, 1);
  auto erase_markers = [&] {
    for (int k = 0; k < npk; ++k) scrv_marker(n, pk[3 * k], pk[3 * k + 1], 0);
  };
  const int total = 1 + (npk - 1) * m;
  if (NSCRVPT + total > MAXSCRVPT) {
    kernel_bell();
    kernel_msg(MSG_POINTS_FULL);
    erase_markers();
    npk = 0;
    return;
  }
  std::vector<float> out(3 * std::size_t(total));
  int nout = 0;
  const int dim = 3;
  CUBSPLPTS(npk, pk, dim, m, nout, out.data());
  LOADCURSURF(n);
  const CurSurf& c = CURSURF;
  const int start = NSCRVPT;
  for (int k = 0; k < total; ++k) {
    float u = out[3 * std::size_t(k)], v = out[3 * std::size_t(k) + 1];
    const bool beyond = u > c.umax + 0.01f || u < c.umin - 0.01f || v > c.vmax + 0.01f || v < c.vmin - 0.01f;
    u = std::clamp(u, c.umin, c.umax), v = std::clamp(v, c.vmin, c.vmax);
    if (beyond || !scrv_inside_trim(n, u, v)) {
      kernel_bell();
      kernel_msg(MSG_OUTSIDE);
      erase_markers();
      npk = 0;
      NSCRVPT = start;
      return;
    }
    ++NSCRVPT;
    SCRVUV[NSCRVPT][0] = u, SCRVUV[NSCRVPT][1] = v;
    SURFPTSUV(n, 1, u, v, -1, SCRVXYZ[NSCRVPT]);
  }
  if (NSCRV + 1 > MAXSCRV) {
    // The points go back with the refused curve, so the store stays whole.
    kernel_bell();
    kernel_msg(MSG_CURVES_FULL);
    NSCRVPT = start;
    ierr = 1;
    return;
  }
  ++NSCRV;
  SCRVREC[NSCRV][0] = n, SCRVREC[NSCRV][1] = NSCRVPT;
  erase_markers();
  scrv_draw_points(n, start + 1, NSCRVPT, false);
  npk = 0;
  redraw_graphics();
}

// Removes the curves added after `keep` from the store, drawn in colour 0.
void drop_curves_after(int keep) {
  while (NSCRV > keep) {
    const int first = SCRVREC[NSCRV - 1][1] + 1;
    scrv_draw_points(SCRVREC[NSCRV][0], first, SCRVREC[NSCRV][1], true);
    --NSCRV;
  }
  NSCRVPT = SCRVREC[NSCRV][1];
}

}  // namespace

bool scrv_inside_trim(int n, float u, float v) {
  if (SURFREC[n][9] < 1) return true;
  const float uv[2][2] = {{0, 0}, {u, v}};
  int flags[2] = {1, 1};
  const CurSurf& c = CURSURF;
  PTSINTRIM(n, uv, 1, flags, c.u0, c.u1, c.v0, c.v1);
  return flags[1] != 0;
}

void scrv_marker(int n, float u, float v, int colour) {
  float q[3];
  SURFPTSUV(n, 1, u, v, -1, q);
  set_marker_colour(colour);
  draw_marker(q);
  set_marker_colour(15);
}

void scrv_draw_points(int n, int first, int last, bool erase, int colour) {
  if (last <= first) return;
  if (erase) {
    GATTR[PARTCAP] = 0;
    SETPARTCOLOR(PARTCAP);
  } else {
    SETPARTCOLOR(colour >= 0 ? colour : SURFREC[n][1]);
  }
  DRAWPOLYLINE(SCRVXYZ, first, last);
  if (erase) GATTR[PARTCAP] = 15;
}

int scrv_polyline_step(int n, float spacing, bool joined, float u, float v) {
  if (joined) {
    const float pu = SCRVUV[NSCRVPT][0], pv = SCRVUV[NSCRVPT][1];
    const float du = u - pu, dv = v - pv;
    const int steps = std::max(1, spacing > 0.0f ? int(std::sqrt(du * du + dv * dv) / spacing) : 1);
    if (NSCRVPT + steps > MAXSCRVPT) {
      kernel_bell();
      kernel_msg(MSG_POINTS_FULL);
      return 2;
    }
    const int prev = NSCRVPT;
    for (int j = 1; j < steps; ++j) {
      const float a = pu + float(j) * du / float(steps), b = pv + float(j) * dv / float(steps);
      if (!scrv_inside_trim(n, a, b)) {
        kernel_bell();
        kernel_msg(MSG_POLY_OUTSIDE);
        scrv_marker(n, u, v, 0);
        NSCRVPT = prev;
        return 1;
      }
      ++NSCRVPT;
      SCRVUV[NSCRVPT][0] = a, SCRVUV[NSCRVPT][1] = b;
      SURFPTSUV(n, 1, a, b, -1, SCRVXYZ[NSCRVPT]);
    }
  }
  if (NSCRVPT + 1 > MAXSCRVPT) {
    kernel_bell();
    kernel_msg(MSG_POINTS_FULL);
    return 2;
  }
  ++NSCRVPT;
  SCRVUV[NSCRVPT][0] = u, SCRVUV[NSCRVPT][1] = v;
  SURFPTSUV(n, 1, u, v, -1, SCRVXYZ[NSCRVPT]);
  return 0;
}

void reset_surf_curves() {
  NSCRV = NSCRVPT = 0;
  MAXSCRV = SCRV_SLOTS;
  MAXSCRVPT = SCRVPT_SLOTS;
  SCRVREC[0][0] = SCRVREC[0][1] = 0;
}

void SPLTANSOLVE(const int& cols, const int& n, double* a) {
  const int dim = cols - 2;
  auto at = [&](int i, int k) -> double& { return a[std::size_t(i) * std::size_t(cols) + std::size_t(k)]; };
  for (int i = 1; i < n; ++i) {
    const double f = at(i - 1, 1) / at(i - 1, 0);
    at(i, 0) -= f * at(i - 1, 1);
    for (int c = 0; c < dim; ++c) at(i, 2 + c) -= f * at(i - 1, 2 + c);
  }
  for (int c = 0; c < dim; ++c) at(n - 1, 2 + c) /= at(n - 1, 0);
  for (int i = n - 2; i >= 0; --i)
    for (int c = 0; c < dim; ++c) at(i, 2 + c) = (at(i, 2 + c) - at(i, 1) * at(i + 1, 2 + c)) / at(i, 0);
}

void CUBSPLPTS(const int& n, const float* p, const int& dim, const int& m, int& nout, float* out) {
  if (n < 1) return;
  const int d = std::clamp(dim, 1, 3);
  auto P = [&](int i, int c) { return double(p[3 * (i - 1) + c]); };
  float* first = out + 3 * nout;
  for (int c = 0; c < d; ++c) first[c] = p[c];
  ++nout;
  if (n < 2) return;
  std::vector<double> h(static_cast<std::size_t>(n));
  for (int i = 1; i < n; ++i) {
    double s = 0;
    for (int c = 0; c < d; ++c) s += (P(i + 1, c) - P(i, c)) * (P(i + 1, c) - P(i, c));
    h[std::size_t(i)] = std::sqrt(s);
  }
  const int cols = d + 2;
  std::vector<double> a(std::size_t(n) * std::size_t(cols), 0.0);
  for (int i = 1; i <= n; ++i) {
    double* row = &a[std::size_t(i - 1) * std::size_t(cols)];
    const double hp = i > 1 ? h[std::size_t(i - 1)] : 0.0, hn = i < n ? h[std::size_t(i)] : 0.0;
    row[0] = (i > 1 ? 2.0 / hp : 0.0) + (i < n ? 2.0 / hn : 0.0);
    row[1] = i < n ? 1.0 / hn : 0.0;
    for (int c = 0; c < d; ++c)
      row[2 + c] = (i > 1 ? 3.0 * (P(i, c) - P(i - 1, c)) / (hp * hp) : 0.0) +
                   (i < n ? 3.0 * (P(i + 1, c) - P(i, c)) / (hn * hn) : 0.0);
  }
  SPLTANSOLVE(cols, n, a.data());
  auto T = [&](int i, int c) { return a[std::size_t(i - 1) * std::size_t(cols) + 2 + std::size_t(c)]; };
  for (int i = 1; i < n; ++i) {
    const double hh = h[std::size_t(i)];
    for (int k = 1; k <= m; ++k) {
      const double t = k * hh / m;
      float* q = out + 3 * nout;
      for (int c = 0; c < d; ++c) {
        const double A = 3.0 * (P(i + 1, c) - P(i, c)) / (hh * hh) - (2.0 * T(i, c) + T(i + 1, c)) / hh;
        const double B = 2.0 * (P(i, c) - P(i + 1, c)) / (hh * hh * hh) + (T(i, c) + T(i + 1, c)) / (hh * hh);
        q[c] = float(k == m ? P(i + 1, c) : P(i, c) + T(i, c) * t + A * t * t + B * t * t * t);
      }
      ++nout;
    }
  }
}

void SPLCRVSTEP(const int& isurf, int& ierr, const int& cmd, int& npk, float* pk) {
  ierr = 0;
  if (cmd == 2) {
    if (npk >= 1) {
      scrv_marker(isurf, pk[3 * (npk - 1)], pk[3 * (npk - 1) + 1], 0);
      --npk;
    } else {
      kernel_bell();
      kernel_msg(MSG_NOTHING_TO_UNDO);
    }
    redraw_graphics();
    return;
  }
  if (cmd == 3 || cmd == 4) {
    if (npk <= 0) return;
    if (npk < 3) {
      kernel_bell();
      kernel_msg(MSG_TOO_FEW);
      return;
    }
    make_spline(isurf, cmd == 3, npk, pk, ierr);
    return;
  }
  float u = 0, v = 0;
  if (!pick(isurf, u, v)) {
    ierr = 1;
    return;
  }
  pk[3 * npk] = u, pk[3 * npk + 1] = v, pk[3 * npk + 2] = 0.0f;
  ++npk;
}

void PICKSPLCRV(const int& isurf, const int& onecrv, int& ierr) {
  const int entry_curves = NSCRV, entry_points = NSCRVPT;
  static float pk[3 * (SPLINE_PICKS + 2)];
  int npk = 0;
  ierr = 0;
  LOADCURSURF(isurf);
  kernel_msg(MSG_PICK_POINTS);
  for (;;) {
    const int answer = menu_answer(onecrv == 1 ? MENU_ONE_CURVE : MENU_CURVES);
    if (answer == 1) {
      float u = 0, v = 0;
      if (npk >= SPLINE_PICKS) {
        kernel_bell();
        kernel_msg(MSG_POINTS_FULL);
        continue;
      }
      if (pick(isurf, u, v)) pk[3 * npk] = u, pk[3 * npk + 1] = v, pk[3 * npk + 2] = 0.0f, ++npk;
    } else if (answer == 2) {
      if (npk >= 1) {
        --npk;
        scrv_marker(isurf, pk[3 * npk], pk[3 * npk + 1], 0);
      } else if (NSCRV > entry_curves) {
        drop_curves_after(NSCRV - 1);
      } else {
        kernel_bell();
        kernel_msg(MSG_NOTHING_TO_UNDO);
      }
      redraw_graphics();
      kernel_msg(MSG_PICK_POINTS);
    } else if (answer == 3 || answer == 4 || answer == -1 || answer == -2) {
      if (npk == 0) {
        if (onecrv == 1) return;
        continue;
      }
      if (npk < 3) {
        kernel_bell();
        kernel_msg(MSG_TOO_FEW);
        continue;
      }
      const int before = NSCRV;
      make_spline(isurf, answer != 4 && onecrv != 1, npk, pk, ierr);
      if (ierr == 1) return;
      if (NSCRV > before && onecrv == 1) return;
      npk = 0;
    } else if (answer == -3) {
      for (int k = 0; k < npk; ++k) scrv_marker(isurf, pk[3 * k], pk[3 * k + 1], 0);
      drop_curves_after(entry_curves);
      NSCRV = entry_curves, NSCRVPT = entry_points;
      redraw_graphics();
      return;
    } else {
      kernel_msg(MSG_PICK_POINTS);
    }
  }
}

void PICKPOLYCRV(const int& isurf, const float& spacing, const int& onecrv, int& ierr) {
  const int entry_curves = NSCRV;
  ierr = 0;
  LOADCURSURF(isurf);
  kernel_msg(MSG_PICK_POLY);
  int start = NSCRVPT;        // the point count before the current curve
  std::vector<int> vertices;  // store index of each vertex of the current curve
  bool armed = true;
  auto cancel = [&] {
    for (int k : vertices) scrv_marker(isurf, SCRVUV[k][0], SCRVUV[k][1], 0);
    scrv_draw_points(isurf, start + 1, NSCRVPT, true);
    NSCRVPT = start;
    NSCRV = entry_curves;
    redraw_graphics();
  };
  for (;;) {
    const int answer = menu_answer(MENU_ONE_CURVE);
    if (answer == 1 && armed) {
      float u = 0, v = 0;
      if (!pick(isurf, u, v)) {
        ierr = 1;
        continue;
      }
      ierr = 0;
      const int step = scrv_polyline_step(isurf, spacing, !vertices.empty(), u, v);
      if (step == 2) {
        cancel();
        return;
      }
      if (step == 1) continue;
      if (!vertices.empty()) scrv_draw_points(isurf, vertices.back(), NSCRVPT, false);
      vertices.push_back(NSCRVPT);
      redraw_graphics();
      continue;
    }
    armed = false;
    if (answer == 2) {
      if (vertices.empty()) {
        kernel_bell();
        kernel_msg(MSG_NO_VERTEX);
      } else {
        const int last = vertices.back();
        scrv_marker(isurf, SCRVUV[last][0], SCRVUV[last][1], 0);
        vertices.pop_back();
        if (!vertices.empty()) scrv_draw_points(isurf, vertices.back(), last, true);
        NSCRVPT = vertices.empty() ? start : vertices.back();
      }
      redraw_graphics();
    } else if (answer == -1 || answer == -2) {
      if (!vertices.empty()) {
        if (NSCRV + 1 > MAXSCRV) {
          kernel_bell();
          kernel_msg(MSG_CURVES_FULL);
          cancel();
          return;
        }
        ++NSCRV;
        SCRVREC[NSCRV][0] = isurf, SCRVREC[NSCRV][1] = NSCRVPT;
        for (int k : vertices) scrv_marker(isurf, SCRVUV[k][0], SCRVUV[k][1], 0);
        scrv_draw_points(isurf, start + 1, NSCRVPT, false);
        if (onecrv == 1) return;
        vertices.clear();
        start = NSCRVPT;
      }
    } else if (answer == -3) {
      cancel();
      return;
    } else {
      kernel_msg(MSG_PICK_POINTS);
      armed = true;
    }
  }
}
