#include "model/picking.h"

#include <cmath>
#include <vector>

#include "base/messages.h"
#include "base/menus.h"
#include "base/busy.h"
#include "base/picks.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"

float PICKDIST = 0.0f;
int PICKNOHIL = 0;
float PICKCENT[3] = {0.0f, 0.0f, 0.0f};
int PICKCAND[PICKCAND_MAX] = {};
int NPICKCAND = 0;
float PICKXY[2] = {0.0f, 0.0f};
int PICKMSG = 0;

namespace {

constexpr float START_DIST = 100000.0f;
constexpr float ELEM_START_DIST = 10000.0f;
constexpr int NODEX_MENU = 20037;

enum PickMsg : int {
  MSG_NO_NODES = 100484,
  MSG_NODES_HIDDEN = 100491,
  MSG_NO_NODE_FOUND = 101967,
  MSG_NO_LINES = 100412,
  MSG_LINES_HIDDEN = 101990,
  MSG_NO_LINE_FOUND = 102091,
  MSG_NO_LINES_SURFS = 102506,
  MSG_NO_POINT_FOUND = 102507,
  MSG_NO_ELEMS = 100247,
  MSG_ELEMS_HIDDEN = 102505,
  MSG_NO_ELEM_FOUND = 102149,
  MSG_SEVERAL_NODES = 102508,
  MSG_CHOOSE_BY_ELEM = 102509,
  MSG_CHOOSE_NO_ELEMS = 102510,
  MSG_FREE_NODE_TAKEN = 102511,
  MSG_NO_FREE_NODE = 102512,
  MSG_NO_ELEM_PICKED = 101585,
  MSG_ELEM_NOT_ON_NODES = 102513,
};

void say(int number) {
  PICKMSG = number;
  print_msg(number, "");
}

void fail(int number) {
  ring_bell();
  say(number);
}

inline float along_x(const float* p) {
  return VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
}
inline float along_y(const float* p) {
  return VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
}

// The common rule: true (and best updated) when the point at (px, py) is
// at most as far from (x, y) as the best so far.
inline bool nearer(float px, float py, float x, float y, float& best) {
  const float dx = std::fabs(px - x), dy = std::fabs(py - y);
  if (dx > best || dy > best) return false;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d > best) return false;
  best = d;
  return true;
}

inline bool part_shown(int part) { return part >= 1 && part <= PART_SLOTS && PARTON[part] > 0; }

bool point_clipped(const float (*xyz)[3], int i) {
  if (CLIPON != 1) return false;
  int r = -1;
  PTINCLIP(xyz[1], i, r);
  return r != 1;
}

bool node_candidate(const float (*xyz)[3], const int* nodeid, int i) {
  return nodeid[i] % 100 <= 3 && !point_clipped(xyz, i);
}

int node_limit(int n) { return n < NODE_SLOTS ? n : NODE_SLOTS; }

float view_width() { return std::fabs(VIEWWIN[1] - VIEWWIN[0]); }

void mark_point(const float* p) {
  SETPARTCOLOR(PARTCAP);
  set_colour(PICK_MARK_COLOUR);
  draw_marker(p);
}

// Point range of line l (1-based, inside the point table): false for a
// line without points.
bool line_points(const int* linepk, int l, int& first, int& last) {
  first = l == 1 ? 1 : linepk[l - 1] / 1000 + 1;
  last = linepk[l] / 1000;
  const int limit = NLPT < LPT_SLOTS ? NLPT : LPT_SLOTS;
  if (first < 1) first = 1;
  if (last > limit) last = limit;
  return last >= first;
}

int line_limit() { return NLINE < LINE_SLOTS ? NLINE : LINE_SLOTS; }

// Steps 1-5 of the line pick: the line found (PICKDIST its distance), 0
// when none; -1 after a failure message of the table or the switch.
int search_lines(const int* linepk, const float (*lxyz)[3], float x, float y) {
  PICKDIST = START_DIST;
  if (NLINE <= 0) {
    fail(MSG_NO_LINES);
    return -1;
  }
  if (SHOWLN == 0) {
    fail(MSG_LINES_HIDDEN);
    return -1;
  }
  const float near_enough = view_width() / 500.0f;
  int result = 0;
  const int nl = line_limit();
  for (int l = 1; l <= nl; ++l) {
    if (!part_shown(linepk[l] % 1000)) continue;
    int first = 0, last = 0;
    if (!line_points(linepk, l, first, last)) continue;
    float ax = along_x(lxyz[first]), ay = along_y(lxyz[first]);
    for (int j = first; j < last; ++j) {
      const float bx = along_x(lxyz[j + 1]), by = along_y(lxyz[j + 1]);
      const float sx = ax, sy = ay;
      ax = bx;
      ay = by;
      if (point_clipped(lxyz, j) || point_clipped(lxyz, j + 1)) continue;
      const bool in_x = x > std::fmin(sx, bx) && x < std::fmax(sx, bx);
      const bool in_y = y > std::fmin(sy, by) && y < std::fmax(sy, by);
      if (!in_x && !in_y) continue;
      const double ex = double(bx) - sx, ey = double(by) - sy;
      const double len = std::sqrt(ex * ex + ey * ey);
      if (len == 0.0) continue;
      const double d1sq = (double(x) - sx) * (double(x) - sx) + (double(y) - sy) * (double(y) - sy);
      const double d2sq = (double(x) - bx) * (double(x) - bx) + (double(y) - by) * (double(y) - by);
      const double t = (d2sq - d1sq + len * len) / (2.0 * len);
      double d;
      if (t < 0.0)
        d = std::sqrt(d2sq);
      else if (len - t < 0.0)
        d = std::sqrt(d1sq);
      else
        d = std::sqrt(std::fmax(d2sq - t * t, 0.0));
      if (float(d) > PICKDIST) continue;
      PICKDIST = float(d);
      result = l;
      if (float(d) < near_enough) return result;
    }
  }
  return result;
}

void highlight_line(const int* linepk, const float (*lxyz)[3], int l) {
  int first = 0, last = 0;
  line_points(linepk, l, first, last);
  SETPARTCOLOR(PARTCAP);
  if (PICKNOHIL == 0) {
    if (IDRAW == -1) {
      DRAWPOLYLINE(lxyz + 1, first, last);
      redraw_graphics();
    }
  } else if (IDRAW == -1) {
    redraw_graphics();
  }
}

// Elements of shown parts that use one of the marked nodes: their number
// (an element using k of them counts k times), each drawn in the pick
// colour (mode 0) or its part colour (mode 1).
int elems_of_nodes(const std::vector<unsigned char>& marked, const int (*elemrec)[ELEMREC_WORDS],
                   int mode) {
  int found = 0;
  const int ne = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  for (int e = 1; e <= ne; ++e) {
    if (!part_shown(ELPART(ELCODE[e]))) continue;
    int nn = ELNNODE(ELCODE[e]);
    if (nn > 8) nn = 8;
    int uses = 0;
    for (int k = 0; k < nn; ++k) {
      const int a = elemrec[e][2 + k];
      if (a >= 1 && a < int(marked.size()) && marked[a]) ++uses;
    }
    if (uses == 0) continue;
    found += uses;
    if (mode == 0) {
      EDITVIEW.set_part_colour(PARTCAP);
      EDITVIEW.draw_elem(e);
    } else {
      EDITVIEW.draw_elem_part_colour(e);
    }
  }
  return found;
}

void mark_nodex(const float (*xyz)[3], int node) {
  set_colour(PICK_MARK_COLOUR);
  draw_marker(xyz[node]);
  if (IHILPRT == -1) redraw_graphics();
}

}  // namespace

int PICKNODE(const float (*xyz)[3], const int& n, const float& x, const float& y,
             const int* nodeid) {
  set_colour(GATTR[1523]);
  if (n <= 0) {
    fail(MSG_NO_NODES);
    return 0;
  }
  if (SHOWNOD == 0) {
    fail(MSG_NODES_HIDDEN);
    return 0;
  }
  float best = START_DIST;
  int found = 0;
  const int nn = node_limit(n);
  for (int i = 1; i <= nn; ++i) {
    if (!node_candidate(xyz, nodeid, i)) continue;
    if (nearer(along_x(xyz[i]), along_y(xyz[i]), x, y, best)) found = i;
  }
  if (found == 0) {
    fail(MSG_NO_NODE_FOUND);
    return 0;
  }
  mark_point(xyz[found]);
  if (IDRAW == -1) redraw_graphics();
  return found;
}

int PICKNODEX(const float (*xyz)[3], const int& n, const float& x, const float& y,
              const int* nodeid, const int (*elemrec)[ELEMREC_WORDS]) {
  MENUREDRAW = 1;
  set_colour(GATTR[1523]);
  NPICKCAND = 0;
  if (n <= 0) {
    fail(MSG_NO_NODES);
    return 0;
  }
  const float tol = view_width() / 500.0f;
  float best = START_DIST;
  const int nn = node_limit(n);
  for (int i = 1; i <= nn; ++i) {
    if (!node_candidate(xyz, nodeid, i)) continue;
    const float dx = std::fabs(along_x(xyz[i]) - x), dy = std::fabs(along_y(xyz[i]) - y);
    // Rejected early only beyond the tolerance band, so that a node level
    // with the best is never lost to the shortcut.
    if (dx > best + tol || dy > best + tol) continue;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (NPICKCAND > 0 && std::fabs(d - best) <= tol) {
      if (NPICKCAND < PICKCAND_MAX) PICKCAND[NPICKCAND++] = i;
    } else if (d < best) {
      best = d;
      PICKCAND[0] = i;
      NPICKCAND = 1;
    }
  }
  if (NPICKCAND == 0) {
    fail(MSG_NO_NODE_FOUND);
    return 0;
  }
  if (NPICKCAND == 1) {
    mark_nodex(xyz, PICKCAND[0]);
    return PICKCAND[0];
  }

  fail(MSG_SEVERAL_NODES);
  std::vector<unsigned char> marked(std::size_t(nn) + 1, 0);
  for (int k = 0; k < NPICKCAND; ++k) marked[PICKCAND[k]] = 1;
  for (;;) {
    const int e = elems_of_nodes(marked, elemrec, 0);
    redraw_graphics();
    PICKXY[0] = PICKXY[1] = 0.0f;
    say(e == 0 ? MSG_CHOOSE_NO_ELEMS : MSG_CHOOSE_BY_ELEM);
    int answer = 1;
    draw_menu_f(NODEX_MENU, answer);
    MENUSTATE = 4;
    if (e == 0) {
      MENUREDRAW = 1;
      mark_nodex(xyz, PICKCAND[0]);
      return PICKCAND[0];
    }
    if (answer == -1 || answer == -3 || answer == 0) return 0;
    if (answer == 2) {
      for (int k = 0; k < NPICKCAND; ++k) {
        if (nodeid[PICKCAND[k]] % 100 == 0) {
          say(MSG_FREE_NODE_TAKEN);
          mark_nodex(xyz, PICKCAND[k]);
          return PICKCAND[k];
        }
      }
      fail(MSG_NO_FREE_NODE);
      continue;
    }
    float px = PICKXY[0], py = PICKXY[1];
    if (px == 0.0f && py == 0.0f) {
      int cx = 0, cy = 0;
      get_view_cursor_pos(cx, cy);
      float fx = float(cx), fy = float(cy);
      pixel_to_view(fx, fy, px, py);
    }
    const int el = PICKELEM(xyz, elemrec, px, py, 1);
    if (el == 0) {
      say(MSG_NO_ELEM_PICKED);
      continue;
    }
    int nel = ELNNODE(ELCODE[el]);
    if (nel > 8) nel = 8;
    int node = 0;
    for (int k = 0; k < nel && node == 0; ++k) {
      const int a = elemrec[el][2 + k];
      if (a >= 1 && a <= nn && marked[a]) node = a;
    }
    if (node == 0) {
      say(MSG_ELEM_NOT_ON_NODES);
      continue;
    }
    elems_of_nodes(marked, elemrec, 1);
    MENUREDRAW = 1;
    mark_nodex(xyz, node);
    return node;
  }
}

void PICKLINE(int& line, const int* linepk, const float (*linexyz)[3], const float& x,
              const float& y) {
  line = 0;
  const int found = search_lines(linepk, linexyz, x, y);
  if (found < 0) return;
  if (found == 0) {
    fail(MSG_NO_LINE_FOUND);
    return;
  }
  line = found;
  highlight_line(linepk, linexyz, found);
}

void PICKLINEEND(int& line, int& point, const int* linepk, const float (*linexyz)[3],
                 const float& x, const float& y) {
  line = 0;
  point = 0;
  const int found = search_lines(linepk, linexyz, x, y);
  if (found <= 0) {
    if (found == 0) fail(MSG_NO_LINE_FOUND);
    point = -1;
    return;
  }
  int first = 0, last = 0;
  line_points(linepk, found, first, last);
  auto dist2 = [&](int p) {
    const float dx = along_x(linexyz[p]) - x, dy = along_y(linexyz[p]) - y;
    return dx * dx + dy * dy;
  };
  line = found;
  point = dist2(first) < dist2(last) ? first : last;
  highlight_line(linepk, linexyz, found);
}

int PICKPOINT(const float (*linexyz)[3], const int* linepk, const float& x, const float& y,
              int& kind) {
  set_colour(GATTR[1521]);
  if (NLINE <= 0 && NSURF <= 0) {
    fail(MSG_NO_LINES_SURFS);
    return 0;
  }
  const int kind_in = kind;
  float line_best = START_DIST;
  int line_found = 0;
  bool line_ran = false;
  if (kind_in != 2 && NLINE > 0 && SHOWLN == 1) {
    line_ran = true;
    const int nl = line_limit();
    for (int l = 1; l <= nl; ++l) {
      if (!part_shown(linepk[l] % 1000)) continue;
      int first = 0, last = 0;
      if (!line_points(linepk, l, first, last)) continue;
      for (int p = first; p <= last; ++p) {
        if (point_clipped(linexyz, p)) continue;
        if (nearer(along_x(linexyz[p]), along_y(linexyz[p]), x, y, line_best)) line_found = p;
      }
    }
  }
  int result = 0;
  int kind_out = kind_in;
  if (kind_in == 1 && line_ran) {
    result = line_found;
    kind_out = 1;
  } else {
    float surf_best = START_DIST;
    int surf_found = 0;
    bool surf_ran = false;
    if (NSURF > 0 && SHOWSF == 1) {
      surf_ran = true;
      const int ns = NSURF < SURF_SLOTS ? NSURF : SURF_SLOTS;
      const int nloop = SLOOP.n < SLOOP_SLOTS ? SLOOP.n : SLOOP_SLOTS;
      const int npts = SLPXYZ.n < SLPXYZ_SLOTS ? SLPXYZ.n : SLPXYZ_SLOTS;
      for (int s = 1; s <= ns; ++s) {
        const int* rec = SURFREC[s];
        const int k = rec[7];
        if (!part_shown(rec[1]) || rec[6] < 1 || k < 1 || k > nloop) continue;
        int first = k == 1 ? 1 : SLOOP.v[k - 1] + 1;
        int last = SLOOP.v[k] < npts ? SLOOP.v[k] : npts;
        if (first < 1) first = 1;
        for (int p = first; p <= last; ++p)
          if (nearer(along_x(SLPXYZ.v[p]), along_y(SLPXYZ.v[p]), x, y, surf_best)) surf_found = p;
      }
    }
    if (kind_in == 2 || (surf_ran && (!line_ran || !(line_found && line_best < surf_best)))) {
      result = surf_found;
      kind_out = 2;
    } else if (line_ran) {
      result = line_found;
      kind_out = 1;
    }
  }
  kind = kind_out;
  if (result == 0) {
    fail(MSG_NO_POINT_FOUND);
    return 0;
  }
  mark_point(kind_out == 1 ? linexyz[result] : SLPXYZ.v[result]);
  if (IDRAW == -1) redraw_graphics();
  return result;
}

int PICKELEM(const float (*xyz)[3], const int (*elemrec)[ELEMREC_WORDS], const float& x,
             const float& y, const int& highlight) {
  PICKDIST = ELEM_START_DIST;
  if (NELEM <= 0) {
    fail(MSG_NO_ELEMS);
    return 0;
  }
  if (SHOWEL == 0) {
    fail(MSG_ELEMS_HIDDEN);
    return 0;
  }
  int found = 0;
  const int ne = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  for (int e = 1; e <= ne; ++e) {
    const unsigned char* code = ELCODE[e];
    if (!part_shown(ELPART(code))) continue;
    int nn = ELNNODE(code);
    if (nn <= 0) continue;
    if (nn > 8) nn = 8;
    const int* nodes = elemrec[e] + 2;
    float c[3] = {0.0f, 0.0f, 0.0f};
    bool valid = true;
    for (int k = 0; k < nn; ++k) {
      const int a = nodes[k];
      if (a < 1 || a > NODE_SLOTS) {
        valid = false;  // a damaged record is never picked
        break;
      }
      c[0] += xyz[a][0];
      c[1] += xyz[a][1];
      c[2] += xyz[a][2];
    }
    if (!valid) continue;
    if (CLIPON == 1) {
      int r = -1;
      NODESINCLIP(nn, nodes, r);
      if (r != 1) continue;
    }
    for (float& v : c) v /= float(nn);
    if (nearer(along_x(c), along_y(c), x, y, PICKDIST)) {
      found = e;
      PICKCENT[0] = c[0];
      PICKCENT[1] = c[1];
      PICKCENT[2] = c[2];
    }
  }
  if (found == 0) {
    fail(MSG_NO_ELEM_FOUND);
    return 0;
  }
  // Elements stored over several records: back to the first one.
  int r = found;
  const int type = ELTYPE(ELCODE[r]);
  if ((type == ELT_NODALRB || type == ELT_MASS || type == ELT_RBE3 || type == ELT_DRAWBEAD) &&
      ELBYTE4(ELCODE[r]) == 0) {
    while (r > 1 && elemrec[r - 1][0] == elemrec[r][0]) --r;
  }
  const int seq = ELBYTE4(ELCODE[r]);
  if (seq > 0 && r - seq >= 1) r -= seq;
  SETPARTCOLOR(PARTCAP);
  if (highlight != 0 && PICKNOHIL == 0) EDITVIEW.draw_elem(r);
  return r;
}

void SELELEMDLG(int& count, int* list) {
  if (SHOWEL != 0) {
    select_elems_dlg(count, list);
    return;
  }
  count = 0;
  fail(MSG_ELEMS_HIDDEN);
}
