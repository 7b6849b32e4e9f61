// Nodes, labels and markers (see the header).
#include "graphics/node_draw.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "geometry/lcs_table.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standins_display.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"

namespace {

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

bool in_view_window(const float* p) {
  float u = 0, v = 0;
  u = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
  v = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
  return u >= VIEWWIN[0] && u <= VIEWWIN[1] && v >= VIEWWIN[2] && v <= VIEWWIN[3];
}

bool outside_clip(int node) {
  if (CLIPON != 1) return false;
  int r = -1;
  PTINCLIP(NODXYZ[1], node, r);
  return r != 1;
}

void unit3(float* v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 1e-8f)
    for (int k = 0; k < 3; ++k) v[k] /= l;
}

void cross3(const float* a, const float* b, float* o) {
  o[0] = a[1] * b[2] - a[2] * b[1];
  o[1] = a[2] * b[0] - a[0] * b[2];
  o[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

int label_text(int value, char* out) {
  std::memset(out, ' ', 9);
  if (value < 0 || value > 99999999) {
    out[0] = 0;
    return 0;
  }
  char full[16];
  std::snprintf(full, sizeof full, "%8d", value);
  int n = 1;
  for (int limit = 9; value > limit && n < 8; limit = limit * 10 + 9) ++n;
  std::memcpy(out, full + 8 - n, std::size_t(n));
  out[n] = 0;
  return n;
}

void DRAWNODES() {
  const bool frames = FRAMESON == 1;
  const bool own = !frames && IDRAW == -1;
  if (frames) {
    const int number = FRAMEBASE + 1001;
    open_struct(number);
  } else if (own) {
    RESETGATTR();
    const int number = STRUCT_NODES;
    open_struct(number);
    const int mode = (DISPOPT[4] == -1 || DISPOPT[4] == 0) ? 1 : 2;
    set_polygon_mode(mode);
    set_space_model();
    empty_struct(number);
  }
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  bool markers = false;
  if (SHOWNOD == 1 && nn > 0) {
    markers = true;
    if (ISHADE[0] == 1) {
      const int hl = PARTCAP;
      SETPARTCOLOR(hl);
      apply_colour_list();
    }
    const bool dots = !(SHOWEL == 1 && SHRINK == 0.0f);
    const int white = 15;
    const float half = 0.5f, unused = 0.0f;
    for (int i = 1; i <= nn; ++i) {
      const int status = IMOD100(NODEID[i]);
      if (status > 3) continue;
      if (status <= 0) {
        if (outside_clip(i)) continue;
        DRAWSTAR(NODXYZ[i], white, unused);
      } else if (dots) {
        DRAWSQUARE(NODXYZ[i], white, half);
      }
    }
  }
  if (markers && DISPOPT[1] > 0)
    for (int i = 1; i <= nn; ++i) {
      if (IMOD100(NODEID[i]) > 3 || outside_clip(i)) continue;
      LABELNODE(NODEID, NODXYZ, i);
    }
  if (LCSSHOW == 1)
    for (int c = 1; c <= NLCS && c <= LCS_MAX; ++c) {
      const int mode = c == ACTLCS ? 15 : 10;
      DRAWLCS(LCSORG[c], c, mode);
    }
  if (own || frames) {
    if (IDRAW == -1 || frames) close_struct();
  }
}

void LABELNODE(const int* nodeid, const float (*xyz)[3], const int& n) {
  const int m = n < 0 ? -n : n;
  if (m < 1 || m > NODE_SLOTS) return;
  const float* p = xyz[m];
  if (!in_view_window(p)) return;
  float d[3] = {VIEWAXES[0][0] + VIEWAXES[1][0], VIEWAXES[0][1] + VIEWAXES[1][1],
                VIEWAXES[0][2] + VIEWAXES[1][2]};
  unit3(d);
  const float off = pixel_units(7.0f);
  const int colour = n >= 1 ? 15 : 0;
  set_text_colour(colour);
  char text[9];
  if (label_text(IDIV100(nodeid[m]), text) == 0) return;
  MOVEPEN(p[0] + d[0] * off, p[1] + d[1] * off, p[2] + d[2] * off);
  draw_text_at_pen(text);
}

void DRAWNUMBER(const float& x, const float& y, const float& z, const int& value) {
  char text[9];
  if (label_text(value, text) == 0) return;
  set_text_colour(GATTR[1528]);
  MOVEPEN(x, y, z);
  draw_text_at_pen(text);
}

void DRAWNUMBERXY(const float& x, const float& y, const int& value) {
  if (x < VIEWWIN[0] || x > VIEWWIN[1] || y < VIEWWIN[2] || y > VIEWWIN[3]) return;
  const int hl = PARTCAP;
  SETPARTCOLOR(hl);
  set_text_colour(GATTR[1528]);
  const float zero = 0.0f;
  MOVEPEN(x, y, zero);
  // Up to seven digits: a larger value shows its last seven characters.
  char full[16];
  std::snprintf(full, sizeof full, "%7d", value % 10000000);
  int n = 1;
  for (int limit = 9; value > limit && n < 7; limit = limit * 10 + 9) ++n;
  char text[8];
  std::memcpy(text, full + 7 - n, std::size_t(n));
  text[n] = 0;
  draw_text_at_pen(text);
}

void LABELSURF(const int& s) {
  constexpr int kCap = 20000;
  static float x[kCap], y[kCap], z[kCap];
  static int ends[kCap];
  int nloops = 0;
  SURFBDYPTS(s, x, y, z, ends, nloops, kCap);
  double sum[3] = {0, 0, 0};
  int count = 0, start = 0;
  for (int j = 0; j < nloops && j < kCap; ++j) {
    const int last = ends[j];
    for (int k = start; k < last - 1 && k < kCap; ++k) {
      sum[0] += x[k];
      sum[1] += y[k];
      sum[2] += z[k];
      ++count;
    }
    start = last;
  }
  if (count == 0) return;
  DRAWNUMBER(float(sum[0] / count), float(sum[1] / count), float(sum[2] / count), s);
}

void LABELSURFS() {
  const int ns = clamp_count(NSURF, SURF_SLOTS);
  for (int s = 1; s <= ns; ++s) {
    const int p = SURFREC[s][1];
    if (p > 0 && p <= PART_SLOTS && PARTON[p] == 1) LABELSURF(s);
  }
}

void DRAWSYMBOL(const float* point, const char& symbol, const int& colour) {
  const float unused = 0.0f, four = 4.0f, half = 0.5f;
  switch (symbol) {
    case '*':
      DRAWSTAR(point, colour, unused);
      return;
    case '+':
      DRAWCROSS(point, colour, four);
      return;
    case '.':
      DRAWSQUARE(point, colour, half);
      return;
    default: {
      set_text_colour(colour);
      MOVEPEN(point[0], point[1], point[2]);
      const int c = static_cast<unsigned char>(symbol);
      draw_char_at_pen(c);
    }
  }
}

void DRAWLNDIR(const float (*xyz)[3], const int& first, const int& last) {
  if (last < first || first < 1) return;
  const bool clip = CLIPON == 1;
  bool down = true;
  if (!(clip && [&] {
        int r = -1;
        PTINCLIP(xyz[1], first, r);
        return r != 1;
      }())) {
    if (GATTR[1000] != 0) {
      draw_marker(xyz[first]);
    } else {
      set_black();
      draw_marker(xyz[first]);
      set_white();
    }
  } else {
    down = false;
  }
  set_colour(GATTR[1522]);
  float p0[3];
  std::memcpy(p0, xyz[first], sizeof p0);
  const float h = pixel_units(56.0f) / 5.0f;
  for (int k = first + 1; k <= last; ++k) {
    const float* p1 = xyz[k];
    if (clip) {
      int r = -1;
      PTINCLIP(xyz[1], k, r);
      if (r != 1) {
        down = false;
        continue;
      }
      if (!down) {
        std::memcpy(p0, p1, sizeof p0);
        down = true;
        continue;
      }
    }
    float u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float L = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    unit3(u);
    float w[3];
    cross3(u, VIEWAXES[2], w);
    unit3(w);
    float pts[5][3];
    for (int j = 0; j < 3; ++j) {
      const float b = p0[j] + u[j] * (L - h);
      pts[0][j] = p0[j];
      pts[1][j] = p1[j];
      pts[2][j] = b + w[j] * h / 3.0f;
      pts[3][j] = b - w[j] * h / 3.0f;
      pts[4][j] = p1[j];
    }
    const int five = 5;
    polyline(five, &pts[0][0]);
    std::memcpy(p0, p1, sizeof p0);
  }
}

void DRAWDIRARROW(const float* p, const float* d, const float& length, const int& kind) {
  const float L = length;
  const float h = L >= 10.0f ? 5.0f : (kind == 2 ? L / 3.0f : L / 2.6f);
  float u[3] = {d[0], d[1], d[2]};
  const float l = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const float div = l > 1e-8f ? l : 1.0f;
  for (float& c : u) c /= div;
  float w[3];
  cross3(u, VIEWAXES[2], w);
  if (w[0] == 0.0f && w[1] == 0.0f && w[2] == 0.0f)
    w[0] = 1.0f;
  else
    unit3(w);
  const float hw = h / 3.0f;
  float pts[10][3];
  int n = 0;
  auto put = [&](const float* base, float along, float side) {
    for (int j = 0; j < 3; ++j) pts[n][j] = base[j] + u[j] * along + w[j] * side;
    ++n;
  };
  if (kind == 0) {
    put(p, -L, 0);
    put(p, -h, 0);
    put(p, -h, hw);
    put(p, 0, 0);
    put(p, -h, -hw);
    put(p, -h, 0);
  } else if (kind == 2) {
    put(p, h, 0);
    put(p, h, hw);
    put(p, 0, 0);
    put(p, h, -hw);
    put(p, h, 0);
    put(p, L - h, 0);
    put(p, L - h, -hw);
    put(p, L, 0);
    put(p, L - h, hw);
    put(p, L - h, 0);
  } else {
    // Kind 1; other kinds are drawn like it.
    put(p, 0, 0);
    put(p, L - h, 0);
    put(p, L - h, hw);
    put(p, L, 0);
    put(p, L - h, -hw);
    put(p, L - h, 0);
  }
  polyline(n, &pts[0][0]);
}

void MOVEPENREL(const float& dx, const float& dy, const float& dz) {
  MOVEPEN(PENXYZ[0] + dx, PENXYZ[1] + dy, PENXYZ[2] + dz);
}

void DRAWPOLYXYZ(const int& n, float* x, float* y, float* z, const int& fill) {
  if (n < 1 || !x || !y || !z) return;
  if (fill == 1) {
    set_result_colour(GATTR[1524]);
    fill_polygon_xyz(n, x, y, z);
    return;
  }
  // The closed outline goes through a copy: the caller's arrays hold n
  // points and nothing is written behind them.
  std::vector<float> cx(x, x + n), cy(y, y + n), cz(z, z + n);
  cx.push_back(x[0]);
  cy.push_back(y[0]);
  cz.push_back(z[0]);
  const int count = n + 1;
  polyline_xyz(count, cx.data(), cy.data(), cz.data());
}
