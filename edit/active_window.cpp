#include "edit/active_window.h"
#include "model/kernel_utils.h"

#include <cmath>
#include <cstddef>

#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "base/busy.h"
#include "model/screen_polygons.h"
#include <vector>
#include "model/store.h"

int CLIPON = 0;
float CLIPBOX[6];
float ACTWINEXT[6] = {1e10f, 1e10f, 1e10f, -1e10f, -1e10f, -1e10f};
NodeList ACTWINNODES;
int ACTWINBUSY = 0;
int SHNODEON = 0;
NodeList SHNODLIST;

namespace {

// Inclusive box test; a coordinate that is not a number is outside.
inline bool inside_box(const float* p) {
  if (!(p[0] >= CLIPBOX[0]) || !(p[0] <= CLIPBOX[3])) return false;
  if (!(p[1] >= CLIPBOX[1]) || !(p[1] <= CLIPBOX[4])) return false;
  return p[2] >= CLIPBOX[2] && p[2] <= CLIPBOX[5];
}

// Unit vector by the kernel's rule: divide by the length when its square
// is above 1e-12, else by the largest absolute component when that is above
// 1e-20; false (vector unchanged) otherwise.
bool unit(float* v) {
  int status = 0;
  float length = 0.0f;
  UNITVEC(v, status, length);
  return status == 1;
}

// Model length of p pixels at the current view; false without a view.
bool pixels_to_model(float pixels, float& s) {
  if (VIEWPIX[0] <= 0) return false;
  s = std::fabs(VIEWWIN[1] - VIEWWIN[0]) * pixels / float(VIEWPIX[0]);
  return true;
}

void stroke(const float* p, const float* d, float s) {
  float line[2][3];
  for (int k = 0; k < 3; ++k) {
    line[0][k] = p[k] + s * d[k];
    line[1][k] = p[k] - s * d[k];
  }
  polyline(2, &line[0][0]);
}

void combine(float a, const float* x, float b, const float* y, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a * x[k] + b * y[k];
}

}  // namespace

void PTINCLIP(const float* xyz, const int& n, int& result) {
  result = n >= 1 && xyz && inside_box(xyz + 3 * std::size_t(n - 1)) ? 1 : -1;
}

void NODESINCLIP(const int& count, const int* nodes, int& result) {
  result = -1;
  if (count <= 0 || !nodes) return;
  for (int i = 0; i < count; ++i) {
    int n = nodes[i];
    if (n < 1 || n > NODE_SLOTS || !inside_box(NODXYZ[n])) return;
  }
  result = 1;
}

void SURFINCLIP(const int& surf, int& result) {
  result = -1;
  if (surf < 1 || surf > SURF_SLOTS || surf > NSURF) return;
  const int* rec = SURFREC[surf];
  int n = rec[6], k = rec[7], flag = rec[9];
  if (n < 1 || k < 1) return;
  int m = (flag < 1 || n == 1) ? 1 : (n + 1) / 2;
  const int nloop = SLOOP.n < SLOOP_SLOTS ? SLOOP.n : SLOOP_SLOTS;
  const int npts = SLPXYZ.n < SLPXYZ_SLOTS ? SLPXYZ.n : SLPXYZ_SLOTS;
  for (int l = k; l < k + m && l <= nloop; ++l) {
    int first = l == 1 ? 1 : SLOOP.v[l - 1] + 1;
    int last = SLOOP.v[l] < npts ? SLOOP.v[l] : npts;
    if (first < 1) first = 1;
    for (int p = first; p <= last; ++p)
      if (inside_box(SLPXYZ.v[p])) {
        result = 1;
        return;
      }
  }
}

void ACTWINGROW(const float* xyz, const int& n) {
  if (n < 1 || !xyz) return;
  const float* p = xyz + 3 * std::size_t(n - 1);
  for (int k = 0; k < 3; ++k) {
    if (p[k] < ACTWINEXT[k]) ACTWINEXT[k] = p[k];
    if (p[k] > ACTWINEXT[k + 3]) ACTWINEXT[k + 3] = p[k];
  }
}

void ACTWINSCALE(const float& factor) {
  begin_highlight();
  for (int k = 0; k < 3; ++k) {
    float lo = ACTWINEXT[k], hi = ACTWINEXT[k + 3];
    float c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f * factor;
    float a = c - h, b = c + h;
    ACTWINEXT[k] = a < b ? a : b;
    ACTWINEXT[k + 3] = a < b ? b : a;
  }
  for (int k = 0; k < 6; ++k) CLIPBOX[k] = ACTWINEXT[k];
  CLIPON = 1;
  end_highlight();
  FITMODELVIEW();
  REDRAWMODEL();
}

void ACTWINCLEAR() {
  if (ICHKMARK == 1) close_struct();
  bool opened = false;
  if (IHILITE != 1) {
    begin_highlight();
    IHILITE = 1;
    opened = true;
  }
  ACTWINBUSY = 1;
  CLIPON = 0;
  if (opened) {
    end_highlight();
    IHILITE = 0;
  }
  if (ICHKMARK == 1) begin_check_marks();
  REDRAWMODEL();
  kernel_msg(101379);
  ACTWINBUSY = 0;
}

namespace {

void grow(const float* p) {
  for (int c = 0; c < 3; ++c) {
    if (p[c] < ACTWINEXT[c]) ACTWINEXT[c] = p[c];
    if (p[c] > ACTWINEXT[c + 3]) ACTWINEXT[c + 3] = p[c];
  }
}

struct Rect {
  float xmin, xmax, ymin, ymax;
  bool holds(const float* p) const {
    const float x = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
    const float y = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
  }
};

bool part_shown(int part) { return part >= 1 && part <= PART_SLOTS && PARTON[part] > 0; }

}  // namespace

void SCALEACTWIN(int& result) {
  result = -1;
  const bool marks_open = ICHKMARK == 1;
  if (marks_open) close_struct();
  const bool opened = IHILITE == 0;
  if (opened) {
    begin_highlight();
    IHILITE = 1;
  }
  auto finish = [&] {
    if (opened) {
      end_highlight();
      IHILITE = 0;
    }
    if (marks_open) begin_check_marks();
  };
  kernel_msg(102613);
  Rect r{};
  int status = 0;
  RUBBERRECT(r.xmin, r.xmax, r.ymin, r.ymax, status);
  if (status == -1) {
    finish();
    kernel_msg(102615);
    set_ready_lamp();
    return;
  }
  set_busy_lamp();
  const float start[6] = {1e10f, 1e10f, 1e10f, -1e10f, -1e10f, -1e10f};
  for (int c = 0; c < 6; ++c) ACTWINEXT[c] = start[c];
  int captured = 0;
  const bool clipping = CLIPON == 1;
  if (NELEM >= 1) {
    set_colour(COLPICK);
    ACTWINNODES.count = 0;
    IDRAW = 1;
    for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
      if (!part_shown(ELPART(ELCODE[e]))) continue;
      int n = ELNNODE(ELCODE[e]);
      if (n > ELEMREC_WORDS - 2) n = ELEMREC_WORDS - 2;
      if (n < 1) continue;
      const int* nodes = &ELEMREC[e][2];
      if (clipping) {
        int in = -1;
        NODESINCLIP(n, nodes, in);
        if (in != 1) continue;
      }
      bool all = true;
      for (int k = 0; k < n && all; ++k)
        all = nodes[k] >= 1 && nodes[k] <= NNODE && r.holds(NODXYZ[nodes[k]]);
      if (!all) continue;
      for (int k = 0; k < n; ++k) {
        if (ACTWINNODES.count < ACTWIN_NODE_SLOTS) ACTWINNODES.node[++ACTWINNODES.count] = nodes[k];
        grow(NODXYZ[nodes[k]]);
      }
      ++captured;
    }
    IDRAW = -1;
  }
  for (int i = 1; i <= NNODE && i <= NODE_SLOTS; ++i) {
    if (IMOD100(NODEID[i]) != 0) continue;
    if (clipping) {
      int in = -1;
      PTINCLIP(NODXYZ[1], i, in);
      if (in != 1) continue;
    }
    if (!r.holds(NODXYZ[i])) continue;
    grow(NODXYZ[i]);
    ++captured;
  }
  if (NLPT >= 1) {
    int first = 1;
    for (int l = 1; l <= NLINE && l <= LINE_SLOTS; ++l) {
      const int last = LINEPK[l] / 1000;
      const int part = LINEPK[l] % 1000;
      if (part_shown(part))
        for (int q = first; q <= last && q <= NLPT; ++q) {
          if (clipping) {
            int in = -1;
            PTINCLIP(LINEXYZ[1], q, in);
            if (in != 1) continue;
          }
          if (!r.holds(LINEXYZ[q])) continue;
          grow(LINEXYZ[q]);
          ++captured;
        }
      first = last + 1;
    }
  }
  if (NSURF >= 1) {
    std::vector<float> x(SLPXYZ_SLOTS < 200000 ? SLPXYZ_SLOTS : 200000), y(x.size()), z(x.size());
    std::vector<int> ends(1000);
    for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s) {
      if (SURFREC[s][1] <= 0 || !part_shown(SURFREC[s][1])) continue;
      int nloops = 0;
      const int capacity = int(x.size());
      SURFBDYPTS(s, x.data(), y.data(), z.data(), ends.data(), nloops, capacity);
      const int count = nloops > 0 ? ends[std::size_t(nloops - 1)] : 0;
      for (int k = 0; k < count; ++k) {
        const float p[3] = {x[std::size_t(k)], y[std::size_t(k)], z[std::size_t(k)]};
        if (!r.holds(p)) continue;
        grow(p);
        ++captured;
      }
    }
    // The box is scaled about the origin (not about its centre).
    for (int c = 0; c < 3; ++c) {
      ACTWINEXT[c] *= 0.99f;
      ACTWINEXT[c + 3] *= 1.01f;
    }
  }
  if (captured > 0) {
    CLIPON = 1;
    for (int c = 0; c < 6; ++c) CLIPBOX[c] = ACTWINEXT[c];
  }
  finish();
  if (captured > 0) FITMODELVIEW();
  REDRAWMODEL();
  if (captured > 0) kernel_msg(102614);
  result = captured > 0 ? 1 : 0;
  set_ready_lamp();
}

void RUBBERRECT(float& xmin, float& xmax, float& ymin, float& ymax, int& flag) {
  xmin = ymin = 100000.0f;
  xmax = ymax = -100000.0f;
  int status = 0;
  PICKWINDOW(xmin, xmax, ymin, ymax, status);
  flag = status == 1 ? 1 : -1;
}

void DRAWSQUARE(const float* p, const int& colour, const float& size) {
  set_colour(colour);
  float s = 0.0f;
  if (!pixels_to_model(size, s)) return;
  const float* x = VIEWAXES[0];
  const float* y = VIEWAXES[1];
  float d[4][3];
  combine(1.0f, x, -1.0f, y, d[0]);
  combine(1.0f, x, 1.0f, y, d[1]);
  combine(-1.0f, x, 1.0f, y, d[2]);
  combine(-1.0f, x, -1.0f, y, d[3]);
  static float pts[5][3];
  for (int c = 0; c < 4; ++c) {
    if (!unit(d[c])) return;
    for (int k = 0; k < 3; ++k) pts[c][k] = p[k] + s * d[c][k];
  }
  for (int k = 0; k < 3; ++k) pts[4][k] = pts[0][k];
  polyline(5, &pts[0][0]);
}

void DRAWCROSS(const float* p, const int& colour, const float& size) {
  set_colour(colour);
  float s = 0.0f;
  if (!pixels_to_model(size, s)) return;
  float x[3] = {VIEWAXES[0][0], VIEWAXES[0][1], VIEWAXES[0][2]};
  float y[3] = {VIEWAXES[1][0], VIEWAXES[1][1], VIEWAXES[1][2]};
  unit(x);
  unit(y);
  stroke(p, x, s);
  stroke(p, y, s);
}

void DRAWSTAR(const float* p, const int& colour, const float&) {
  set_colour(colour);
  float s = 0.0f;
  if (!pixels_to_model(3.5f, s)) return;
  const float* x = VIEWAXES[0];
  const float* y = VIEWAXES[1];
  float d[3][3];
  combine(1.0f, x, 0.0f, y, d[0]);
  combine(0.5f, x, 0.866f, y, d[1]);
  combine(-0.5f, x, 0.866f, y, d[2]);
  for (auto& v : d) {
    unit(v);
    stroke(p, v, s);
  }
}

void DRAWSHAREDNODES(int* nodeid, float (*nodxyz)[3], int (*elemrec)[10]) {
  if (NNODE <= 0 || NELEM <= 0) return;
  const int nn = NNODE > NODE_SLOTS ? NODE_SLOTS : NNODE;
  const int ne = NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM;
  open_shared_node_list();
  for (int i = 1; i <= nn; ++i) IWORK[i] = 0;
  for (int e = 1; e <= ne; ++e) {
    if (elemrec[e][0] == 0) continue;
    int p = ELPART(ELCODE[e]);
    if (p < 1 || p > NPART || p > PART_SLOTS || PARTON[p] != 1) continue;
    int type = ELTYPE(ELCODE[e]);
    if (type == ELT_NODALRB || type == ELT_SPOTWELD) continue;
    int n = ELNNODE(ELCODE[e]);
    if (n > 8) n = 8;
    for (int k = 0; k < n; ++k) {
      int node = elemrec[e][2 + k];
      if (node < 1 || node > nn) continue;
      int& f = IWORK[node];
      if (f == 0)
        f = p;
      else if (f != p)
        f = 999;
    }
  }
  SHNODLIST.count = 0;
  const int colour = 15;
  const float size = 5.0f;
  for (int i = 1; i <= nn; ++i) {
    if (IWORK[i] != 999) continue;
    SHNODLIST.node[++SHNODLIST.count] = i;
    DRAWSQUARE(nodxyz[i], colour, size);
  }
  SHNODEON = 1;
  if (SHNODLIST.count == 0) {
    kernel_bell();
    kernel_msg(102617);
    SHNODEON = -1;
  }
  close_struct();
  build_raw_scene_list();
  redraw_graphics();
  (void)nodeid;
}

void SHAREDNODETOGGLE() {
  SHNODEON = SHNODEON == 0 ? -1 : -SHNODEON;
  if (SHNODEON > 0) {
    DRAWSHAREDNODES(NODEID, NODXYZ, ELEMREC);
    kernel_msg(101809);
    build_raw_scene_list();
  } else {
    kernel_msg(101808);
    build_raw_scene_list2();
  }
  redraw_graphics();
}

void HOOKDRAWBEGIN() {}
void HOOKDRAWEND() {}
void HOOKPICKWAIT() {}
void HOOKMARKER(const int&) {}
void HOOKRESULT() {}
float HOOKAREA1(void*, const int&) { return 0.0f; }
float HOOKAREA2(void*, const int&, const int&) { return 0.0f; }
