#include "edit/active_window.h"
#include "model/kernel_utils.h"

#include <cmath>
#include <cstddef>

#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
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
