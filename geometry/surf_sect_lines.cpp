#include "geometry/surf_sect_lines.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/busy.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_project.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_respace.h"
#include "geometry/surface_selection.h"
#include "geometry/trim_iso.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/text_fonts.h"
#include "mesh/surface_edge_points.h"
#include "model/kernel_utils.h"
#include "model/lines.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACES = 100161;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int QUESTION_PART_OFF = 104257;
constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_PICK_SURFACE = 102581;
constexpr int MSG_PICK_SURFACES = 102768;
constexpr int MSG_DELETED = 102554;
constexpr int MSG_HIDDEN = 101849;
constexpr int MSG_ENTER_COUNTS = 102818;
constexpr int MSG_TOO_MANY = 102821;
constexpr int MSG_NOT_POSITIVE = 102823;
constexpr int MSG_POINTS_FULL = 101985;
constexpr int MSG_LINES_FULL = 102046;
constexpr int LABEL_COLOUR = 15;
constexpr int GRID = GRIDROWS * GRIDROWS;

std::string number6(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d", n);
  return text;
}

// Steps 1 and 2 of both commands: false when there is nothing to do.
bool start(bool& highlight) {
  highlight = false;
  if (NSURF < 1) {
    kernel_bell();
    kernel_msg(MSG_NO_SURFACES);
    return false;
  }
  if (CURPART < 1 || CURPART > NPART) {
    kernel_bell();
    kernel_msg(MSG_NO_CURRENT_PART);
    return false;
  }
  begin_highlight();
  IHILITE = 1;
  highlight = true;
  if (PARTON[CURPART] != 1) {
    kernel_bell();
    if (kernel_ask_yes_no(QUESTION_PART_OFF, "") == 1) {
      PARTON[CURPART] = 1;
      int mode = 1;
      SHOWPART(CURPART, mode);
    } else {
      kernel_msg(MSG_PART_OFF);
    }
  }
  return true;
}

// The end of both commands.
void finish(bool any) {
  end_highlight();
  if (any) DRAWPART(CURPART, 2);
  redraw_graphics();
  IHILITE = 0;
}

// A picked surface that cannot be used: the bell and its message.
bool usable(int n) {
  const int part = SURFREC[n][1];
  if (part < 1) {
    kernel_bell();
    kernel_msg(MSG_DELETED, number6(n).c_str());
    return false;
  }
  if (part > PART_SLOTS || PARTON[part] != 1) {
    kernel_bell();
    kernel_msg(MSG_HIDDEN, number6(n).c_str());
    return false;
  }
  return true;
}

// Numbers the four sides of surface n (current) 1 to 4 in text colour c.
void label_sides(int n, int c) {
  const int nu = SIPOOL.v[SURFREC[n][3]], nv = SIPOOL.v[SURFREC[n][3] + 1];
  const int su = respace_edge_samples(nu), sv = respace_edge_samples(nv);
  std::vector<float> pts(std::size_t(2 * (su + sv) + 1) * 3);
  auto* p = reinterpret_cast<float(*)[3]>(pts.data());
  int ends[4] = {}, sides = 0, flag = 1;
  SURFEDGEPTS(n, su, sv, p + 1, ends, sides, flag);
  if (flag != 0) return;
  int pk[5] = {};
  for (int k = 1; k <= sides && k <= 4; ++k) pk[k] = ends[k - 1] * 1000;
  set_text_colour(c);
  for (int k = 1; k <= sides && k <= 4; ++k) LABELLINE(pk, p, k, k);
}

// The section-line counts from the value dialog: 1 with both counts, 2 for
// another surface, 3 to finish.
int ask_counts(int& n1, int& n2) {
  static const char title[] = "NUMBER OF SECTION LINES";
  static const char labels[] = "N1: N2: ";
  const int types[2] = {0, 0};
  int values[2] = {5, 5};
  float reals[2] = {};
  char texts[48] = {};
  for (;;) {
    int result = 3;
    ask_values_f(title, int(sizeof title - 1), labels, 4, 2, values, reals, texts, 24, types, result);
    if (result != 1) return result == 2 ? 2 : 3;
    if (values[0] >= 200 || values[1] >= 200) {
      kernel_msg(MSG_TOO_MANY);
      continue;
    }
    if (values[0] <= 0 || values[1] <= 0) {
      kernel_msg(MSG_NOT_POSITIVE);
      continue;
    }
    n1 = values[0], n2 = values[1];
    return 1;
  }
}

// The N1 + 1 lines of constant u and N2 + 1 of constant v of untrimmed
// surface n as lines of the current part; false (nothing added) without room.
bool add_iso_lines(int n, int n1, int n2) {
  if (NLPT + (2 * n1 + 2) * (n2 + 1) > LPTCAP) {
    kernel_bell();
    kernel_msg(MSG_POINTS_FULL);
    return false;
  }
  if (NLINE + n1 + n2 + 2 > LINECAP) {
    kernel_bell();
    kernel_msg(MSG_LINES_FULL);
    return false;
  }
  static float X[GRID], Y[GRID], Z[GRID];
  const int saved = ISOLNON;
  ISOLNON = 0;
  int gu = n1, gv = n2;
  const int colour = -1, nodraw = 1, kind = 0;
  DRAWISOLINES(n, gu, gv, colour, X, Y, Z, nodraw, kind, nullptr, nullptr);
  ISOLNON = saved;
  std::vector<float> line(3 * std::size_t(std::max(n1, n2) + 1));
  auto add = [&](int count, auto at) {
    for (int k = 0; k < count; ++k) {
      const int g = at(k);
      line[3 * std::size_t(k)] = X[g], line[3 * std::size_t(k) + 1] = Y[g], line[3 * std::size_t(k) + 2] = Z[g];
    }
    add_line(CURPART, count, line.data(), 1);
  };
  for (int i = 0; i <= n1; ++i) add(n2 + 1, [&](int j) { return j * GRIDROWS + i; });
  for (int j = 0; j <= n2; ++j) add(n1 + 1, [&](int i) { return j * GRIDROWS + i; });
  return true;
}

// The iso lines of trimmed surface n clipped by its loops, appended as
// lines of the current part.
void add_trimmed_iso_lines(int n, int n1, int n2) {
  const int kept = SURFREC[n][8];
  SURFREC[n][8] = n2 * 1000 + n1;
  const int first = NLINE + 1;
  int store = 1, status = 0;
  const int nodraw = 0;
  DRAWTRIMISO(n, CURPART, nodraw, store, LINEXYZ, LINEPK, NLINE, NLPT, LINECAP, LPTCAP, nullptr, status);
  for (int l = first; l <= NLINE; ++l) LINEID[l] = ++MAXLID;
  SURFREC[n][8] = kept;
}

}  // namespace

void LABELLINE(const int* linepk, const float (*linexyz)[3], const int& n, const int& number) {
  const int first = n == 1 ? 1 : IDIV1000(linepk[n - 1]) + 1, last = IDIV1000(linepk[n]);
  if (last < first) return;
  double total = 0.0;
  for (int k = first + 1; k <= last; ++k)
    total += std::hypot(linexyz[k][0] - linexyz[k - 1][0], linexyz[k][1] - linexyz[k - 1][1],
                        linexyz[k][2] - linexyz[k - 1][2]);
  const double half = total / 2.0;
  float at[3] = {linexyz[first][0], linexyz[first][1], linexyz[first][2]};
  double run = 0.0;
  for (int k = first + 1; k <= last; ++k) {
    const double d = std::hypot(linexyz[k][0] - linexyz[k - 1][0], linexyz[k][1] - linexyz[k - 1][1],
                                linexyz[k][2] - linexyz[k - 1][2]);
    if (std::fabs(run + d - half) <= 1e-4) {
      for (int c = 0; c < 3; ++c) at[c] = linexyz[k][c];
      break;
    }
    if (run + d > half) {
      const double t = d > 0.0 ? (half - run) / d : 0.0;
      for (int c = 0; c < 3; ++c) at[c] = float(linexyz[k - 1][c] + t * (linexyz[k][c] - linexyz[k - 1][c]));
      break;
    }
    run += d;
  }
  MOVEPEN(at[0], at[1], at[2]);
  static const int limits[6] = {10, 100, 1000, 10000, 100000, 1000000};
  static const float offsets[7] = {1, -3, -7, -11, -14, -18, -22};
  int digits = 1;
  while (digits < 7 && number >= limits[digits - 1]) ++digits;
  MOVEPENREL(offsets[digits - 1], -8.0f, 0.0f);
  char text[9] = {};
  INTTOSTR(number, digits, text);
  text[digits] = 0;
  draw_text_at_pen(text);
}

void SURFSECTLINES() {
  bool highlight = false;
  if (!start(highlight)) return;
  bool any = false;
  for (;;) {
    kernel_msg(MSG_PICK_SURFACE);
    IDRAW = 2;
    int count = 0;
    std::vector<int> chosen(std::size_t(NSURF) + 1, 0);
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, chosen.data(), 0);
    IDRAW = -1;
    if (count < 1) break;
    const int n = chosen[0];
    if (n < 1 || n > NSURF || !usable(n)) continue;
    int s = n;
    const int zero = 0, mode = 2;
    DRAWSURF(s, zero, zero, GATTR[1545], mode);
    print_surface_part_msg(n);
    LOADCURSURF(n);
    label_sides(n, LABEL_COLOUR);
    int n1 = 0, n2 = 0, answer = 0;
    for (;;) {
      kernel_msg(MSG_ENTER_COUNTS);
      answer = ask_counts(n1, n2);
      if (answer != 1 || SURFREC[n][2] != 1) break;
      label_sides(n, 0);
      DRAWSURF(s, zero, zero, zero, mode);
      if (SURFREC[n][9] >= 1) {
        add_trimmed_iso_lines(n, n1, n2);
        break;
      }
      if (add_iso_lines(n, n1, n2)) break;
    }
    if (answer == 3) break;
    if (answer == 2) {
      end_highlight();
      redraw_graphics();
      begin_highlight();
      continue;
    }
    if (SURFREC[n][2] == 1) any = true;
    redraw_graphics();
  }
  finish(any);
}

void SURFBDYLINES() {
  bool highlight = false;
  if (!start(highlight)) return;
  bool any = false;
  for (;;) {
    kernel_msg(MSG_PICK_SURFACES);
    IDRAW = 2;
    int count = 0;
    std::vector<int> chosen(std::size_t(NSURF) + 1, 0);
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, chosen.data(), 1);
    IDRAW = -1;
    if (count < 1) break;
    set_busy_lamp();
    bool full = false;
    for (int i = 0; i < count && !full; ++i) {
      const int n = chosen[std::size_t(i)];
      if (n < 1 || n > NSURF || !usable(n)) continue;
      const int entries = SURFREC[n][6];
      const int loops = SURFREC[n][9] < 1 || entries == 1 ? 1 : (entries + 1) / 2;
      if (NLINE + loops > LINECAP) {
        kernel_bell();
        kernel_msg(MSG_LINES_FULL);
        full = true;
        break;
      }
      for (int k = 0; k < loops && entries >= 1; ++k) {
        const int loop = SURFREC[n][7] + k;
        const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, last = SLOOP.v[loop];
        if (NLPT + last - first + 1 > LPTCAP) {
          kernel_bell();
          kernel_msg(MSG_POINTS_FULL);
          full = true;
          break;
        }
        if (add_line(CURPART, last - first + 1, SLPXYZ.v[first], 1) >= 1) any = true;
      }
    }
    set_ready_lamp();
    if (full) break;
    redraw_graphics();
  }
  finish(any);
}
