// Replaceable definitions of the services the model display calls (see the
// header). They keep the words they are asked to keep and draw nothing.
#include "graphics/standins_display.h"

#include <cstdio>

#include "graphics/primitives.h"

#define KV_WEAK [[gnu::weak]]

KV_WEAK int FRAMESDRAWN = 0;
KV_WEAK void redraw_profiles() {}
KV_WEAK void redraw_addenda() {}
KV_WEAK void redraw_ctrl_curves() {}
KV_WEAK void redraw_dfe_parts() {}
KV_WEAK void draw_beads() {}
KV_WEAK void rebuild_frame_structures() {}
KV_WEAK void DRAWIFA(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS]) {
  std::fprintf(stderr, "DRAWIFA\n");
}
KV_WEAK void DRAWSURF(const int&, const int&, const int&, const int&, const int&) {}
KV_WEAK void SHADESURF(const int&, const int&) {}
KV_WEAK int SHOWLCS = -1;
KV_WEAK int CURLCS = 0;
KV_WEAK void DRAWLCS(const int&, const int&, const int&) {}
KV_WEAK void SETMATCOLOR(const int&) {}
KV_WEAK void SETSECCOLOR(const int&) {}
KV_WEAK int section_index_of_id(int) { return 0; }
KV_WEAK int section_colour(int) { return 15; }
KV_WEAK void CURVE3PT(const float* a, const float* b, const float* c, float* out, int& status) {
  // The quadratic through a, b, c with b at the chord-length parameter.
  auto dist = [](const float* p, const float* q) {
    float s = 0;
    for (int k = 0; k < 3; ++k) s += (p[k] - q[k]) * (p[k] - q[k]);
    return s > 0 ? __builtin_sqrtf(s) : 0.0f;
  };
  const float l1 = dist(a, b), l2 = dist(b, c);
  if (l1 + l2 < 0.001f) {
    status = -1;
    return;
  }
  const float tb = l1 / (l1 + l2);
  for (int i = 0; i < 13; ++i) {
    const float t = i / 12.0f;
    // Lagrange basis on the parameters 0, tb, 1.
    const float wa = (t - tb) * (t - 1) / ((0 - tb) * (0 - 1));
    const float wb = (t - 0) * (t - 1) / ((tb - 0) * (tb - 1));
    const float wc = (t - 0) * (t - tb) / ((1 - 0) * (1 - tb));
    for (int k = 0; k < 3; ++k) out[3 * i + k] = wa * a[k] + wb * b[k] + wc * c[k];
  }
  status = 1;
}
KV_WEAK void DRAWBEADCHAIN(const int* nodes, const float (*xyz)[3], const int& n,
                           const int& colour, const int&) {
  set_colour(colour);
  float pts[10][3];
  int m = 0;
  for (int k = 0; k < n && m < 10; ++k) {
    if (nodes[k] < 1) continue;
    for (int j = 0; j < 3; ++j) pts[m][j] = xyz[nodes[k]][j];
    ++m;
  }
  if (m >= 2) polyline(m, &pts[0][0]);
}
KV_WEAK void set_result_colour(const int& c) { set_colour(c); }
KV_WEAK void fill_poly_mirrored(const int& n, const float* points) { fill_polygon(n, points); }
KV_WEAK void outline_poly_mirrored(const int& n, const float* points) { polygon_outline(n, points); }
KV_WEAK void SURFBDYPTS(const int& s, float* x, float* y, float* z, int* ends, int& nloops,
                        const int& capacity) {
  // The stored model-space boundary loops of the surface.
  nloops = 0;
  if (s < 1 || s > SURF_SLOTS) return;
  const int* rec = SURFREC[s];
  const int nloop = rec[6], k0 = rec[7], flag = rec[9];
  if (nloop <= 0) return;
  const int taken = (flag == 0 || nloop == 1) ? 1 : (nloop + 1) / 2;
  int count = 0;
  for (int j = 0; j < taken; ++j) {
    const int loop = k0 + j;
    if (loop < 1 || loop > SLOOP_SLOTS) break;
    const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1;
    const int last = SLOOP.v[loop];
    for (int k = first; k <= last && k <= SLPXYZ_SLOTS && count < capacity; ++k) {
      x[count] = SLPXYZ.v[k][0];
      y[count] = SLPXYZ.v[k][1];
      z[count] = SLPXYZ.v[k][2];
      ++count;
    }
    ends[nloops++] = count;
  }
}

KV_WEAK int KEEPSTRUCT = 0;
KV_WEAK int INTFMODE = 0;
KV_WEAK int PARTDRAWON = 1;
KV_WEAK int CHKOPEN = 0;
KV_WEAK int DECKKIND = 2;
KV_WEAK int COLBYMAT = 0;
KV_WEAK int COLBYSEC = 0;
KV_WEAK int MATCOLON = 0;
KV_WEAK int SECCOLON = 0;
KV_WEAK int BEAMCOLMODE = 0;
KV_WEAK int PARTBEAMCOL[PART_SLOTS + 1];
KV_WEAK int SURFSTYLE = 2;
namespace {
struct AllShown {
  AllShown(int* t) {
    for (int k = 0; k < 100; ++k) t[k] = 1;
  }
};
}  // namespace
KV_WEAK int TYPESHOWN[100];
static AllShown g_all_shown(TYPESHOWN);
KV_WEAK int EDGEPARTCOL = 0;
KV_WEAK int SOLIDSHADE = 1;
KV_WEAK int NORMALSCOPE = 0;
KV_WEAK int CLIPRECORD = 0;
KV_WEAK int* ELEMCLIPFLAG = nullptr;
