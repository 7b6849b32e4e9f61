// Standard views, the fit and the node status pass (see the header).
#include "graphics/standard_views.h"

#include <cmath>
#include <cstring>

#include "edit/active_window.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standins_display.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/model_services.h"

float ZOOMRATIO = 1.0f;
float QUADSAVE[13] = {-20, 1000, -20, 1000, 1, 0, 0, 0, 1, 0, 0, 0, 1};
int USEDONLY = 0;
float LCSSIZE = 56.0f;

const char* const STDVIEWNAMES[4] = {"TOP VIEW          ", "LEFT VIEW         ",
                                     "RIGHT VIEW        ", "ISOMETRIC VIEW    "};

namespace {

constexpr float kP = 0.707107f, kQ = 0.353553f, kR = 0.866025f, kT = 0.612372f;

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

void set_view_row(int view, const float* x, const float* y, const float* z) {
  for (int k = 0; k < 3; ++k) {
    VIEWTABX[view][k] = x[k];
    VIEWTABY[view][k] = y[k];
    VIEWTABZ[view][k] = z[k];
  }
}

bool shown_part(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] > 0; }

bool inside_clip(const float (*xyz)[3], int n) {
  if (CLIPON != 1) return true;
  int r = -1;
  PTINCLIP(xyz[1], n, r);
  return r == 1;
}

}  // namespace

void SETSTDVIEWS(const int& axis, const int& setview) {
  // v the vertical axis, u the next one after it, w the one after u.
  const int v = axis == 1 ? 0 : (axis == 2 ? 1 : 2);
  const int u = (v + 1) % 3, w = (v + 2) % 3;
  float eu[3] = {0, 0, 0}, ev[3] = {0, 0, 0}, ew[3] = {0, 0, 0};
  eu[u] = ev[v] = ew[w] = 1.0f;
  for (int view = 1; view <= 4; ++view)
    for (int k = 0; k < 3; ++k) VIEWTABX[view][k] = VIEWTABY[view][k] = VIEWTABZ[view][k] = 0.0f;
  float mw[3], x[3], y[3], z[3];
  for (int k = 0; k < 3; ++k) mw[k] = -ew[k];
  set_view_row(1, eu, ew, ev);
  set_view_row(2, eu, ev, mw);
  set_view_row(3, ew, ev, eu);
  for (int k = 0; k < 3; ++k) {
    x[k] = -kP * eu[k] + kP * ew[k];
    y[k] = -kQ * eu[k] - kQ * ew[k] + kR * ev[k];
    z[k] = kT * eu[k] + kT * ew[k] + 0.5f * ev[k];
  }
  set_view_row(4, x, y, z);
  for (int view = 1; view <= 4; ++view) std::memcpy(VIEWNAME[view], STDVIEWNAMES[view - 1], VIEWNAME_LEN);
  if (setview >= 1)
    for (int k = 0; k < 3; ++k) {
      VIEWAXES[0][k] = VIEWTABX[4][k];
      VIEWAXES[1][k] = VIEWTABY[4][k];
      VIEWAXES[2][k] = VIEWTABZ[4][k];
    }
}

void walk_visible_points(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                         const float (*nodxyz)[3], void (*fn)(const float* p, void* data),
                         void* data) {
  if ((SHOWNOD != 0 || SHOWEL != 0) && NNODE > 0) {
    const int nn = clamp_count(NNODE, NODE_SLOTS);
    for (int i = 1; i <= nn; ++i) {
      if (IMOD100(nodeid[i]) == 10) continue;
      if (!inside_clip(nodxyz, i)) continue;
      fn(nodxyz[i], data);
    }
  }
  if (NLINE > 0 && SHOWLN != 0) {
    const int nl = clamp_count(NLINE, LINE_SLOTS);
    for (int l = 1; l <= nl; ++l) {
      const int part = IMOD1000(linepk[l]);
      if (part < 1 || !shown_part(part)) continue;
      const int first = l == 1 ? 1 : IDIV1000(linepk[l - 1]) + 1;
      const int last = clamp_count(IDIV1000(linepk[l]), LPT_SLOTS);
      for (int k = first < 1 ? 1 : first; k <= last; ++k)
        if (inside_clip(linexyz, k)) fn(linexyz[k], data);
    }
  }
  if (NSURF > 0 && SHOWSF != 0) {
    const int ns = clamp_count(NSURF, SURF_SLOTS);
    for (int s = 1; s <= ns; ++s) {
      const int* rec = SURFREC[s];
      const int part = rec[1];
      if (part < 1 || !shown_part(part)) continue;
      const int nloop = rec[6], k0 = rec[7], flag = rec[9];
      if (nloop > 0) {
        const int taken = (flag == 0 || nloop == 1) ? 1 : (nloop + 1) / 2;
        for (int j = 0; j < taken; ++j) {
          const int loop = k0 + j;
          if (loop < 1 || loop > SLOOP_SLOTS) break;
          const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1;
          const int last = clamp_count(SLOOP.v[loop], SLPXYZ_SLOTS);
          for (int k = first < 1 ? 1 : first; k <= last; ++k)
            if (inside_clip(SLPXYZ.v, k)) fn(SLPXYZ.v[k], data);
        }
      } else {
        const int head = rec[3];
        if (head < 1 || head + 1 > SIPOOL_SLOTS) continue;
        const long count = long(SIPOOL.v[head]) * long(SIPOOL.v[head + 1]);
        const int start = rec[5];
        for (long k = 0; k < count; ++k) {
          const long idx = start + k;
          if (idx < 1 || idx > SCPXYZ_SLOTS) break;
          if (inside_clip(SCPXYZ.v, int(idx))) fn(SCPXYZ.v[idx], data);
        }
      }
    }
  }
}

namespace {

struct Extents {
  float xmin = 100000, xmax = -100000, ymin = 100000, ymax = -100000, zmin = 100000,
        zmax = -100000;
  int count = 0;
};

void take_point(const float* p, void* data) {
  Extents& e = *static_cast<Extents*>(data);
  const float sx = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
  const float sy = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
  const float sz = VIEWAXES[2][0] * p[0] + VIEWAXES[2][1] * p[1] + VIEWAXES[2][2] * p[2];
  if (sx < e.xmin) e.xmin = sx;
  if (sx > e.xmax) e.xmax = sx;
  if (sy < e.ymin) e.ymin = sy;
  if (sy > e.ymax) e.ymax = sy;
  if (sz < e.zmin) e.zmin = sz;
  if (sz > e.zmax) e.zmax = sz;
  ++e.count;
}

bool model_empty() { return NNODE <= 0 && NLINE <= 0 && NSURF <= 0; }

Extents walk_extents(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                     int (*elemrec)[ELEMREC_WORDS]) {
  if ((SHOWNOD != 0 || SHOWEL != 0) && NNODE > 0) FLAGUSEDNODE(nodeid, elemrec);
  Extents e;
  walk_visible_points(linepk, linexyz, nodeid, nodxyz, take_point, &e);
  return e;
}

float depth_of(const Extents& e) {
  float r = 1000.0f;
  for (float v : {e.xmin, e.xmax, e.ymin, e.ymax, e.zmin, e.zmax}) r = std::fabs(v) > r ? std::fabs(v) : r;
  return 1.51f * r;
}

// The view of an empty model: the window from lo to 1000 on both axes and
// the depth range -1000 to 1000.
void empty_model_view(float lo) {
  VIEWWIN[0] = lo;
  VIEWWIN[1] = 1000.0f;
  VIEWWIN[2] = lo;
  VIEWWIN[3] = 1000.0f;
  VIEWZNF[0] = -1000.0f;
  VIEWZNF[1] = 1000.0f;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  compute_model_box();
}

}  // namespace

void FITMODELVIEW(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                  int (*elemrec)[ELEMREC_WORDS]) {
  if (model_empty()) {
    empty_model_view(-20.0f);
    return;
  }
  Extents e = walk_extents(linepk, linexyz, nodeid, nodxyz, elemrec);
  if (e.count == 0) {
    // Nothing of the model is visible: the window of the empty model rather
    // than an inverted one around the start values.
    e.xmin = -20.0f;
    e.xmax = 1000.0f;
    e.ymin = -20.0f;
    e.ymax = 1000.0f;
    e.zmin = e.zmax = 0.0f;
  }
  const float R = depth_of(e);
  VIEWZNF[0] = -R;
  VIEWZNF[1] = R;
  const float W = VIEWPIX[0] > 0 ? float(VIEWPIX[0]) : 1.0f;
  const float H = VIEWPIX[1] > 0 ? float(VIEWPIX[1]) : 1.0f;
  float sx = (e.xmax - e.xmin) / W, sy = (e.ymax - e.ymin) / H, s;
  if (sx <= 0.0f && sy == 0.0f) {
    s = 1.0f;
  } else {
    if (sy <= 0.0f) sy = sx;
    if (sx <= 0.0f) sx = sy;
    s = sx > sy ? sx : sy;
  }
  s = 1.05f * s;
  ZOOMRATIO = 1.0f;
  const float cx = (e.xmin + e.xmax) / 2.0f, cy = (e.ymin + e.ymax) / 2.0f;
  VIEWWIN[0] = cx - W * s / 2.0f;
  VIEWWIN[1] = cx + W * s / 2.0f;
  VIEWWIN[2] = cy - H * s / 2.0f;
  VIEWWIN[3] = cy + H * s / 2.0f;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  compute_model_box();
}

void FITMODELVIEW() { FITMODELVIEW(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); }
void FITMODEL() { FITMODELVIEW(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); }

void FITDEPTH(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
              int (*elemrec)[ELEMREC_WORDS]) {
  if (model_empty()) {
    empty_model_view(0.0f);
    return;
  }
  Extents e = walk_extents(linepk, linexyz, nodeid, nodxyz, elemrec);
  if (e.count == 0) e = Extents{0, 0, 0, 0, 0, 0, 0};
  const float R = depth_of(e);
  VIEWZNF[0] = -R;
  VIEWZNF[1] = R;
  compute_model_box();
}

void SELECTVIEW(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], int& n) {
  if (n == 4) {
    std::memcpy(VIEWWIN, QUADSAVE, 4 * sizeof(float));
    std::memcpy(&VIEWAXES[0][0], QUADSAVE + 4, 9 * sizeof(float));
  } else {
    if (n == 5) n = 4;
    if (n < 1 || n > VIEW_MAX) return;  // only the listed numbers are passed
    for (int k = 0; k < 3; ++k) {
      VIEWAXES[0][k] = VIEWTABX[n][k];
      VIEWAXES[1][k] = VIEWTABY[n][k];
      VIEWAXES[2][k] = VIEWTABZ[n][k];
    }
    FITMODELVIEW(linepk, linexyz, nodeid, nodxyz, elemrec);
  }
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  if (FRAMESDRAWN != 1) redraw_graphics();
}

void STDVIEW(const int& view) {
  int n = view;
  SELECTVIEW(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n);
}

void SETVIEWFIT(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], const float* axes) {
  std::memcpy(&VIEWAXES[0][0], axes, 9 * sizeof(float));
  FITMODELVIEW(linepk, linexyz, nodeid, nodxyz, elemrec);
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  if (FRAMESDRAWN != 1) redraw_graphics();
}

void FLAGUSEDNODE(int* nodeid, int (*elemrec)[ELEMREC_WORDS]) {
  if (NNODE <= 0) return;
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  const int ne = clamp_count(NELEM, ELEM_SLOTS);
  const int base = USEDONLY == 1 ? 10 : 0;
  for (int i = 1; i <= nn; ++i) nodeid[i] = IDIV100(nodeid[i]) * 100 + base;
  auto code = [&](int node) { return IMOD100(nodeid[node]); };
  auto set = [&](int node, int c) { nodeid[node] = IDIV100(nodeid[node]) * 100 + c; };
  auto valid = [&](int node) { return node >= 1 && node <= nn; };
  for (int e = 1; e <= ne; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (part < 1) continue;
    const int type = ELTYPE(ELCODE[e]);
    int n = ELNNODE(ELCODE[e]);
    if (n > ELEMREC_WORDS - 2) n = ELEMREC_WORDS - 2;
    if (n < 0) n = 0;
    const int* nodes = &elemrec[e][2];
    bool shown = shown_part(part);
    if (shown && CLIPON == 1) {
      int r = -1;
      NODESINCLIP(n, nodes, r);
      shown = r == 1;
    }
    const bool beam = type == 1 || type == 11;
    const int orient = elemrec[e][5];
    if (shown) {
      if (type == 2 || type == 8 || type == 16) {
        if (n >= 1 && valid(nodes[0]) && code(nodes[0]) != 2) set(nodes[0], 1);
        for (int k = 1; k < n; ++k)
          if (valid(nodes[k])) set(nodes[k], 2);
        continue;
      }
      for (int k = 0; k < n; ++k)
        if (valid(nodes[k]) && code(nodes[k]) != 2) set(nodes[k], 1);
      if (beam && orient > 0 && valid(orient) && code(orient) != 2) set(orient, 3);
    } else if (USEDONLY != 1) {
      for (int k = 0; k < n; ++k)
        if (valid(nodes[k]) && code(nodes[k]) == 0) set(nodes[k], 10);
      if (beam && orient > 0 && valid(orient) && code(orient) == 0) set(orient, 10);
    }
  }
}

void DRAWTRIAD(const float* origin, const float* directions) {
  set_text_colour(GATTR[1527]);
  const float W = VIEWPIX[0] > 0 ? float(VIEWPIX[0]) : 1.0f;
  const float m = std::fabs(VIEWWIN[1] - VIEWWIN[0]) / W;
  const float length = IHILITE == 1 ? 56.0f : LCSSIZE;
  static const char kLetters[3] = {'U', 'V', 'W'};
  for (int j = 0; j < 3; ++j) {
    const float* d = directions + 3 * j;
    float tip[3], base[3], w[3];
    for (int k = 0; k < 3; ++k) tip[k] = origin[k] + d[k] * length * m;
    const float L = std::sqrt((tip[0] - origin[0]) * (tip[0] - origin[0]) +
                              (tip[1] - origin[1]) * (tip[1] - origin[1]) +
                              (tip[2] - origin[2]) * (tip[2] - origin[2]));
    const float h = L / 5.0f;
    const float* spread = j < 2 ? directions + 6 : directions;
    std::memcpy(w, spread, sizeof w);
    const float wl = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (wl > 0.0f)
      for (float& c : w) c /= wl;
    for (int k = 0; k < 3; ++k) base[k] = origin[k] + d[k] * (L - h);
    float pts[5][3];
    for (int k = 0; k < 3; ++k) {
      pts[0][k] = origin[k];
      pts[1][k] = tip[k];
      pts[2][k] = base[k] + w[k] * h / 3.0f;
      pts[3][k] = base[k] - w[k] * h / 3.0f;
      pts[4][k] = tip[k];
    }
    const int five = 5;
    polyline(five, &pts[0][0]);
    MOVEPEN(tip[0], tip[1], tip[2]);
    const int letter = kLetters[j];
    draw_char_at_pen(letter);
  }
}

void PTDIST(const float* a, const float* b, float& d) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  d = std::sqrt(dx * dx + dy * dy + dz * dz);
}

void DRAWSWATCH(const float& x, const float& y, const float& s) {
  float xs[5] = {x, x - s, x - s, x, 0}, ys[5] = {y, y, y - s, y - s, 0}, zs[5] = {0, 0, 0, 0, 0};
  const int four = 4, fill = 1;
  DRAWPOLYXYZ(four, xs, ys, zs, fill);
}

void ident_matrix4(float* m) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void view_change_hook(const float*, const float*, const float*, const float*) {}
