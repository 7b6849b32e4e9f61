#include "model/fringe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "edit/active_window.h"
#include "edit/name_stubs.h"
#include "geometry/element_queries.h"
#include "graphics/element_draw.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/standins_frame.h"
#include "model/file_manager.h"
#include "model/kernel_units.h"
#include "model/parts.h"
#include "post/standins_frame.h"

float FRINGENODVAL[NODE_SLOTS + 1];
int FRINGENODFLAG[NODE_SLOTS + 1];
int NCONTLEV = 10;
float CONTLEV[CONTOUR_LEVEL_MAX + 2];
int CONTSTATE = 0;
int BANDCOL[CONTOUR_LEVEL_MAX + 2];
int FRINGEEXPORT = 0;
int NODXYZSAVED = 0;
int FRINGERESTCOL = 0;
int NCONTSEG = 0;
ContourSeg CONTSEG[CONTOUR_SEG_MAX];

void delete_part_structs();

namespace {

constexpr int WHITE = 15;

int kind() { return DISPOPT[5]; }

// One polygon vertex of the band painting: point, value, and the flag of
// the edge that arrives at it (1: a piece of the element's own edge).
struct PolyVertex {
  float p[3];
  float v;
  int arrive;
};

void export_polygon(int fill, int edge, const std::vector<PolyVertex>& poly, int fill_mode) {
  if (FRINGEEXPORT != 1 || !unit_is_open(LUNAUX)) return;
  const int head[4] = {fill, edge, int(poly.size()), fill_mode};
  std::vector<float> x, y;
  for (const PolyVertex& q : poly) x.push_back(q.p[0]), y.push_back(q.p[1]);
  const RecordPiece pieces[3] = {{head, sizeof head},
                                 {x.data(), x.size() * sizeof(float)},
                                 {y.data(), y.size() * sizeof(float)}};
  unit_write_pieces(LUNAUX, pieces, 3);
}

void paint_polygon(const std::vector<PolyVertex>& poly, int colour, bool filled) {
  const int k = int(poly.size());
  std::vector<float> pts;
  std::vector<int> flags;
  for (int i = 0; i < k; ++i) {
    pts.insert(pts.end(), poly[size_t(i)].p, poly[size_t(i)].p + 3);
    flags.push_back(poly[size_t((i + 1) % k)].arrive);
  }
  set_colour(colour);
  set_edge_colour(colour);
  if (filled) fill_polygon(k, pts.data());
  draw_flagged_edges(k, pts.data(), flags.data());
  export_polygon(colour, colour, poly, filled ? 1 : DISPOPT[4]);
}

// Keeps the part of the polygon where the value is at or above `level`
// (keep_above) or below it, so that neighbouring bands never overlap.
// Edges along the cut are not element edges.
std::vector<PolyVertex> clip(const std::vector<PolyVertex>& in, float level, bool keep_above) {
  std::vector<PolyVertex> out;
  const size_t k = in.size();
  auto inside = [&](const PolyVertex& q) { return keep_above ? q.v >= level : q.v < level; };
  for (size_t i = 0; i < k; ++i) {
    const PolyVertex& s = in[(i + k - 1) % k];
    const PolyVertex& p = in[i];
    const bool si = inside(s), pi = inside(p);
    auto crossing = [&]() {
      float a = s.v;
      const float b = p.v;
      if (a == b) a += 1.0f;
      const float t = (a - level) / (a - b);
      PolyVertex c;
      for (int d = 0; d < 3; ++d) c.p[d] = s.p[d] - (s.p[d] - p.p[d]) * t;
      c.v = level;
      return c;
    };
    if (si && pi) {
      out.push_back(p);
    } else if (si && !pi) {
      PolyVertex c = crossing();
      c.arrive = p.arrive;
      out.push_back(c);
    } else if (!si && pi) {
      PolyVertex c = crossing();
      c.arrive = 0;
      out.push_back(c);
      out.push_back(p);
    }
  }
  return out;
}

// Twice the area of a polygon (zero for the slivers that a level through a
// corner leaves).
float area2(const std::vector<PolyVertex>& poly) {
  float s[3] = {0, 0, 0};
  for (size_t i = 0; i < poly.size(); ++i) {
    const float* a = poly[i].p;
    const float* b = poly[(i + 1) % poly.size()].p;
    s[0] += a[1] * b[2] - a[2] * b[1];
    s[1] += a[2] * b[0] - a[0] * b[2];
    s[2] += a[0] * b[1] - a[1] * b[0];
  }
  return std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
}

int band_colour_nodal(int j, int n) { return n < 16 ? BANDCOL[j] : j + 15; }
int band_colour_elem(int t, int n) { return n <= 200 ? BANDCOL[t] : t + 16; }

void open_part_structure(int part, int& current, std::vector<int>& drawn) {
  if (part == current) return;
  if (current != 0) close_struct();
  const int number = 1000 + part;
  open_struct(number);
  // Model coordinates, as the model display builds its part structures.
  set_space_model();
  current = part;
  drawn.push_back(part);
}

void post_part_structures(const std::vector<int>& drawn) {
  if (POSTEACH == 1) {
    for (int p : drawn) {
      const int number = 1000 + p;
      post_struct(number);
    }
    return;
  }
  open_scene_struct();
  const int np = std::clamp(NPART, 0, PART_SLOTS);
  for (int p = 1; p <= np; ++p) {
    if (PARTON[p] < 1) continue;
    const int number = 1000 + p;
    execute_struct(number);
  }
  close_struct();
}

void after_display() {
  if (NODXYZSAVED == 1 && kind() != 2) RESTNODEXYZ(NODXYZ);
  if (FRINGERESTCOL == 1) RESTORECOLOR();
  if (DRAWDEFER != 1) redraw_graphics();
}

}  // namespace

int CONTOURLEVELS(int& n, const float& maximum, const float& minimum, int& count, float* levels) {
  if (n < 2 || n > CONTOUR_LEVEL_MAX) {
    n = 10;
    NCONTLEV = 10;
  }
  const float step = (maximum - minimum) / float(n);
  const int m = DISPOPT[5] > 0 ? n : n - 1;
  for (int i = 1; i <= m; ++i) levels[i - 1] = maximum - float(i) * step;
  if (CONTSTATE == 1 || CONTSTATE == 2) {
    levels[n - 1] = levels[n - 2] - step;
    count = n;
  } else {
    count = n - 1;
  }
  return count;
}

void FRINGEPOLY(const int& e, const float (*xyz)[3], const int& n, const float* levels) {
  const int nn = std::min(ELNNODE(ELCODE[e]), 4);
  if (nn < 3) return;
  std::vector<PolyVertex> poly;
  bool all_values = true;
  for (int i = 0; i < nn; ++i) {
    const int node = ELEMREC[e][2 + i];
    PolyVertex q{};
    if (node >= 1 && node <= NODE_SLOTS) {
      std::memcpy(q.p, xyz[node], sizeof q.p);
      q.v = FRINGENODVAL[node];
      if (FRINGENODFLAG[node] == 0) all_values = false;
    } else {
      all_values = false;
    }
    q.arrive = 1;
    poly.push_back(q);
  }
  const int saved_fill = DISPOPT[4];
  if (!all_values) {
    // A corner without a value: the element is painted in colour 15.
    paint_polygon(poly, WHITE, saved_fill == 1);
    DISPOPT[4] = saved_fill;
    return;
  }
  // Band 1 lies above L(1), band j between L(j) and L(j-1), band n + 1
  // below L(n) (not painted while values below the minimum have a band of
  // their own).
  const int last_band = (CONTSTATE == 1 || CONTSTATE == 2) ? n : n + 1;
  const float whole = area2(poly);
  for (int j = 1; j <= last_band; ++j) {
    std::vector<PolyVertex> piece = poly;
    if (j <= n) piece = clip(piece, levels[j - 1], true);
    if (j > 1 && piece.size() >= 3) piece = clip(piece, levels[j - 2], false);
    if (piece.size() < 3 || area2(piece) <= whole * 1e-6f) continue;
    paint_polygon(piece, band_colour_nodal(j, n), true);
  }
  DISPOPT[4] = saved_fill;
}

int FRINGEELEM(const int& e, const int (*records)[ELEMREC_WORDS], const float (*xyz)[3],
               const int& n, const float* levels) {
  const int nn = ELNNODE(ELCODE[e]);
  if (CLIPON == 1) {
    int result = 1;
    std::vector<int> nodes(records[e] + 2, records[e] + 2 + std::min(nn, 8));
    NODESINCLIP(int(nodes.size()), nodes.data(), result);
    if (result == -1) return -1;
  }
  const int type = ELTYPE(ELCODE[e]);
  const int part = ELPART(ELCODE[e]);
  if (type != ELT_SHELL && type != ELT_QSHELL && type != ELT_SOLID && type != ELT_TSHELL) {
    SETPARTCOLOR(part);
    DRAWELEM(xyz, records, ELCODE, e);
    return 0;
  }
  const int k = kind();
  const int saved_fill = DISPOPT[4];
  const int one = 1;
  auto draw_filled = [&]() {
    DISPOPT[4] = 1;
    const int* nodes = records[e] + 2;
    if (type == ELT_QSHELL) DRAWQUADSHELL(nodes, xyz, nn, one);
    else if (nn > 4) DRAWSOLID(nodes, xyz, nn, one);
    else if (SHADEWORDS[0] == 1) DRAWSHELLSHADED(nodes, xyz, nn, one);
    else DRAWSHELLFLAT(nodes, xyz, nn, one);
    DISPOPT[4] = saved_fill;
  };
  if (k == 1 || k == 4) {
    FRINGEPOLY(e, xyz, n, levels);
  } else if (k == 2) {
    const int pos = fringe_result_position(e);
    if (pos < 1 || pos > NELEM) {
      std::string args = std::to_string(records[e][0]) + "," + std::to_string(pos) + "," +
                         std::to_string(e);
      print_msg(101843, args.c_str());
    } else if (WORK4M && WORK4M[WORK4M_WORDS / 2 + pos] != 0) {
      // The element values lie in the fourth quarter of the work area; an
      // unallocated work area holds no values.
      float v = 0.0f;
      std::memcpy(&v, &WORK4M[3 * (WORK4M_WORDS / 4) + pos], sizeof v);
      // Band t: 1 at or above L(1), j when L(j-1) > value >= L(j), below
      // L(n) band 0 while the values below the minimum have a band of
      // their own, else n + 1.
      int t = 0;
      if (n < 1 || v >= levels[0]) {
        t = 1;
      } else {
        for (int j = 2; j <= n && t == 0; ++j)
          if (levels[j - 2] > v && v >= levels[j - 1]) t = j;
        if (t == 0) t = (CONTSTATE == 1 || CONTSTATE == 2) ? 0 : n + 1;
      }
      const int colour = band_colour_elem(t, n);
      set_fill_colour(colour);
      set_edge_colour(colour);
    }
    draw_filled();
  } else if (k == 3) {
    if (WORK4M && WORK4M[WORK4M_WORDS / 2 + e] != 0) ZONE();
    draw_filled();
  } else {
    if (FRINGERESTCOL == 1) RESTORECOLOR();
    SETPARTCOLOR(part);
    DRAWELEM(xyz, records, ELCODE, e);
  }
  DISPOPT[4] = saved_fill;
  return 0;
}

void FRINGEPLOT(int n, const float& maximum, const float& minimum) {
  if (NELEM <= 0) return;
  int count = n;
  if (DISPOPT[5] > 0) {
    if (n <= 0) n = 10;
    CONTOURLEVELS(n, maximum, minimum, count, CONTLEV);
  }
  empty_scene_struct();
  build_axis_triad();
  delete_part_structs();
  int current = 0;
  std::vector<int> drawn;
  const int ne = std::clamp(NELEM, 0, ELEM_SLOTS);
  for (int e = 1; e <= ne; ++e) {
    if (ELEMREC[e][0] < 1) continue;
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > PART_SLOTS || PARTON[part] < 1) continue;
    const int type = ELTYPE(ELCODE[e]);
    if (type != ELT_SHELL && type != ELT_SOLID && type != ELT_TSHELL) continue;
    open_part_structure(part, current, drawn);
    FRINGEELEM(e, ELEMREC, NODXYZ, count, CONTLEV);
  }
  if (current != 0) close_struct();
  post_part_structures(drawn);
  const int on = 1;
  set_depth_test(on);
  finish_struct();
  if (kind() != 3) draw_contour_legend(n, maximum, minimum);
  after_display();
}

void CONTOURLINES(int n, const float& maximum, const float& minimum, const int& mark1,
                  const int& mark2) {
  int count = n;
  CONTOURLEVELS(n, maximum, minimum, count, CONTLEV);
  NCONTSEG = 0;
  bool overflow = false;
  int current = 0;
  std::vector<int> drawn;
  const int ne = std::clamp(NELEM, 0, ELEM_SLOTS);
  for (int e = 1; e <= ne; ++e) {
    if (ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != ELT_SHELL) continue;
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > PART_SLOTS || PARTON[part] < 1) continue;
    const int nn = std::min(ELNNODE(ELCODE[e]), 4);
    if (nn < 3) continue;
    int nodes[4];
    bool valued = true;
    for (int i = 0; i < nn; ++i) {
      nodes[i] = ELEMREC[e][2 + i];
      if (nodes[i] < 1 || nodes[i] > NODE_SLOTS || FRINGENODFLAG[nodes[i]] == 0) valued = false;
    }
    if (!valued) continue;
    open_part_structure(part, current, drawn);
    for (int j = 0; j < count; ++j) {
      const float f = CONTLEV[j];
      bool have = false;
      float prev[3] = {0, 0, 0};
      for (int l = 0; l < nn; ++l) {
        const int a = nodes[l], b = nodes[(l + 1) % nn];
        float q = FRINGENODVAL[a];
        const float r = FRINGENODVAL[b];
        if ((f > q && f > r) || (f < q && f < r)) continue;
        if (q == r) q += 1.0f;
        const float t = (q - f) / (q - r);
        float c[3];
        for (int d = 0; d < 3; ++d) c[d] = NODXYZ[a][d] + t * (NODXYZ[b][d] - NODXYZ[a][d]);
        if (!have) {
          MOVEPEN(c[0], c[1], c[2]);
          have = true;
        } else {
          line_to(c[0], c[1], c[2]);
          if (NCONTSEG < CONTOUR_SEG_MAX) {
            ContourSeg& s = CONTSEG[NCONTSEG++];
            std::memcpy(s.a, prev, sizeof s.a);
            std::memcpy(s.b, c, sizeof s.b);
            s.level = f;
          } else {
            overflow = true;
          }
        }
        std::memcpy(prev, c, sizeof prev);
      }
    }
  }
  if (current != 0) close_struct();
  const char star = '*', symbol = '+';
  const int white = WHITE;
  if (mark1 >= 1 && mark1 <= NODE_SLOTS) DRAWSYMBOL(NODXYZ[mark1], star, white);
  if (mark2 >= 1 && mark2 <= NODE_SLOTS) DRAWSYMBOL(NODXYZ[mark2], symbol, white);
  if (overflow) {
    print_msg(101836, "");
    NCONTSEG = 0;
  } else {
    std::stable_sort(CONTSEG, CONTSEG + NCONTSEG,
                     [](const ContourSeg& a, const ContourSeg& b) { return a.level < b.level; });
  }
  after_display();
}

void RESTNODEXYZ(float (*xyz)[3]) {
  if (unit_rewind(LUNTEM) != 0) return;
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  for (int at = 0; at < nn; at += 20000) {
    const int k = std::min(20000, nn - at);
    if (unit_read(LUNTEM, xyz[at + 1], size_t(k) * 3 * sizeof(float)) != 0) return;
  }
}
