#include "geometry/line_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/picks.h"
#include "base/view.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_tools.h"
#include "geometry/surface_show.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/text_fonts.h"
#include "graphics/view_commands.h"
#include "graphics/view_state.h"
#include "model/part_line_selection.h"
#include "model/kernel_utils.h"
#include "model/picking.h"
#include "model/screen_polygons.h"

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_LINES_FULL = 102046;
constexpr int MSG_POINTS_FULL = 101985;
// Extension.
constexpr int MSG_PICK_END = 102069;
constexpr int MSG_LENGTH_PROMPT = 102070;
constexpr int MSG_TOO_SHORT = 102071;
constexpr int MSG_ZERO_END_SEGMENT = 102072;
// Split.
constexpr int MSG_PICK_LINE_TO_SPLIT = 100691;
constexpr int MSG_PICK_SPLIT = 100692;
constexpr int MSG_BAD_POINT = 101155;
constexpr int MSG_NOT_ON_LINE = 101243;
constexpr int MSG_SPLIT_AT_END = 102067;
// Section.
constexpr int MSG_SECTION_TABLE_FULL = 102074;
constexpr int MSG_DISTANCE_PROMPT = 100535;
constexpr int MSG_SELECT_LINES = 100527;
constexpr int MSG_NO_CROSSING = 100529;
constexpr int MSG_NO_POINT_TO_REMOVE = 101678;
// Direction, display, length.
constexpr int MSG_NOTHING_REVERSED = 102079;
constexpr int MSG_PICK_LINE = 103595;
constexpr int MSG_LINE_PROMPT = 102089;
constexpr int MSG_NO_LINE = 102091;
constexpr int MSG_LINE_CUT = 102092;
constexpr int MSG_LINE_REPORT = 102093;
constexpr int MSG_NUMBER_PROMPT = 102094;
constexpr int MSG_NUMBER_ZERO = 102095;
constexpr int MSG_NUMBER_ABOVE = 102097;
constexpr int MSG_LINE_DELETED = 102104;
constexpr int MSG_LENGTH_REPORT = 103002;

void screen(const float* p, float& x, float& y) {
  x = DOTPROD(VIEWAXES[0], p);
  y = DOTPROD(VIEWAXES[1], p);
}

// A numbered choice menu that waits for picks: PICKXY cleared, words 2 and 3
// of the pick state 0 while it is shown.
int pick_menu(int menu, int preset) {
  PICKXY[0] = PICKXY[1] = 0.0f;
  int answer = preset;
  IPICKST[1] = IPICKST[2] = 0;
  draw_menu_f(menu, answer);
  IPICKST[1] = IPICKST[2] = 1;
  return answer;
}

// After a menu: when no position was picked, menu 39 waits for one.
// 1 picked, 0 back to the prompt, -1 the command ends.
int wait_for_pick() {
  if (PICKXY[0] != 0.0f || PICKXY[1] != 0.0f) return 1;
  int answer = 1;
  IPICKST[1] = IPICKST[2] = 0;
  draw_menu_f(39, answer);
  IPICKST[1] = IPICKST[2] = 1;
  if (answer == -1) return -1;
  if (answer < -1) return 0;
  return 1;
}

int picked_line() {
  int line = 0;
  PICKLINE(line, LINEPK, LINEXYZ, PICKXY[0], PICKXY[1]);
  return line;
}

void draw_in_part_colour(int l) {
  SETPARTCOLOR(line_part_of(l));
  DRAWPOLYLINE(LINEXYZ + 1, line_first(l), line_last(l));
}

}  // namespace

// ---------------------------------------------------------------------------
// Extension.

void EXTENDLINE(const int* linepk, float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                const int (*elemrec)[ELEMREC_WORDS]) {
  begin_highlight();
  IHILITE = 1;
  set_cross_cursor();
  std::vector<int> list;
  for (bool running = true; running;) {
    list.assign(std::size_t(NLINE > 0 ? NLINE : 1) + 1, 0);
    int count = 0;
    IDRAW = 2;
    SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, count, list.data());
    IDRAW = -1;
    IHILITE = 1;
    set_cross_cursor();
    redraw_graphics();
    if (count <= 0 || list[0] < 1 || list[0] > NLINE) break;
    const int L = list[0], f = line_first(L), l = line_last(L);
    set_colour(15);
    draw_marker(linexyz[f]);
    draw_marker(linexyz[l]);
    redraw_graphics();
    bool reselect = false;
    while (!reselect && running) {  // end choice
      kernel_msg(MSG_PICK_END);
      const int answer = pick_menu(39, 1);
      if (answer == -1 || answer == -3) {
        running = false;
        break;
      }
      if (answer == 1 && PICKXY[0] == 0.0f && PICKXY[1] == 0.0f) {
        int cx = 0, cy = 0;
        get_view_cursor_pos(cx, cy);
        float px = float(cx), py = float(cy);
        pixel_to_view(px, py, PICKXY[0], PICKXY[1]);
      }
      int E = l;
      float best = 100000.0f;
      for (int p : {f, l}) {
        float sx = 0, sy = 0;
        screen(linexyz[p], sx, sy);
        const float dx = std::fabs(sx - PICKXY[0]), dy = std::fabs(sy - PICKXY[1]);
        if (dx > best || dy > best) continue;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d <= best) best = d, E = p;
      }
      set_colour(0);
      draw_marker(linexyz[E == f ? l : f]);
      redraw_graphics();
      for (;;) {  // length
        kernel_msg(MSG_LENGTH_PROMPT);
        float length = 0.0f;
        const int result = ask_one_float("EXTENDED LENGTH", "LENGTH:", length);
        if (result == 3) {
          running = false;
          break;
        }
        if (result == 2) break;  // the end again
        const int nb = E == f ? f + 1 : l - 1;
        float d[3] = {0, 0, 0};
        if (f != l)
          for (int c = 0; c < 3; ++c) d[c] = linexyz[E][c] - linexyz[nb][c];
        const float dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (dl == 0.0f) {
          kernel_bell();
          kernel_msg(MSG_ZERO_END_SEGMENT);
          reselect = true;
          break;
        }
        if (!(length >= 0.0f || std::fabs(length) < dl)) {
          kernel_bell();
          kernel_msg(MSG_TOO_SHORT);
          continue;
        }
        set_colour(0);
        draw_marker(linexyz[f]);
        draw_marker(linexyz[l]);
        close_highlight();
        for (int c = 0; c < 3; ++c) linexyz[E][c] += length * d[c] / dl;
        const int part = line_part_of(L), mode = 2;
        DRAWPART(part, mode);
        open_highlight();
        redraw_graphics();
        reselect = true;
        break;
      }
    }
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  set_default_cursor();
}

// ---------------------------------------------------------------------------
// Split.

void NEARSCRPT(const float (*points)[3], const int& first, const int& last, int& idx, const float& sx,
               const float& sy) {
  idx = 0;
  float best = 100000.0f;
  for (int i = first; i <= last; ++i) {
    float u = 0, v = 0;
    screen(points[i], u, v);
    const float dx = std::fabs(u - sx);
    if (dx > best) continue;
    const float dy = std::fabs(v - sy);
    if (dy > best) continue;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > best) continue;
    best = d;
    idx = i;
  }
  if (idx <= first || idx >= last) {
    idx = 0;
    return;
  }
  draw_marker(points[idx]);
}

void SPLITLINEAT(int* linepk, float (*linexyz)[3], int* lineid, const int& L, const int& k, const float& ax,
                 const float& ay, const float& bx, const float& by, const float& px, const float& py) {
  const float ab2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  const float fa2 = (px - ax) * (px - ax) + (py - ay) * (py - ay);
  const float m = ab2 > 0.0f ? std::sqrt(fa2 / ab2) : 0.0f;
  const int kind = std::fabs(px - bx) + std::fabs(py - by) < 0.01f   ? 2
                   : std::fabs(px - ax) + std::fabs(py - ay) < 0.01f ? 1
                                                                     : 0;
  float X[3];
  for (int c = 0; c < 3; ++c) X[c] = linexyz[k - 1][c] + m * (linexyz[k][c] - linexyz[k - 1][c]);
  const int cut = kind == 2 ? k : k - 1;
  const int f0 = L <= 1 ? 0 : linepk[L - 1] / 1000;
  const int l = linepk[L] / 1000;
  const int part = linepk[L] % 1000;
  if ((kind == 1 && cut - f0 == 1) || (kind == 2 && cut == l)) {
    kernel_bell();
    kernel_msg(MSG_SPLIT_AT_END);
    reset_highlight();
    redraw_graphics();
    return;
  }
  auto piece = [&](int first_copy, int last_copy, bool x_first, bool x_last) {
    std::vector<float> pts;
    if (x_first) pts.insert(pts.end(), X, X + 3);
    for (int i = first_copy; i <= last_copy; ++i) pts.insert(pts.end(), linexyz[i], linexyz[i] + 3);
    if (x_last) pts.insert(pts.end(), X, X + 3);
    append_points(pts.data(), int(pts.size() / 3));
    ++NLINE;
    lineid[NLINE] = ++MAXLID;
    linepk[NLINE] = NLPT * 1000 + part;
    const int a = NLPT - int(pts.size() / 3) + 1;
    set_colour(0);
    DRAWLNDIR(linexyz, a, NLPT);
    SETPARTCOLOR(part);
    DRAWPOLYLINE(linexyz + 1, a, NLPT);
  };
  piece(f0 + 1, cut, false, kind == 0);
  const int second_first = NLPT + 1;
  if (kind == 0)
    piece(cut + 1, l, true, false);
  else
    piece(cut, l, false, false);
  set_colour(15);
  draw_marker(linexyz[second_first]);
  linepk[L] = l * 1000;
  redraw_graphics();
}

void SPLITLINES() {
  float current[3] = {0, 0, 0};
  begin_highlight();
  IHILITE = 1;
  auto finish = [] {
    end_highlight();
    redraw_graphics();
    IHILITE = 0;
  };
  if (CURPART < 1 || CURPART > NPART) {
    kernel_bell();
    kernel_msg(MSG_NO_CURRENT_PART);
    finish();
    return;
  }
  std::vector<int> list;
  for (;;) {
    if (NLINE + 2 > LINECAP || NLINE + 2 > LINE_SLOTS) {
      kernel_bell();
      kernel_msg(MSG_LINES_FULL);
      break;
    }
    kernel_msg(MSG_PICK_LINE_TO_SPLIT);
    list.assign(std::size_t(NLINE > 0 ? NLINE : 1) + 1, 0);
    int count = 0;
    IDRAW = 2;
    SELLINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data());
    IDRAW = -1;
    redraw_graphics();
    IHILITE = 1;
    if (count <= 0 || list[0] <= 0 || list[0] > NLINE) break;
    const int L = list[0], f = line_first(L), l = line_last(L);
    set_colour(15);
    DRAWLNDIR(LINEXYZ, f, l);
    redraw_graphics();
    if (NLPT + (l - f + 1) + 2 >= LPTCAP || NLPT + (l - f + 1) + 2 > LPT_SLOTS) {
      kernel_bell();
      kernel_msg(MSG_POINTS_FULL);
      break;
    }
    bool stop = false;
    int code = 0;
    for (;;) {  // the split position
      set_pick_nodes_f(1);
      kernel_msg(MSG_PICK_SPLIT);
      int node = L, how = 0, mode = 3;
      code = 0;
      IDRAW = 10;
      ask_grid_point_f(node, current, code, how, mode);
      IDRAW = -1;
      if (code == -1) {
        stop = true;
        break;
      }
      if (code == -2) {
        kernel_bell();
        kernel_msg(MSG_BAD_POINT);
        continue;
      }
      float sx = 0, sy = 0;
      screen(current, sx, sy);
      if (how != 3) {
        int idx = 0;
        NEARSCRPT(LINEXYZ, f, l, idx, sx, sy);
        redraw_graphics();
        if (idx > 0) {
          float ax = 0, ay = 0, bx = 0, by = 0;
          screen(LINEXYZ[idx - 1], ax, ay);
          screen(LINEXYZ[idx], bx, by);
          SPLITLINEAT(LINEPK, LINEXYZ, LINEID, L, idx, ax, ay, bx, by, bx, by);
          break;
        }
      }
      int kbest = 0;
      float best = 1000000.0f, fx = 0, fy = 0;
      for (int j = f + 1; j <= l; ++j) {
        float ax = 0, ay = 0, bx = 0, by = 0;
        screen(LINEXYZ[j - 1], ax, ay);
        screen(LINEXYZ[j], bx, by);
        const float dx = bx - ax, dy = by - ay, d2 = dx * dx + dy * dy;
        if (d2 == 0.0f) continue;
        const float t = ((sx - ax) * dx + (sy - ay) * dy) / d2;
        const float Fx = ax + t * dx, Fy = ay + t * dy;
        if ((Fx - ax) * (Fx - bx) + (Fy - ay) * (Fy - by) > 0.0f) continue;
        const float score = (sx - Fx) * (sx - Fx) + (sy - Fy) * (sy - Fy);
        if (score < best) best = score, kbest = j, fx = Fx, fy = Fy;
      }
      if (kbest == 0) {
        kernel_bell();
        kernel_msg(MSG_NOT_ON_LINE);
        set_pick_nodes_f(1);
        continue;
      }
      float ax = 0, ay = 0, bx = 0, by = 0;
      screen(LINEXYZ[kbest - 1], ax, ay);
      screen(LINEXYZ[kbest], bx, by);
      SPLITLINEAT(LINEPK, LINEXYZ, LINEID, L, kbest, ax, ay, bx, by, fx, fy);
      break;
    }
    if (stop) break;
    if (code != 2) {
      int node = 0, how = 0, mode = 3, c = 0;
      IDRAW = -2;
      ask_grid_point_f(node, current, c, how, mode);
      IDRAW = -1;
    }
  }
  finish();
}

// ---------------------------------------------------------------------------
// Section through lines.

void PLANEXPOLY(const float (*points)[3], const int& n, const float* O, const float* N, int& status, float* X) {
  status = -1;
  if (n < 1) return;
  auto side = [&](const float* p) {
    const float d[3] = {p[0] - O[0], p[1] - O[1], p[2] - O[2]};
    return DOTPROD(N, d);
  };
  float sp = side(points[1]);
  for (int i = 2; i <= n; ++i) {
    const float s = side(points[i]);
    if (s == sp) continue;
    if (s * sp > 0.0f) {
      sp = s;
      continue;
    }
    const float t = sp / (sp - s);
    for (int c = 0; c < 3; ++c) X[c] = points[i - 1][c] + t * (points[i][c] - points[i - 1][c]);
    status = 1;
    return;
  }
}

void SECTTHRULINES() {
  if (!line_current_part()) return;
  begin_highlight();
  IHILITE = 1;
  if (NLINE + 1 > LINECAP || NLINE + 1 > LINE_SLOTS) {
    kernel_bell();
    kernel_msg(MSG_SECTION_TABLE_FULL);
    end_highlight();
    IHILITE = 0;
    return;
  }
  std::vector<int> from;  // the line of each point taken
  for (;;) {  // local system
    int result = 0;
    GETLCS(LCSPTS, LCSFRM, nullptr, nullptr, nullptr, nullptr, nullptr, result);
    if (result == -1 || result == 2) break;
    kernel_msg(MSG_DISTANCE_PROMPT);
    float dist = 0.0f;
    const int answer = ask_one_float("DISTANCE", "DIS:", dist);
    if (answer == 2) {
      reset_highlight();
      redraw_graphics();
      continue;
    }
    if (answer == 3) break;
    const float* z = LCSFRM + 6;
    const float O[3] = {LCSPTS[0] + dist * z[0], LCSPTS[1] + dist * z[1], LCSPTS[2] + dist * z[2]};
    int K = 0;
    from.clear();
    int finish = 0;  // -1 end, -2 new section, -3 abort, 1 drop and end
    while (!finish) {
      kernel_msg(MSG_SELECT_LINES);
      const int choice = pick_menu(40006, 1);
      if (choice == -3 || choice == -2 || choice == -1) {
        finish = choice;
        break;
      }
      if (choice == 2) {
        if (K == 0) {
          kernel_bell();
          kernel_msg(MSG_NO_POINT_TO_REMOVE);
          continue;
        }
        set_colour(0);
        if (K > 1) {
          MOVEPEN(LINEXYZ[NLPT - 1][0], LINEXYZ[NLPT - 1][1], LINEXYZ[NLPT - 1][2]);
          line_to(LINEXYZ[NLPT][0], LINEXYZ[NLPT][1], LINEXYZ[NLPT][2]);
        }
        draw_marker(LINEXYZ[NLPT]);
        draw_in_part_colour(from.back());
        redraw_graphics();
        --NLPT, --K;
        from.pop_back();
        continue;
      }
      const int waited = wait_for_pick();
      if (waited == -1) {
        finish = -1;
        break;
      }
      if (waited == 0) continue;
      const int L = picked_line();
      if (L < 1) {
        finish = 1;
        break;
      }
      float X[3];
      int status = -1;
      const int n = line_last(L) - line_first(L) + 1;
      PLANEXPOLY(LINEXYZ + line_first(L) - 1, n, O, z, status, X);
      if (status != 1) {
        kernel_bell();
        kernel_msg(MSG_NO_CROSSING);
        draw_in_part_colour(L);
        redraw_graphics();
        continue;
      }
      if (NLPT >= LPTCAP || NLPT + 1 > LPT_SLOTS) {
        kernel_bell();
        kernel_msg(MSG_POINTS_FULL);
        finish = 1;
        break;
      }
      append_points(X, 1);
      if (K > 0) {
        set_colour(15);
        MOVEPEN(LINEXYZ[NLPT - 1][0], LINEXYZ[NLPT - 1][1], LINEXYZ[NLPT - 1][2]);
        line_to(X[0], X[1], X[2]);
      }
      ++K;
      from.push_back(L);
      draw_marker(X);
      redraw_graphics();
    }
    if (finish == -3) {
      end_highlight();
      IHILITE = 0;
      redraw_graphics();
      open_scene_struct();
      for (int l : from) draw_in_part_colour(l);
      finish_struct();
      redraw_graphics();
      NLPT = NLINE > 0 ? line_last(NLINE) : 0;
      return;
    }
    if (finish == 1 || K <= 1) {
      NLPT -= K;
      break;
    }
    if (NLINE + 1 > LINECAP || NLINE + 1 > LINE_SLOTS) {
      NLPT -= K;
      kernel_bell();
      kernel_msg(MSG_SECTION_TABLE_FULL);
      break;
    }
    const int nl = enter_new_line(CURPART);
    end_highlight();
    IHILITE = 0;
    open_scene_struct();
    for (int l : from) draw_in_part_colour(l);
    draw_in_part_colour(nl);
    finish_struct();
    REDRAWMODEL();
    if (finish == -2) {
      begin_highlight();
      IHILITE = 1;
      continue;
    }
    kernel_msg(MSG_READY);
    return;
  }
  end_highlight();
  IHILITE = 0;
  redraw_graphics();
}

// ---------------------------------------------------------------------------
// Direction, display and length.

void REVERSELINE(int* linepk, float (*linexyz)[3], const int*, const float (*)[3],
                 const int (*)[ELEMREC_WORDS]) {
  begin_highlight();
  IHILITE = 1;
  int f = 0, l = 0, part = 0;
  for (;;) {
    kernel_msg(MSG_SELECT_LINES);
    const int answer = pick_menu(40005, 1);
    if (answer == -1 || answer == -2 || answer == -3) break;
    if (answer == 2) {
      if (f == 0) {
        kernel_bell();
        kernel_msg(MSG_NOTHING_REVERSED);
        continue;
      }
    } else {
      kernel_msg(MSG_PICK_LINE);
      const int waited = wait_for_pick();
      if (waited == -1) break;
      if (waited == 0) continue;
      const int L = picked_line();
      if (L < 1) break;
      f = line_first(L), l = line_last(L), part = linepk[L] % 1000;
    }
    set_colour(0);
    DRAWLNDIR(linexyz, f, l);
    for (int a = f, b = l; a < b; ++a, --b)
      for (int c = 0; c < 3; ++c) std::swap(linexyz[a][c], linexyz[b][c]);
    SETPARTCOLOR(part);
    DRAWLNDIR(linexyz, f, l);
    redraw_graphics();
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  kernel_msg(MSG_READY);
}

namespace {

// The line chosen by pick or by number for the two utilities: the line,
// 0 to prompt again, -1 to end. `proposal` is the number proposed.
int choose_line(int& proposal) {
  kernel_msg(MSG_LINE_PROMPT);
  const int answer = pick_menu(40002, 1);
  if (answer <= 0) return -1;
  if (answer != 2) {
    const int waited = wait_for_pick();
    if (waited <= 0) return waited;
    const int L = picked_line();
    if (L < 1) {
      kernel_bell();
      kernel_msg(MSG_NO_LINE);
      return 0;
    }
    return L;
  }
  kernel_msg(MSG_NUMBER_PROMPT);
  if (--proposal < 1) proposal = NLINE;
  for (;;) {
    const int result = ask_one_int("LINE NUMBER", "NO:", proposal);
    if (result == 2) return 0;
    if (result == 3) return -1;
    char text[16];
    if (proposal <= 0) {
      kernel_bell();
      kernel_msg(MSG_NUMBER_ZERO);
      continue;
    }
    if (proposal > NLINE) {
      std::snprintf(text, sizeof text, "%6d", NLINE);
      kernel_bell();
      kernel_msg(MSG_NUMBER_ABOVE, text);
      return 0;
    }
    if (LINEPK[proposal] % 1000 == 0) {
      std::snprintf(text, sizeof text, "%6d", proposal);
      kernel_bell();
      kernel_msg(MSG_LINE_DELETED, text);
      return 0;
    }
    return proposal;
  }
}

// Points f..l of line L, cut to SHOW_LINE_POINTS when longer than one more.
void shown_range(int L, int& f, int& l) {
  f = line_first(L), l = line_last(L);
  if (l - f > SHOW_LINE_POINTS) {
    kernel_bell();
    kernel_msg(MSG_LINE_CUT);
    l = f + SHOW_LINE_POINTS - 1;
  }
}

// The loop of the two line utilities over the lines the user chooses:
// `act` gets the line and the range of its points shown (cut to
// SHOW_LINE_POINTS). No lines gives the bell and message 100412; `open` and
// `close` run around the loop.
template <typename Open, typename Act, typename Close>
void line_utility(Open open, Act act, Close close) {
  if (NLINE <= 0) {
    kernel_bell();
    kernel_msg(100412);
    return;
  }
  int proposal = NLINE + 1;
  ICHKOPEN = 1;
  open();
  for (;;) {
    const int L = choose_line(proposal);
    if (L < 0) break;
    if (L == 0) continue;
    int f = 0, l = 0;
    shown_range(L, f, l);
    act(L, f, l);
  }
  close();
  ICHKOPEN = 0;
}

}  // namespace

void SHOWLINES(int*, float (*linexyz)[3], const int*, const float (*)[3], const int (*)[ELEMREC_WORDS]) {
  line_utility(
      [] { begin_check_marks(); },
      [&](int L, int f, int l) {
        set_colour(15);
        DRAWLNDIR(linexyz, f, l);
        redraw_graphics();
        const int p = line_part_of(L);
        char name[PARTNAME_LEN + 1] = {};
        if (p >= 1 && p <= NPART) std::memcpy(name, PARTNAME[p], PARTNAME_LEN);
        char text[64];
        std::snprintf(text, sizeof text, "%6d,%-8.8s,%8d", L, name, l - f + 1);
        kernel_msg(MSG_LINE_REPORT, text);
      },
      [] {
        close_struct();
        redraw_graphics();
      });
}

void LINELENGTH(int*, float (*linexyz)[3], const int*, const float (*)[3], const int (*)[ELEMREC_WORDS]) {
  line_utility(
      [] {
        begin_highlight();
        IHILITE = 1;
      },
      [&](int, int f, int l) {
        double s = 0;
        for (int i = f + 1; i <= l; ++i) {
          const float d[3] = {linexyz[i][0] - linexyz[i - 1][0], linexyz[i][1] - linexyz[i - 1][1],
                              linexyz[i][2] - linexyz[i - 1][2]};
          s += std::sqrt(double(DOTPROD(d, d)));
        }
        char text[16];
        fixed_field(text, float(s), 10, 4);
        set_colour(15);
        DRAWLNDIR(linexyz, f, l);
        const float* at = linexyz[l > f ? l - 1 : f];
        MOVEPEN(at[0], at[1], at[2]);
        set_colour(15);
        draw_text_at_pen(text);
        redraw_graphics();
        kernel_msg(MSG_LENGTH_REPORT, text);
      },
      [] {
        end_highlight();
        redraw_graphics();
        IHILITE = 0;
      });
}
