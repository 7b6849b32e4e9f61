#include "geometry/line_spline.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/picks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_surfaces.h"
#include "geometry/line_tools.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/store.h"

SplineWork SPLWORK;

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_FIRST_POINT = 100574;
constexpr int MSG_NEXT_POINT = 100575;
constexpr int MSG_SAME_POINT = 101987;
constexpr int MSG_NOTHING_BACK = 101988;
constexpr int MSG_CLOSE_PROMPT = 102068;
constexpr int MSG_CLOSE_LINE = 104185;
constexpr int MSG_CLOSE_SPLINE = 104186;
constexpr int MSG_SPLINE_SAME_POINT = 101246;
constexpr int MSG_SPLINE_SHORT = 102111;
constexpr int MSG_SPLINE_FULL = 102137;
constexpr int MSG_POINTS_FULL = 101985;
constexpr int MSG_LINES_FULL = 102046;

// The closing rule; `last` keeps the last yes/no answer of the command.
bool close_line(int question, int& last) {
  if (!closed_line_option()) return false;
  kernel_msg(MSG_CLOSE_PROMPT);
  const int answer = kernel_ask_yes_no(question, "");
  if (answer == 1 || answer == 2) last = answer;
  return last == 1;
}

void end_points_command() {
  end_highlight();
  redraw_graphics();
  NLPT = NLINE > 0 ? line_last(NLINE) : 0;
  IHILITE = 0;
  kernel_msg(MSG_READY);
}

// A full point table ends the command.
void points_full() {
  kernel_bell();
  kernel_msg(MSG_POINTS_FULL);
  end_points_command();
}

bool ask_point(float* point, int& code) {
  int node = 0, how = 0, mode = 2;
  code = 0;
  ask_grid_point_f(node, point, code, how, mode);
  return code != -1;
}

}  // namespace

void SPLTRIDIAG(const int& ncol, const int& n) {
  if (ncol < 3 || n < 1 || n > SPLINE_MAX_POINTS) return;
  auto& w = SPLWORK;
  for (int c = 2; c < ncol; ++c) {
    w.dd[1] = w.row[1][1];
    w.rr[1] = w.row[1][c];
    for (int j = 2; j <= n; ++j) {
      const float off = w.row[j - 1][0];
      w.dd[j] = w.row[j][1] - off * off / w.dd[j - 1];
      w.rr[j] = w.row[j][c] - off * w.rr[j - 1] / w.dd[j - 1];
    }
    w.row[n][c] = w.rr[n] / w.dd[n];
    for (int j = n - 1; j >= 1; --j) w.row[j][c] = (w.rr[j] - w.row[j][0] * w.row[j + 1][c]) / w.dd[j];
  }
}

void SPLINEPTS(const int& n, const int& dim, const int& m, float (*points)[3]) {
  auto& w = SPLWORK;
  if (n < 2 || n > SPLINE_MAX_POINTS || dim < 1 || dim > 3) return;
  for (int j = 1; j < n; ++j) {
    float s = 0;
    for (int c = 0; c < dim; ++c) s += (w.p[j + 1][c] - w.p[j][c]) * (w.p[j + 1][c] - w.p[j][c]);
    w.h[j] = std::sqrt(s);
  }
  for (int j = 1; j <= n; ++j) {
    for (int c = 0; c < dim; ++c) {
      float rhs = 0;
      if (j == 1) {
        rhs = 3 * (w.p[2][c] - w.p[1][c]) / (w.h[1] * w.h[1]);
      } else if (j == n) {
        rhs = 3 * (w.p[n][c] - w.p[n - 1][c]) / (w.h[n - 1] * w.h[n - 1]);
      } else {
        rhs = 3 * ((w.p[j][c] - w.p[j - 1][c]) / (w.h[j - 1] * w.h[j - 1]) +
                   (w.p[j + 1][c] - w.p[j][c]) / (w.h[j] * w.h[j]));
      }
      w.row[j][2 + c] = rhs;
    }
    w.row[j][0] = 1 / w.h[j < n ? j : n - 1];
    w.row[j][1] = j == 1 ? 2 / w.h[1] : j == n ? 2 / w.h[n - 1] : 2 / w.h[j - 1] + 2 / w.h[j];
  }
  SPLTRIDIAG(dim + 2, n);
  for (int j = 1; j < n; ++j)
    for (int c = 0; c < dim; ++c) {
      const float h = w.h[j], d0 = w.row[j][2 + c], d1 = w.row[j + 1][2 + c];
      const float dp = w.p[j + 1][c] - w.p[j][c];
      w.coef[j][c][0] = w.p[j][c];
      w.coef[j][c][1] = d0;
      w.coef[j][c][2] = 3 * dp / (h * h) - (2 * d0 + d1) / h;
      w.coef[j][c][3] = -2 * dp / (h * h * h) + (d0 + d1) / (h * h);
    }
  int k = NLPT;
  auto put = [&](const float* q) {
    ++k;
    for (int c = 0; c < 3; ++c) points[k][c] = c < dim ? q[c] : 0.0f;
  };
  put(w.p[1]);
  for (int j = 1; j < n; ++j)
    for (int l = 1; l <= m; ++l) {
      const float t = float(l) * w.h[j] / float(m);
      float q[3] = {};
      for (int c = 0; c < dim; ++c) {
        const float* a = w.coef[j][c];
        q[c] = l == m ? w.p[j + 1][c] : a[0] + t * (a[1] + t * (a[2] + t * a[3]));
      }
      put(q);
    }
  NLPT = k;
}

void CREATELINE(const int& flag) {
  if (!current_part_for_new_geometry()) return;
  const int part = CURPART;
  begin_highlight();
  IHILITE = 1;
  if (NLPT >= LPTCAP) {
    points_full();
    return;
  }
  float point[3] = {0, 0, 0};
  int last_answer = 2;
  for (;;) {  // one line
    const int base = NLPT;
    kernel_msg(MSG_FIRST_POINT);
    for (;;) {
      int code = 0;
      if (!ask_point(point, code)) {
        end_points_command();
        return;
      }
      const int k = NLPT - base;
      if (code == 2) break;
      if (code == -2) {
        if (k == 0) {
          kernel_bell();
          kernel_msg(MSG_NOTHING_BACK);
          kernel_msg(MSG_FIRST_POINT);
          continue;
        }
        set_colour(0);
        if (k > 1) {
          MOVEPEN(LINEXYZ[NLPT - 1][0], LINEXYZ[NLPT - 1][1], LINEXYZ[NLPT - 1][2]);
          line_to(LINEXYZ[NLPT][0], LINEXYZ[NLPT][1], LINEXYZ[NLPT][2]);
        }
        draw_marker(LINEXYZ[NLPT]);
        redraw_graphics();
        --NLPT;
        if (NLPT > base) std::memcpy(point, LINEXYZ[NLPT], sizeof point);
        kernel_msg(NLPT > base ? MSG_NEXT_POINT : MSG_FIRST_POINT);
        continue;
      }
      if (k > 0 && std::memcmp(point, LINEXYZ[NLPT], sizeof point) == 0) {
        kernel_bell();
        kernel_msg(MSG_SAME_POINT);
        kernel_msg(MSG_NEXT_POINT);
        continue;
      }
      append_points(point, 1);
      set_colour(15);
      if (k > 0) {
        MOVEPEN(LINEXYZ[NLPT - 1][0], LINEXYZ[NLPT - 1][1], LINEXYZ[NLPT - 1][2]);
        line_to(point[0], point[1], point[2]);
      } else {
        draw_marker(point);
      }
      redraw_graphics();
      if (NLPT >= LPTCAP) {
        points_full();
        return;
      }
      kernel_msg(MSG_NEXT_POINT);
    }
    if (NLPT - base < 2) {
      end_points_command();
      return;
    }
    if (close_line(MSG_CLOSE_LINE, last_answer)) {
      float first[3];
      std::memcpy(first, LINEXYZ[base + 1], sizeof first);
      if (!append_points(first, 1)) {
        points_full();
        return;
      }
    }
    const int l = enter_new_line(part);
    draw_line_into_part(part, line_first(l), line_last(l));
    end_highlight();
    if (flag == 1) break;
    begin_highlight();
    if (NLINE >= LINECAP) {
      kernel_bell();
      kernel_msg(MSG_LINES_FULL);
      break;
    }
    if (NLPT >= LPTCAP) {
      kernel_bell();
      kernel_msg(MSG_POINTS_FULL);
      break;
    }
  }
  end_points_command();
}

void SPLINELINE(const int& flag) {
  if (!current_part_for_new_geometry()) return;
  const int part = CURPART;
  begin_highlight();
  IHILITE = 1;
  auto& w = SPLWORK;
  float point[3] = {0, 0, 0};
  int last_answer = 2;
  int n = 0;
  for (;;) {
    int code = 0;
    if (!ask_point(point, code)) break;
    if (code == -2) {
      if (n == 0) {
        kernel_bell();
        kernel_msg(MSG_NOTHING_BACK);
      } else {
        set_colour(0);
        draw_marker(w.p[n]);
        redraw_graphics();
        --n;
      }
      continue;
    }
    if (code != 2) {
      const float* q = w.p[n];
      if (n > 0 && std::fabs(point[0] - q[0]) <= 0.001f && std::fabs(point[1] - q[1]) <= 0.001f &&
          std::fabs(point[2] - q[2]) <= 0.001f) {
        kernel_bell();
        kernel_msg(MSG_SPLINE_SAME_POINT);
        continue;
      }
      if (n >= SPLINE_MAX_POINTS) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", SPLINE_MAX_POINTS);
        kernel_bell();
        kernel_msg(MSG_SPLINE_FULL, text);
        continue;
      }
      ++n;
      std::memcpy(w.p[n], point, sizeof point);
      set_colour(15);
      draw_marker(point);
      redraw_graphics();
      continue;
    }
    // Finish.
    if (n == 0) break;
    if (close_line(MSG_CLOSE_SPLINE, last_answer)) {
      if (n >= SPLINE_MAX_POINTS) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", SPLINE_MAX_POINTS);
        kernel_bell();
        kernel_msg(MSG_SPLINE_FULL, text);
      } else {
        ++n;
        std::memcpy(w.p[n], w.p[1], sizeof w.p[1]);
      }
    }
    if (n < 3) {
      kernel_bell();
      kernel_msg(MSG_SPLINE_SHORT);
      continue;
    }
    const int m = 10 * n <= 100 ? 10 : 100 / n;
    if (NLPT + n * m > LPTCAP || NLPT + 1 + (n - 1) * m > LPT_SLOTS) {
      kernel_bell();
      kernel_msg(MSG_POINTS_FULL);
      break;
    }
    const int dim = 3;
    SPLINEPTS(n, dim, m, LINEXYZ);
    const int l = enter_new_line(part);
    draw_line_into_part(part, line_first(l), line_last(l));
    end_highlight();
    if (flag == 1) {
      IHILITE = 0;
      kernel_msg(MSG_READY);
      return;
    }
    begin_highlight();
    redraw_graphics();
    if (NLINE >= LINECAP) {
      kernel_bell();
      kernel_msg(MSG_LINES_FULL);
      break;
    }
    n = 0;
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  kernel_msg(MSG_READY);
}
