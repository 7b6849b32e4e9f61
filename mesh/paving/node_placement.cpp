#include "mesh/paving/node_placement.h"

#include <algorithm>
#include <cmath>

#include "geometry/nurbs_eval.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"

namespace {

constexpr float PI = 3.14159f, TWO_PI = 6.28318f;

float angle_of(float dot) {
  const float a = std::acos(std::min(std::fabs(dot), 1.0f));
  return dot < 0.0f ? PI - a : a;
}

// The parameter box, its tolerances and the anisotropic scaling.
struct Box {
  float umin, umax, vmin, vmax, du, dv, eu, ev;
  bool aniso;
};

// One step from (u0, v0) along dir: halved while outside the box (status 1
// after more than 10 tries), then the surface point X and its distance D
// from P, halved while D > 2R and grown by 1.2 while D < R/2 (at most 5
// tries). status 1 also when X falls on P.
void step_search(int ns, const Box& b, float u0, float v0, const float* dir, float& s, float R,
                 const float* P, float& u, float& v, float* X, float* g, float& D, int& status) {
  status = 0;
  for (int tries = 1;; ++tries) {
    u = u0 + s * dir[0] * (b.aniso ? b.du : 1.0f);
    v = v0 + s * dir[1] * (b.aniso ? b.dv : 1.0f);
    if (u < b.umin - b.eu || u > b.umax + b.eu || v < b.vmin - b.ev || v > b.vmax + b.ev) {
      s *= 0.5f;
      if (tries > 10) {
        status = 1;
        return;
      }
      continue;
    }
    u = std::clamp(u, b.umin, b.umax);
    v = std::clamp(v, b.vmin, b.vmax);
    int ps = 0;
    pave_surface_point(ns, u, v, X, ps);
    if (ps != 0) {
      status = 1;
      return;
    }
    for (int i = 0; i < 3; ++i) g[i] = X[i] - P[i];
    int st = 0;
    UNITVEC(g, st, D);
    if (st != 1) {
      status = 1;
      return;
    }
    if (tries > 5) return;
    if (D > 2.0f * R)
      s *= 0.5f;
    else if (D < 0.5f * R)
      s *= 1.2f;
    else
      return;
  }
}

void weights_for(float m, bool first_kind, float& w1, float& w2) {
  static const float band[5] = {0.2f, 0.4f, 0.6f, 0.8f, 1.5f};
  static const float a[6][2] = {{1.8f, 0.2f}, {1.5f, 0.5f}, {1.2f, 0.8f}, {1, 1}, {0.8f, 1.2f}, {0.4f, 1.6f}};
  static const float b[6][2] = {{0.2f, 1.8f}, {0.5f, 1.5f}, {0.8f, 1.2f}, {1, 1}, {1.2f, 0.8f}, {1.4f, 0.6f}};
  int i = 0;
  while (i < 5 && m >= band[i]) ++i;
  w1 = first_kind ? a[i][0] : b[i][0];
  w2 = first_kind ? a[i][1] : b[i][1];
}

}  // namespace

void PLACENEWNODE(const int& ns, const float* d1, const float& l1, const float* d2, const float& l2,
                  const float* e1, const float& L1, const float* e2, const float& L2, float& step,
                  const float& size_a, const float* ulist, const float* vlist, const int* nodes,
                  const int& k, float& u, float& v, float* point, const int& step_mode, int& status,
                  const int& node_type, const float& fraction, const int& dir_mode,
                  const float& size_b, const int& size_mode, const int& count) {
  status = 1;
  if (ns < 1) return;
  if (CURSURF.surf != ns) LOADCURSURF(ns);
  if (CURSURF.surf != ns) return;
  status = 0;
  // Target size.
  float R = 0.5f * (L1 + L2);
  if (size_mode == 0)
    R = (size_a + size_b + R) / 3.0f;
  else if (size_mode == 1)
    R = size_a;
  else if (size_mode == 2)
    R = size_b;
  else if (ADAPTSIZE == 1 && count > 1 && size_b <= R)
    R = size_b;
  if (ADAPTSIZE == 1 && R > SEGMAX) R = SEGMAX;

  Box b;
  b.umin = CURSURF.umin, b.umax = CURSURF.umax, b.vmin = CURSURF.vmin, b.vmax = CURSURF.vmax;
  b.du = b.umax - b.umin, b.dv = b.vmax - b.vmin;
  b.eu = std::min(b.du / 20.0f, 1e-4f), b.ev = std::min(b.dv / 20.0f, 1e-4f);
  b.aniso = b.du > 0.001f && b.dv > 0.001f && (b.du / b.dv > 10.0f || b.du / b.dv < 0.1f);

  float D1[2] = {d1[0], d1[1]}, D2[2] = {d2[0], d2[1]};
  float s = step_mode == 1 ? step : 0.5f * (l1 + l2);
  if (b.aniso) {
    int st = 0;
    float len = 0, tol = 1e-6f;
    D1[0] = d1[0] * l1 / b.du, D1[1] = d1[1] * l1 / b.dv;
    D2[0] = d2[0] * l2 / b.du, D2[1] = d2[1] * l2 / b.dv;
    UNITVEC2(D1, st, len, tol);
    UNITVEC2(D2, st, len, tol);
    s = 0.5f * (l1 / b.du + l2 / b.dv);
  }
  const bool split = dir_mode == 1;
  float target = 0.0f, share = 1.0f - fraction;
  if (split) {
    float theta = angle_of(DOTPROD(e1, e2));
    if (node_type >= 6) theta = TWO_PI - theta;
    target = std::cos(theta * fraction);
  }
  const float* P = NODXYZ[nodes[k]];
  const float u0 = ulist[k], v0 = vlist[k];

  float w1 = 1.0f, w2 = 1.0f, tol = 1e-7f;
  int prev_kind = 0;  // 1 leaning to the first edge, 2 to the second
  bool switched = false;
  float best_m = 1e30f, best_u = u0, best_v = v0, best_D = 0.0f, best_s = s;
  float best_x[3] = {P[0], P[1], P[2]}, best_dir[2] = {0, 0};
  for (int it = 1; it <= 7; ++it) {
    const float x = D2[0] * D1[1] - D2[1] * D1[0];
    float dir[2];
    if (split) {
      float alpha = angle_of(D1[0] * D2[0] + D1[1] * D2[1]);
      if (x < 0.0f) alpha = TWO_PI - alpha;
      const float r = share * alpha;
      dir[0] = D2[0] * std::cos(r) - D2[1] * std::sin(r);
      dir[1] = D2[0] * std::sin(r) + D2[1] * std::cos(r);
      int st = 0;
      float len = 0, t = std::max(1e-6f, tol);
      UNITVEC2(dir, st, len, t);
    } else if (std::fabs(D1[0] * D2[0] + D1[1] * D2[1] + 1.0f) < 0.005f || std::fabs(x) <= 0.005f) {
      dir[0] = -D2[1], dir[1] = D2[0];
    } else {
      dir[0] = w1 * D1[0] + w2 * D2[0];
      dir[1] = w1 * D1[1] + w2 * D2[1];
      if (x < 0.0f) dir[0] = -dir[0], dir[1] = -dir[1];
      int st = 0;
      float len = 0, t = 1e-6f;
      UNITVEC2(dir, st, len, t);
      if (st != 1) dir[0] = -D2[1], dir[1] = D2[0];
    }
    float X[3], g[3], D = 0.0f;
    step_search(ns, b, u0, v0, dir, s, R, P, u, v, X, g, D, status);
    if (status != 0) {
      // A later direction that leaves the parameter box (next to a pole
      // the directions close up and the square turn points out of it)
      // does not undo the placement an earlier one found.
      if (it == 1) return;
      status = 0;
      s = best_s;
      break;
    }
    const float c1 = DOTPROD(e1, g);
    const float c2 = split ? target : DOTPROD(e2, g);
    const float m = std::fabs(c1 - c2);
    if (m < best_m) {
      best_m = m, best_u = u, best_v = v, best_D = D, best_s = s;
      best_dir[0] = dir[0], best_dir[1] = dir[1];
      for (int i = 0; i < 3; ++i) best_x[i] = X[i];
    }
    if (it >= 7 || m <= 0.06f) break;
    const int kind = c2 <= c1 ? 1 : 2;
    if (kind == 1) {
      D1[0] = dir[0], D1[1] = dir[1];
    } else {
      D2[0] = dir[0], D2[1] = dir[1];
    }
    if (prev_kind != 0 && prev_kind != kind) switched = true;
    if (switched) {
      w1 = w2 = 1.0f;
      share = 0.5f;
    } else {
      weights_for(m, kind == 1, w1, w2);
      const bool again = prev_kind == kind;
      share = kind == 1 ? (again ? 0.6f : 0.8f) : (again ? 0.4f : 0.2f);
    }
    prev_kind = kind;
  }

  // Distance phase along the best direction.
  s = best_s;
  float D = best_D, err = std::fabs(best_D - R);
  if (std::fabs(R - D) > R / 20.0f && D > 0.0f) {
    float lo = -1.0f, hi = -1.0f;
    bool crossed = false;
    int side = D >= R ? 1 : -1;
    (side > 0 ? hi : lo) = s;
    s *= R / D;
    for (int e = 2; e <= 6; ++e) {
      float X[3], g[3];
      float tu = 0, tv = 0;
      step_search(ns, b, u0, v0, best_dir, s, R, P, tu, tv, X, g, D, status);
      if (status != 0) {
        status = 0;  // the best distance so far stands
        break;
      }
      if (std::fabs(D - R) < err) {
        err = std::fabs(D - R), best_u = tu, best_v = tv;
        for (int i = 0; i < 3; ++i) best_x[i] = X[i];
      }
      if (std::fabs(R - D) <= R / 20.0f) break;
      const int now = D >= R ? 1 : -1;
      if (now != side) crossed = true;
      side = now;
      (now > 0 ? hi : lo) = s;
      if (!crossed)
        s *= R / D;
      else
        s = 0.5f * (lo + hi);
    }
  }
  u = best_u, v = best_v;
  for (int i = 0; i < 3; ++i) point[i] = best_x[i];
  step = s;
}
