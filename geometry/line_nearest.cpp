// Nearest points on model lines and on single segments.
#include <cmath>

#include "edit/kernel_messages.h"
#include "geometry/line_commands.h"
#include "geometry/line_tools.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {
constexpr int MSG_NO_LINES = 100412;
constexpr int MSG_NO_NEAR_POINT = 101689;
constexpr float FAR = 100000.0f;

float distance3(const float* a, const float* b) {
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

bool no_lines() {
  if (NLINE > 0) return false;
  kernel_bell();
  kernel_msg(MSG_NO_LINES);
  return true;
}
}  // namespace

void NEARPTSEG(const float* P, const float* A, const float* B, float* Q, float& dist, int& flag, int& status) {
  status = 0;
  float u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
  int st = 0;
  float len = 0;
  UNITVEC(u, st, len);
  if (st == -1) len = 0.0f, u[0] = u[1] = u[2] = 0.0f;
  const float ap[3] = {P[0] - A[0], P[1] - A[1], P[2] - A[2]};
  const float t = DOTPROD(ap, u);
  flag = 0;
  if (t < 0.0f || t > len) {
    const float* E = t < 0.0f ? A : B;
    for (int c = 0; c < 3; ++c) Q[c] = E[c];
    dist = distance3(P, Q);
    float w[3] = {P[0] - Q[0], P[1] - Q[1], P[2] - Q[2]};
    int ws = 0;
    float wl = 0;
    UNITVEC(w, ws, wl);
    flag = ws != -1 && std::fabs(DOTPROD(w, u)) > 0.2f ? 1 : 0;
    return;
  }
  for (int c = 0; c < 3; ++c) Q[c] = A[c] + t * u[c];
  dist = distance3(P, Q);
}

void NEARPTLINE(float* Q, const int& L, const float* P, int& flag, int& status) {
  status = -1;
  if (no_lines() || L < 1 || L > NLINE) return;
  const int f = line_first(L), s = line_last(L) - 1;
  float best = FAR;
  if (s >= f) {
    for (int k = f; k <= s; ++k) {
      float q[3], d = 0;
      int fl = 0, st = 0;
      NEARPTSEG(P, LINEXYZ[k], LINEXYZ[k + 1], q, d, fl, st);
      if (d < best - 0.00001f) {
        best = d, flag = fl;
        for (int c = 0; c < 3; ++c) Q[c] = q[c];
      }
    }
  }
  if (s < f || best == FAR) {
    kernel_bell();
    kernel_msg(MSG_NO_NEAR_POINT);
    return;
  }
  status = 0;
}

void NEARSCRLINE(const float& x, const float& y, float* Q, const int& L, int& flag, int& status) {
  status = -1;
  if (no_lines()) return;
  const float S[3] = {x, y, 0.0f};
  if (L < 1 || L > NLINE) return;
  const int f = line_first(L), l = line_last(L);
  if (f == l) {
    for (int c = 0; c < 3; ++c) Q[c] = LINEXYZ[f][c];
    flag = 1;
    status = 0;
    return;
  }
  float best = FAR, qs[3] = {};
  int g = 0;
  for (int k = f; k <= l - 1; ++k) {
    const float A[3] = {DOTPROD(VIEWAXES[0], LINEXYZ[k]), DOTPROD(VIEWAXES[1], LINEXYZ[k]), 0.0f};
    const float B[3] = {DOTPROD(VIEWAXES[0], LINEXYZ[k + 1]), DOTPROD(VIEWAXES[1], LINEXYZ[k + 1]), 0.0f};
    float q[3], d = 0;
    int fl = 0, st = 0;
    NEARPTSEG(S, A, B, q, d, fl, st);
    if (d < best) {
      best = d, flag = fl, g = k;
      for (int c = 0; c < 3; ++c) qs[c] = q[c];
    }
  }
  if (best == FAR) {
    kernel_bell();
    kernel_msg(MSG_NO_NEAR_POINT);
    return;
  }
  const float A[3] = {DOTPROD(VIEWAXES[0], LINEXYZ[g]), DOTPROD(VIEWAXES[1], LINEXYZ[g]), 0.0f};
  const float B[3] = {DOTPROD(VIEWAXES[0], LINEXYZ[g + 1]), DOTPROD(VIEWAXES[1], LINEXYZ[g + 1]), 0.0f};
  const float c = distance3(B, A), d = distance3(qs, A);
  const float r = std::fabs(c) < 0.00001f ? 0.0f : d / c;
  for (int k = 0; k < 3; ++k) Q[k] = LINEXYZ[g][k] + r * (LINEXYZ[g + 1][k] - LINEXYZ[g][k]);
  status = 0;
}

void LINENEARPT(const float& x, const float& y, const int& L, float* Q, const float* P, const int& mode,
                int& flag, int& status) {
  status = -1;
  if (no_lines() || L < 1 || L > NLINE) return;
  if (mode == 0)
    NEARSCRLINE(x, y, Q, L, flag, status);
  else
    NEARPTLINE(Q, L, P, flag, status);
}
