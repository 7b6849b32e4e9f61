#include "geometry/lcs_table.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "edit/kernel_messages.h"
#include "graphics/node_draw.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"

namespace {

constexpr int MSG_NO_SYSTEM_NEAR = 102172;

bool unit(float* v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(l > 0.0f)) return false;
  for (int c = 0; c < 3; ++c) v[c] /= l;
  return true;
}

void cross(const float* a, const float* b, float* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// Right-handed unit axes of system n: Z along the Z point, X the direction
// to the X point made perpendicular to Z, Y = Z x X. False when the points
// do not span a frame.
bool system_axes(int n, float* x, float* y, float* z) {
  float xp[3];
  for (int c = 0; c < 3; ++c) {
    z[c] = LCSZPT[n][c] - LCSORG[n][c];
    xp[c] = LCSXPT[n][c] - LCSORG[n][c];
  }
  if (!unit(z) || !unit(xp)) return false;
  cross(z, xp, y);
  if (!unit(y)) return false;
  cross(y, z, x);
  return true;
}

}  // namespace

const char* LCSKINDNAME(int kind) {
  static const char* const names[3] = {"RECT", "CYL ", "SPHR"};
  return kind >= 0 && kind <= 2 ? names[kind] : "    ";
}

void reset_lcs_table(const int* colours) {
  NLCS = 0;
  LCSMAXID = 0;
  ACTLCS = 0;
  LCSSHOW = 1;
  LCSSIZE = 56.0f;
  for (int k = 1; k <= LCS_MAX; ++k) LCSCOL[k] = colours ? colours[k - 1] : 15;
  std::memset(NODELCS, 0, sizeof NODELCS);
}

void SETLCSMATRIX() {
  const int a = ACTLCS;
  if (a < 1 || a > NLCS || a > LCS_MAX) return;
  float x[3], y[3], z[3];
  if (!system_axes(a, x, y, z)) return;
  float m[16], inv[16];
  LCSMATRIX(m, x, y, z, LCSORG[a]);
  if (!invert_matrix4(m, inv)) return;
  std::memcpy(LCSMAT, m, sizeof m);
  std::memcpy(LCSINV, inv, sizeof inv);
}

void DRAWLCS(const float* origin, const int& n, const int& mode_in) {
  if (n < 1 || n > NLCS || n > LCS_MAX || !origin) return;
  const bool own = mode_in < 10;
  const int mode = own ? mode_in : mode_in - 10;
  if (own) {
    const int number = STRUCT_NODES;
    open_struct(number);
    RESETGATTR();
  }
  int colour = LCSCOL[n];
  if (mode == 1 || mode == 5) colour = 15;
  else if (mode == 3 || mode == 4) colour = 0;
  else if (mode == 6) colour = 14;
  COLLABEL = colour;
  COLSYMB = colour;
  set_colour(colour);
  if (ISHADE[0] == 1) apply_colour(colour);
  float axes[9];
  if (system_axes(n, axes, axes + 3, axes + 6)) DRAWTRIAD(origin, axes);
  if (mode == 0 || mode == 4 || mode == 5) {
    char id[16];
    std::snprintf(id, sizeof id, "%d", LCSID[n]);
    char label[9];
    std::snprintf(label, sizeof label, "C-%.6s", id);
    const float pixels = VIEWPIX[0] > 0 ? float(VIEWPIX[0]) : 1.0f;
    const float step = std::fabs(VIEWWIN[1] - VIEWWIN[0]) * 7.0f / pixels;
    float e[3];
    for (int c = 0; c < 3; ++c) e[c] = VIEWAXES[0][c] + VIEWAXES[1][c];
    unit(e);
    MOVEPEN(origin[0] + e[0] * step, origin[1] + e[1] * step, origin[2] + e[2] * step);
    set_text_colour(colour);
    draw_text_at_pen(label);
  }
  COLLABEL = 15;
  COLSYMB = 15;
  set_colour(15);
  if (own) close_struct();
}

void NEARESTLCS(const float& x, const float& y, int& index) {
  index = 0;
  float best = 100000.0f;
  for (int i = 1; i <= NLCS && i <= LCS_MAX; ++i) {
    if (LCSID[i] <= 0) continue;
    const float* o = LCSORG[i];
    const float u = VIEWAXES[0][0] * o[0] + VIEWAXES[0][1] * o[1] + VIEWAXES[0][2] * o[2];
    const float v = VIEWAXES[1][0] * o[0] + VIEWAXES[1][1] * o[1] + VIEWAXES[1][2] * o[2];
    const float du = std::fabs(u - x), dv = std::fabs(v - y);
    if (du > best || dv > best) continue;
    const float d = std::sqrt(du * du + dv * dv);
    if (d <= best) best = d, index = i;
  }
  if (index == 0) {
    kernel_bell();
    kernel_msg(MSG_NO_SYSTEM_NEAR);
  }
}

void SETLCSSHOW(const int& flag) {
  LCSSHOW = flag;
  DRAWNODES();
  redraw_graphics();
}

void compact_lcs_table() {
  const int old = NLCS < LCS_MAX ? NLCS : LCS_MAX;
  int map[LCS_MAX + 1];
  for (int i = 0; i <= LCS_MAX; ++i) map[i] = i;
  int n = old;
  for (int j = old; j >= 1; --j) {
    if (LCSID[j] != 0) continue;
    if (ACTLCS == j) ACTLCS = 0;
    for (int m = j; m < n; ++m) {
      LCSID[m] = LCSID[m + 1];
      LCSKIND[m] = LCSKIND[m + 1];
      std::memcpy(LCSORG[m], LCSORG[m + 1], sizeof LCSORG[m]);
      std::memcpy(LCSZPT[m], LCSZPT[m + 1], sizeof LCSZPT[m]);
      std::memcpy(LCSXPT[m], LCSXPT[m + 1], sizeof LCSXPT[m]);
      const int c = LCSCOL[m];
      LCSCOL[m] = LCSCOL[m + 1];
      LCSCOL[m + 1] = c;
      if (ACTLCS == m + 1) ACTLCS = m;
    }
    LCSID[n] = 0;
    --n;
    // Old indices behind j move down one; j itself is gone.
    for (int i = 1; i <= old; ++i) {
      if (map[i] == j) map[i] = 0;
      else if (map[i] > j) --map[i];
    }
  }
  NLCS = n;
  if (n == old) return;
  const int nn = NNODE < 0 ? 0 : (NNODE > NODE_SLOTS ? NODE_SLOTS : NNODE);
  for (int k = 1; k <= nn; ++k) {
    const int r = NODELCS[k];
    NODELCS[k] = r >= 1 && r <= old ? map[r] : 0;
  }
}

int append_lcs(int id, int kind, const float* o, const float* x, const float* z) {
  const int k = ++NLCS;
  LCSID[k] = id;
  LCSKIND[k] = kind;
  for (int c = 0; c < 3; ++c) {
    LCSORG[k][c] = o[c];
    LCSZPT[k][c] = o[c] + 100.0f * z[c];
    LCSXPT[k][c] = o[c] + 100.0f * x[c];
  }
  if (id > LCSMAXID) LCSMAXID = id;
  return k;
}
