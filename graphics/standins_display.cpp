// Stand-ins of the services the model display calls (see the header). They
// keep the words they are asked to keep and draw nothing; the drawings a
// user asks for say that they are not available yet.
#include "graphics/standins_display.h"

#include "base/command_standins.h"
#include "graphics/primitives.h"

int FRAMESDRAWN = 0;
void SETMATCOLOR(const int&) {}
void CURVE3PT(const float* a, const float* b, const float* c, float* out, int& status) {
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
void DRAWBEADCHAIN(const int* nodes, const float (*xyz)[3], const int& n,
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
void set_result_colour(const int& c) { set_colour(c); }
void fill_poly_mirrored(const int& n, const float* points) { fill_polygon(n, points); }
void outline_poly_mirrored(const int& n, const float* points) { polygon_outline(n, points); }
void SURFBDYPTS(const int& s, float* x, float* y, float* z, int* ends, int& nloops,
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

int KEEPSTRUCT = 0;
int POSTEACH = 1;
int PARTDRAWON = 1;
int CHKOPEN = 0;
int DECKKIND = 2;
int COLBYMAT = 0;
int COLBYSEC = 0;
int MATCOLON = 0;
int SECCOLON = 0;
int BEAMCOLMODE = 0;
int PARTBEAMCOL[PART_SLOTS + 1];
int SURFSTYLE = 2;
namespace {
struct AllShown {
  AllShown(int* t) {
    for (int k = 0; k < 100; ++k) t[k] = 1;
  }
};
}  // namespace
int TYPESHOWN[100];
static AllShown g_all_shown(TYPESHOWN);
int EDGEPARTCOL = 0;
int SOLIDSHADE = 1;
int NORMALSCOPE = 0;
int CLIPRECORD = 0;
int* ELEMCLIPFLAG = nullptr;

// Boundary-condition symbols of the load and constraint sets.
void DRAWALLBC() { standin_command("DRAWALLBC"); }
void DRAWSPCSETS() { standin_command("DRAWSPCSETS"); }
