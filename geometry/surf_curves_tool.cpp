#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/picks.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "geometry/circle_trim.h"
#include "geometry/line_combine.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "geometry/surf_project.h"
#include "geometry/surface_points.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/kernel_utils.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_PROMPT_LINE = 102869;
constexpr int MSG_PROMPT_SPLINE = 102870;
constexpr int MSG_PROMPT_CENTRE = 102871;
constexpr int MSG_PROMPT_CIRCLE = 102872;
constexpr int MSG_PROMPT_SECOND = 102474;
constexpr int MSG_NO_VERTEX = 102887;
constexpr int MSG_POINTS_FULL = 102864;
constexpr int MSG_CURVES_FULL = 102884;
constexpr int MSG_NO_PROJECTION = 101153;
constexpr int MSG_NO_TANGENT = 102876;
constexpr int MSG_NO_NORMAL = 102877;
constexpr int MSG_ON_AXIS = 101069;
constexpr int MSG_RADIUS = 102880;
constexpr int MSG_BAD_RADIUS = 102881;
constexpr int MSG_RADIUS_POINT = 102882;
constexpr int MSG_NOT_ONE_LOOP = 102886;
constexpr int SPLINE_PICKS = 200;

struct Tool {
  int n = 0;
  int nc0 = 0, np0 = 0, pb = 0;
  int mode = 1;
  std::vector<int> vertices;  // store index of each pending polyline vertex
  float pk[3 * (SPLINE_PICKS + 2)] = {};
  int npk = 0;
  float h = 0.01f;
  // Circle: state 1 waits for the centre, 2 for a point on the circle.
  int circle = 1;
  float s1[3] = {}, uvc[2] = {}, normal[3] = {};

  void marker(const float* p, int colour) {
    set_marker_colour(colour);
    draw_marker(p);
    set_marker_colour(15);
  }
  void draw_points(int first, int last, int colour_slot) {
    scrv_draw_points(n, first, last, colour_slot == 0, colour_slot);
  }
  // Point `at` of the store set to (u, v) and its model point.
  void store_point(int at, float u, float v) {
    SCRVUV[at][0] = u, SCRVUV[at][1] = v;
    SURFPTSUV(n, 1, u, v, -1, SCRVXYZ[at]);
  }
  bool project(const float* target, int mode_, float* pt, float* uv) {
    int err = 1;
    PROJPTONSURF(PICKXY[0], PICKXY[1], n, pt, uv, err, target, mode_);
    LOADCURSURF(n);
    return err == 0;
  }

  // Cancel: the store as on entry.
  void cancel() {
    const int kept = GATTR[1522];
    GATTR[1522] = 0;
    for (int k : vertices) marker(SCRVXYZ[k], 0);
    if (circle == 2) marker(s1, 0);
    draw_points(pb + 1, NSCRVPT, 0);
    GATTR[1522] = kept;
    SETPARTCOLOR(SURFREC[n][1]);
    NSCRV = nc0, NSCRVPT = np0;
    redraw_graphics();
  }

  // Polyline vertex from a pick; false when the tool must stop (cancelled).
  bool add_vertex() {
    float pt[3], uv[2];
    const float zero[3] = {0, 0, 0};
    if (!project(zero, 0, pt, uv)) return true;
    const int step = scrv_polyline_step(n, h, !vertices.empty(), uv[0], uv[1]);
    if (step == 2) {
      cancel();
      return false;
    }
    if (step == 1) return true;
    if (!vertices.empty()) {
      draw_points(vertices.back(), NSCRVPT, GATTR[1545]);
      SETPARTCOLOR(SURFREC[n][1]);
    }
    vertices.push_back(NSCRVPT);
    redraw_graphics();
    return true;
  }
  void undo_vertex() {
    if (vertices.empty()) {
      kernel_bell();
      kernel_msg(MSG_NO_VERTEX);
      return;
    }
    const int last = vertices.back();
    marker(SCRVXYZ[last], 0);
    vertices.pop_back();
    if (!vertices.empty()) draw_points(vertices.back(), last, 0);
    NSCRVPT = vertices.empty() ? pb : vertices.back();
    redraw_graphics();
  }
  void clear_polyline() {
    for (int k : vertices) marker(SCRVXYZ[k], 0);
    draw_points(pb + 1, NSCRVPT, 0);
    NSCRVPT = pb;
    vertices.clear();
    redraw_graphics();
  }
  // The pending polyline as a curve; false when the tool was cancelled.
  bool finish_polyline(bool closed) {
    if (vertices.empty()) return true;
    if (NSCRV + 1 > MAXSCRV) {
      kernel_bell();
      kernel_msg(MSG_CURVES_FULL);
      cancel();
      return false;
    }
    if (closed) {
      if (NSCRVPT + 1 > MAXSCRVPT) {
        kernel_bell();
        kernel_msg(MSG_POINTS_FULL);
        cancel();
        return false;
      }
      ++NSCRVPT;
      std::memcpy(SCRVUV[NSCRVPT], SCRVUV[pb + 1], sizeof SCRVUV[0]);
      std::memcpy(SCRVXYZ[NSCRVPT], SCRVXYZ[pb + 1], sizeof SCRVXYZ[0]);
    }
    ++NSCRV;
    SCRVREC[NSCRV][0] = n, SCRVREC[NSCRV][1] = NSCRVPT;
    for (int k : vertices) marker(SCRVXYZ[k], 0);
    draw_points(pb + 1, NSCRVPT, SURFREC[n][1]);
    pb = NSCRVPT;
    vertices.clear();
    redraw_graphics();
    return true;
  }

  // Circle steps from a picked (mode 0) or typed (mode 1) point.
  void circle_point(int proj_mode, const float* typed) {
    float pt[3], uv[2];
    if (!project(typed, proj_mode, pt, uv)) {
      kernel_bell();
      kernel_msg(MSG_NO_PROJECTION);
      return;
    }
    if (circle == 1) {
      const CurSurf& c = CURSURF;
      uvc[0] = uv[0], uvc[1] = uv[1];
      SURFPTSUV(n, 1, uv[0], uv[1], -1, s1);
      const float step = std::max(std::min(c.umax - c.umin, c.vmax - c.vmin) / 200.0f, 0.01f);
      float a[3], b[3], tu[3], tv[3];
      SURFPTSUV(n, 1, std::min(uv[0] + step, c.umax), uv[1], -1, a);
      SURFPTSUV(n, 1, std::max(uv[0] - step, c.umin), uv[1], -1, b);
      for (int k = 0; k < 3; ++k) tu[k] = a[k] - b[k];
      SURFPTSUV(n, 1, uv[0], std::min(uv[1] + step, c.vmax), -1, a);
      SURFPTSUV(n, 1, uv[0], std::max(uv[1] - step, c.vmin), -1, b);
      for (int k = 0; k < 3; ++k) tv[k] = a[k] - b[k];
      int su = 0, sv = 0, sn = 0;
      float len = 0;
      UNITVEC(tu, su, len);
      UNITVEC(tv, sv, len);
      if (su != 1 || sv != 1) {
        kernel_bell();
        kernel_msg(MSG_NO_TANGENT);
        return;
      }
      CROSSPROD(tu, tv, normal);
      UNITVEC(normal, sn, len);
      if (sn != 1) {
        kernel_bell();
        kernel_msg(MSG_NO_NORMAL);
        return;
      }
      circle = 2;
      return;
    }
    float s2[3], uv2[2] = {uv[0], uv[1]};
    SURFPTSUV(n, 1, uv[0], uv[1], -1, s2);
    float foot[3], d[3];
    float t = 0;
    for (int k = 0; k < 3; ++k) t += normal[k] * (s2[k] - s1[k]);
    for (int k = 0; k < 3; ++k) foot[k] = s1[k] + t * normal[k], d[k] = s2[k] - foot[k];
    int st = 0;
    float radius = 0;
    UNITVEC(d, st, radius);
    if (st != 1 || radius <= 1e-4f) {
      kernel_bell();
      kernel_msg(MSG_ON_AXIS);
      return;
    }
    // The radius, as picked or as typed.
    int action = 10, kind = 0, flag = 0;
    define_trim_lines_dlg(action, kind, flag);
    kernel_msg(MSG_RADIUS);
    marker(s1, 0);
    marker(s2, 0);
    static const char title[] = "RADIUS OF CIRCLE";
    static const char labels[] = "RADIUS: ";
    const int types[1] = {1};
    for (;;) {
      int ints[1] = {0}, result = 3;
      float reals[1] = {radius};
      char texts[32] = {};
      ask_values_f(title, int(sizeof title - 1), labels, 8, 1, ints, reals, texts, 24, types, result);
      if (result == 3) {
        circle = 1;
        return;
      }
      if (result == 2) {
        marker(s1, 15);
        return;
      }
      if (reals[0] <= 0.0f) {
        kernel_bell();
        kernel_msg(MSG_BAD_RADIUS);
        continue;
      }
      if (std::fabs(reals[0] - radius) > 0.01f) {
        float target[3], q[3], quv[2];
        for (int k = 0; k < 3; ++k) target[k] = foot[k] + reals[0] * d[k];
        if (!project(target, 1, q, quv)) {
          kernel_bell();
          kernel_msg(MSG_RADIUS_POINT);
          continue;
        }
        uv2[0] = quv[0], uv2[1] = quv[1];
        SURFPTSUV(n, 1, quv[0], quv[1], -1, s2);
      }
      break;
    }
    cylinder_cut(s2, uv2);
  }

  void cylinder_cut(const float* s2, const float* uv2) {
    LOADCURSURF(n);
    const float ring[6] = {s1[0], s1[1], s1[2], s2[0], s2[1], s2[2]};
    float upper = 0, lower = 0, ulo = 0, uhi = 0, vlo = 0, vhi = 0, radius = 0;
    CIRCLEWINDOW(n, ring, uvc, uv2, normal, upper, lower, ulo, uhi, vlo, vhi, radius);
    const float axis[6] = {s1[0], s1[1], s1[2], s1[0] + 50 * normal[0], s1[1] + 50 * normal[1],
                           s1[2] + 50 * normal[2]};
    float profile[3][3] = {};
    for (int k = 0; k < 3; ++k) profile[1][k] = s2[k] + lower * normal[k], profile[2][k] = s2[k] + upper * normal[k];
    int z = 0;
    const int i1 = 1, i2 = 2, draw = 0;
    FULLREVSURF(axis, profile, i1, i2, z, draw);
    if (z < 1) return;
    static int ends[SCRV_SLOTS + 1];
    static float uv1[SCRVPT_SLOTS + 1][2], uvz[SCRVPT_SLOTS + 1][2];
    const int nc = NSCRV, np = NSCRVPT;
    for (int k = 0; k <= nc; ++k) ends[k] = SCRVREC[k][1];
    int nc1 = nc, np1 = np, room = 1;
    const int window = 1;
    SURFXSURF(n, z, SCRVXYZ, ends, uv1, uvz, nc1, np1, MAXSCRV, MAXSCRVPT, room, window, ulo, uhi, vlo, vhi);
    LOADCURSURF(n);
    SURFREC[z][1] = 0;  // the temporary cylinder is deleted
    if (room != 1) {
      kernel_bell();
      kernel_msg(room == 0 ? MSG_POINTS_FULL : MSG_CURVES_FULL);
      return;
    }
    for (int j = np + 1; j <= np1; ++j) store_point(j, uv1[j - np][0], uv1[j - np][1]);
    const bool one = nc1 == nc + 1;
    const bool closes = one && std::hypot(SCRVXYZ[np + 1][0] - SCRVXYZ[np1][0], SCRVXYZ[np + 1][1] - SCRVXYZ[np1][1],
                                          SCRVXYZ[np + 1][2] - SCRVXYZ[np1][2]) <= 0.1f;
    if (!closes) {
      kernel_bell();
      kernel_msg(MSG_NOT_ONE_LOOP);
      draw_points(np + 1, np1, 0);
    } else {
      int last = np1;
      const float gap = std::hypot(SCRVXYZ[np + 1][0] - SCRVXYZ[np1][0], SCRVXYZ[np + 1][1] - SCRVXYZ[np1][1],
                                   SCRVXYZ[np + 1][2] - SCRVXYZ[np1][2]);
      if (gap > 0.01f && last + 1 <= MAXSCRVPT) ++last;
      std::memcpy(SCRVUV[last], SCRVUV[np + 1], sizeof SCRVUV[0]);
      std::memcpy(SCRVXYZ[last], SCRVXYZ[np + 1], sizeof SCRVXYZ[0]);
      NSCRVPT = last;
      ++NSCRV;
      SCRVREC[NSCRV][0] = n, SCRVREC[NSCRV][1] = NSCRVPT;
      draw_points(np + 1, NSCRVPT, SURFREC[n][1]);
      pb = NSCRVPT;
    }
    marker(s1, 0);
    marker(s2, 0);
    circle = 1;
    redraw_graphics();
  }

  // Done: the new curves thinned.
  void done() {
    if (!(NSCRV > nc0 && NSCRVPT > pb)) return;
    static int le[SCRV_SLOTS + 1];
    static float other[SCRVPT_SLOTS + 1][2];
    for (int k = 0; k <= NSCRV; ++k) le[k] = SCRVREC[k][1];
    draw_points(SCRVREC[nc0][1] + 1, NSCRVPT, 0);
    const int first = nc0 + 1;
    THINLINES(SCRVXYZ, le, NSCRV, first, SCRVUV, other);
    for (int k = first; k <= NSCRV; ++k) SCRVREC[k][1] = le[k];
    NSCRVPT = le[NSCRV];
    draw_points(SCRVREC[nc0][1] + 1, NSCRVPT, SURFREC[n][1]);
    redraw_graphics();
  }
};

}  // namespace

void SCRVTOOL(const int& isurf, int& ierr, int& isurf2) {
  ierr = 0, isurf2 = 0;
  if (isurf < 1 || isurf > NSURF) return;
  static Tool t;
  t = Tool{};
  t.n = isurf;
  t.nc0 = NSCRV, t.np0 = t.pb = NSCRVPT;
  LOADCURSURF(isurf);
  const CurSurf& c = CURSURF;
  {
    const int cu = std::clamp(4 * c.n, 15, 199), cv = std::clamp(4 * c.m, 15, 199);
    const float du = (c.umax - c.umin) / float(cu), dv = (c.vmax - c.vmin) / float(cv);
    const float sum = du * du + dv * dv;
    t.h = std::max(sum <= 1e-6f ? sum : std::sqrt(sum), 0.01f);
  }
  for (int k = 1; k <= NSCRV; ++k)
    if (SCRVREC[k][0] == isurf) t.draw_points(SCRVREC[k - 1][1] + 1, SCRVREC[k][1], SURFREC[isurf][1]);
  redraw_graphics();
  for (;;) {
    const int prompts[4] = {MSG_PROMPT_LINE, MSG_PROMPT_SPLINE,
                            t.circle == 1 ? MSG_PROMPT_CENTRE : MSG_PROMPT_CIRCLE, MSG_PROMPT_SECOND};
    kernel_msg(prompts[std::clamp(t.mode, 1, 4) - 1]);
    int action = 0, kind = t.mode, flag = 0;
    define_trim_lines_dlg(action, kind, flag);
    if (kind >= 1 && kind <= 4) t.mode = kind;
    if (action == -2) {
      t.cancel();
      ierr = 1;
      return;
    }
    if (action == -1) {
      if (!t.finish_polyline(false)) {
        ierr = 1;
        return;
      }
      t.done();
      return;
    }
    // Another kind's action stores a pending polyline first.
    const bool other = (t.mode == 2 && action >= 1 && action <= 4) || (t.mode == 3 && action == 1) ||
                       (t.mode == 4 && (action == 1 || action == 5)) || action == 7;
    if (other && !t.finish_polyline(false)) {
      ierr = 1;
      return;
    }
    if (action == 7) {
      float p[3] = {0, 0, 0};
      int node = 0, code = 0, how = 0, mode = 4;
      do {
        code = 0;
        ask_grid_point_f(node, p, code, how, mode);
      } while (code == -2);
      if (code == 1 || code == 2 || code == 10) t.circle_point(1, p);
      continue;
    }
    switch (t.mode) {
      case 1:
        if (action == 1 && !t.add_vertex()) {
          ierr = 1;
          return;
        } else if (action == 2) {
          t.undo_vertex();
        } else if ((action == 3 || action == 4) && !t.finish_polyline(action == 3)) {
          ierr = 1;
          return;
        } else if (action == 5) {
          t.clear_polyline();
        } else if (action < 1 || action > 5) {
          return;
        }
        break;
      case 2:
        if (action >= 1 && action <= 4) {
          if (action == 1 && t.npk >= SPLINE_PICKS) {
            kernel_bell();
            kernel_msg(MSG_POINTS_FULL);
            break;
          }
          int err = 0;
          SPLCRVSTEP(isurf, err, action, t.npk, t.pk);
          if (err == 1 && action != 1) {
            t.cancel();
            ierr = 1;
            return;
          }
        } else if (action == 5) {
          for (int k = 0; k < t.npk; ++k) scrv_marker(t.n, t.pk[3 * k], t.pk[3 * k + 1], 0);
          t.npk = 0;
        } else {
          return;
        }
        break;
      case 3:
        if (action == 1) {
          const float zero[3] = {0, 0, 0};
          t.circle_point(0, zero);
        } else if (action == 5) {
          if (t.circle == 2) t.marker(t.s1, 0);
          t.circle = 1;
        } else {
          return;
        }
        break;
      default:
        if (action == 1 || action == 5) {
          int second = 0, err = 0;
          SSCRVPICK(isurf, second, err);
          if (err != 1) isurf2 = second;
          LOADCURSURF(isurf);
          t.pb = NSCRVPT;
        } else {
          return;
        }
    }
  }
}
