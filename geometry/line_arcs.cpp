#include "geometry/line_arcs.h"

#include <cmath>
#include <cstring>

#include "base/picks.h"
#include "edit/axis_frames.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_tools.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "model/kernel_utils.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

constexpr float PI = 3.14159274f;
constexpr int MSG_ARC_PROMPT = 100538;
constexpr int MSG_BAD_RADIUS = 101385;
constexpr int MSG_SAME_ANGLES = 100525;
constexpr int MSG_FIRST_POINT = 100555;
constexpr int MSG_SECOND_POINT = 100559;
constexpr int MSG_THIRD_POINT = 100562;
constexpr int MSG_NOTHING_TO_TAKE_BACK = 101153;
constexpr int MSG_SAME_POINT = 102047;
constexpr int MSG_NO_PLANE = 102048;

void identity_matrix44(double* M) {
  for (int i = 0; i < 16; ++i) M[i] = i % 5 == 0 ? 1.0 : 0.0;
}

// q = (p, 1) x M, M column by column.
void apply_matrix44(const double* M, const float* p, float* q) {
  double r[3];
  for (int c = 0; c < 3; ++c)
    r[c] = p[0] * M[c * 4] + p[1] * M[c * 4 + 1] + p[2] * M[c * 4 + 2] + M[c * 4 + 3];
  for (int c = 0; c < 3; ++c) q[c] = float(r[c]);
}

bool within(const float* a, const float* b, float tol) {
  return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol && std::fabs(a[2] - b[2]) <= tol;
}

void end_arc_command() {
  end_highlight();
  IHILITE = 0;
  redraw_graphics();
}

// The four values of the arc dialog; result 1 OK, 2 back, 3 cancel.
int ask_arc_values(float* v) {
  static const char title[] = "ARC PARAMETER";
  static const char labels[] = "RAD:    TH1:    TH2:    INC:    ";
  const int types[4] = {1, 1, 1, 1};
  int ints[4] = {};
  char texts[96] = {};
  int result = 3;
  ask_values_f(title, int(sizeof title - 1), labels, 8, 4, ints, v, texts, 24, types, result);
  return result;
}

}  // namespace

void ARCPOINTS(const float* origin, const float* axes, float* arc, const int& drawflag) {
  const int part = CURPART;
  if (!(arc[3] > 0.0f)) arc[3] = 5.0f;
  const float delta = arc[2] - arc[1];
  const float inc = arc[3] * PI / 180.0f;
  int n = int(std::fabs(delta) / inc);
  if (n <= 2) n = 6;
  if (std::fabs(delta) / std::fabs(inc * float(n)) > 1.01f) ++n;
  if (!line_room(1, n + 1, false)) return;
  const float r = arc[0];
  for (int i = 0; i <= n; ++i) {
    const float a = arc[1] + float(i) * (delta / float(n));
    const float c = r * std::cos(a), s = r * std::sin(a);
    float* q = LINEXYZ[NLPT + 1 + i];
    for (int k = 0; k < 3; ++k) q[k] = origin[k] + c * axes[k] + s * axes[3 + k];
  }
  NLPT += n + 1;
  enter_new_line(part);
  if (drawflag == 1) {
    SETPARTCOLOR(part);
    DRAWPOLYLINE(LINEXYZ + 1, NLPT - n, NLPT);
    redraw_graphics();
  }
}

void ARCBYRADIUS() {
  if (!line_current_part()) return;
  begin_highlight();
  IHILITE = 1;
  for (;;) {
    int result = 0;
    GETLCS(LCSPTS, LCSFRM, nullptr, nullptr, nullptr, nullptr, nullptr, result);
    if (result == 2 || result == -1) break;
    float v[4] = {0.0f, 0.0f, 360.0f, 5.0f};
    kernel_msg(MSG_ARC_PROMPT);
    bool back = false, done = false;
    for (;;) {
      const int answer = ask_arc_values(v);
      if (answer == 3) {
        done = true;
        break;
      }
      if (answer == 2) {
        reset_highlight();
        redraw_graphics();
        back = true;
        break;
      }
      if (!(v[0] > 0.0f)) {
        kernel_bell();
        kernel_msg(MSG_BAD_RADIUS);
        v[2] = 360.0f, v[3] = 5.0f;
        continue;
      }
      if (v[1] == v[2]) {
        kernel_bell();
        kernel_msg(MSG_SAME_ANGLES);
        kernel_msg(MSG_ARC_PROMPT);
        v[0] = 0.0f, v[1] = 0.0f, v[2] = 360.0f, v[3] = 5.0f;
        continue;
      }
      float arc[4] = {v[0], v[1] * PI / 180.0f, v[2] * PI / 180.0f, v[3]};
      close_highlight();
      RESETGATTR();
      open_struct(1000 + CURPART);
      const int draw = 1;
      ARCPOINTS(LCSPTS, LCSFRM, arc, draw);
      close_struct();
      done = true;
      break;
    }
    if (done || !back) break;
  }
  end_arc_command();
}

void arc_through_points(const float* points, int& status) {
  const float* P1 = points;
  const float* P2 = points + 3;
  const float* P3 = points + 6;
  float frame[9];
  int fs = 0;
  FRAME3PT(P1, P2, P3, frame, fs);
  if (fs <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_PLANE);
    status = 0;
    return;
  }
  double to[16], from[16];
  identity_matrix44(to);
  identity_matrix44(from);
  MATTOZAXIS(frame + 6, P1, to);
  MATFROMZAXIS(frame + 6, P1, from);
  float Q[3][3];
  for (int i = 0; i < 3; ++i) apply_matrix44(to, points + 3 * i, Q[i]);
  const double a = Q[1][0], b = Q[0][0], c = Q[1][1], d = Q[0][1], e = Q[2][1], f = Q[2][0];
  const double J = (b * b - a * a + d * d - c * c) / 2, K = (b * b - f * f + d * d - e * e) / 2;
  const double D = (f - b) * (c - d) - (a - b) * (e - d);
  status = -1;
  if (std::fabs(D) <= 1e-8) return;
  const float M[3] = {float(((e - d) * J - (c - d) * K) / D), float(((a - b) * K - (f - b) * J) / D), 0.0f};
  float af[9];
  int as = 0;
  FRAME3PT(M, Q[0], Q[1], af, as);
  int second = 1;
  if (as <= 0 || std::fabs(af[8]) < 0.999f) {
    FRAME3PT(M, Q[0], Q[2], af, as);
    second = 2;
    if (as <= 0 || std::fabs(af[8]) < 0.999f) return;
  }
  std::memcpy(LCSFRM, af, sizeof af);
  for (int k = 0; k < 3; ++k) {
    LCSPTS[k] = M[k];
    LCSPTS[3 + k] = Q[0][k];
    LCSPTS[6 + k] = Q[second][k];
  }
  // Unit vectors from the centre, expressed in the arc frame's plane.
  float u[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) u[i][k] = Q[i][k] - M[k];
  }
  const float radius = std::sqrt(DOTPROD(u[0], u[0]));
  for (auto& v : u) {
    int st = 0;
    float len = 0;
    UNITVEC(v, st, len);
  }
  auto clamp = [](float x) { return x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x; };
  const float a13 = std::acos(clamp(DOTPROD(u[0], u[2])));
  const float a12 = std::acos(clamp(DOTPROD(u[0], u[1])));
  float c12[3], c13[3];
  CROSSPROD(u[0], u[1], c12);
  CROSSPROD(u[0], u[2], c13);
  float sweep = a13;
  if (DOTPROD(c12, c13) < 0.0f)
    sweep = 2.0f * PI - a13;
  else if (a12 > a13)
    sweep = a13 - 2.0f * PI;
  float arc[4] = {radius, 0.0f, sweep, 10.0f};
  end_highlight();
  IHILITE = 0;
  const int before = NLINE;
  open_struct(1000 + CURPART);
  const int nodraw = -1;
  ARCPOINTS(M, LCSFRM, arc, nodraw);
  if (NLINE == before) {
    close_struct();
    status = -2;
    return;
  }
  const int f0 = line_first(NLINE), l0 = line_last(NLINE);
  for (int i = f0; i <= l0; ++i) apply_matrix44(from, LINEXYZ[i], LINEXYZ[i]);
  for (int i = 0; i < 3; ++i) apply_matrix44(from, LCSPTS + 3 * i, LCSPTS + 3 * i);
  SETPARTCOLOR(CURPART);
  DRAWPOLYLINE(LINEXYZ + 1, f0, l0);
  close_struct();
  redraw_graphics();
  status = 1;
}

void ARC3PT() {
  if (!line_current_part()) return;
  float picked[9] = {};
  float point[3] = {0, 0, 0};
  for (;;) {  // one arc
    begin_highlight();
    IHILITE = 1;
    int k = 1;
    kernel_msg(MSG_FIRST_POINT);
    bool end = false;
    while (k <= 3) {
      int node = 0, code = 0, how = 0, mode = 2;
      ask_grid_point_f(node, point, code, how, mode);
      if (code == -1 || (code == 2 && k < 3)) {
        end = true;
        break;
      }
      if (code == -2) {
        if (k > 1) {
          --k;
          set_colour(0);
          draw_marker(picked + 3 * (k - 1));
          redraw_graphics();
        } else {
          kernel_bell();
          kernel_msg(MSG_NOTHING_TO_TAKE_BACK);
        }
        kernel_msg(k == 1 ? MSG_FIRST_POINT : k == 2 ? MSG_SECOND_POINT : MSG_THIRD_POINT);
        continue;
      }
      if ((k >= 2 && within(point, picked + 3 * (k - 2), 0.001f)) ||
          (k == 3 && within(point, picked, 0.001f))) {
        kernel_bell();
        kernel_msg(MSG_SAME_POINT);
        continue;
      }
      std::memcpy(picked + 3 * (k - 1), point, sizeof point);
      set_colour(15);
      draw_marker(point);
      redraw_graphics();
      ++k;
      if (k <= 3) kernel_msg(k == 2 ? MSG_SECOND_POINT : MSG_THIRD_POINT);
    }
    if (end) break;
    std::memcpy(LCSPTS, picked, sizeof picked);
    int status = 0;
    arc_through_points(picked, status);
    if (status == 0) {
      end_highlight();
      continue;  // picking starts again at the first point
    }
    if (status == -1) break;  // a degenerate circle ends quietly
    // made, or the tables were full: the next arc
  }
  end_arc_command();
}
