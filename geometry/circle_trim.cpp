#include "geometry/circle_trim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/revolve_surface.h"
#include "geometry/surface_points.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

constexpr int MSG_ZERO_AXIS = 102461;
constexpr int MSG_SAME_PARAMETERS = 102483;
constexpr float TWO_PI = 6.2831853f;

struct Window {
  float umin, umax, vmin, vmax, u0, u1, v0, v1;
  static Window save() {
    const CurSurf& c = CURSURF;
    return {c.umin, c.umax, c.vmin, c.vmax, c.u0, c.u1, c.v0, c.v1};
  }
  void restore() const {
    CurSurf& c = CURSURF;
    c.umin = umin, c.umax = umax, c.vmin = vmin, c.vmax = vmax;
    c.u0 = u0, c.u1 = u1, c.v0 = v0, c.v1 = v1;
  }
};

// Distance of p from the line through m along the unit direction d.
float axis_distance(const float* p, const float* m, const float* d) {
  float w[3] = {p[0] - m[0], p[1] - m[1], p[2] - m[2]};
  const float a = DOTPROD(w, d);
  for (int k = 0; k < 3; ++k) w[k] -= a * d[k];
  return std::sqrt(DOTPROD(w, w));
}

}  // namespace

void FULLREVSURF(const float* axis, const float (*profile)[3], const int& i1, const int& i2, int& surface,
                 const int& draw) {
  surface = 0;
  const float d[3] = {axis[3] - axis[0], axis[4] - axis[1], axis[5] - axis[2]};
  if (DOTPROD(d, d) <= 1e-6f) {
    kernel_bell();
    kernel_msg(MSG_ZERO_AXIS);
    return;
  }
  const float a0 = 0, a1 = TWO_PI;
  MAKEREVSURF(axis, profile, i1, i2, surface, a0, a1, draw);
}

void CIRCLEWINDOW(const int& n, const float* circle, const float* cuv, const float* puv, const float* axis,
                  float& upper, float& lower, float& ulo, float& uhi, float& vlo, float& vhi, float& radius) {
  const float* M = circle;
  const float* P = circle + 3;
  const float along = (M[0] - P[0]) * axis[0] + (M[1] - P[1]) * axis[1] + (M[2] - P[2]) * axis[2];
  float mp[3];
  for (int k = 0; k < 3; ++k) mp[k] = M[k] - axis[k] * along;
  float r[3] = {P[0] - mp[0], P[1] - mp[1], P[2] - mp[2]};
  int st = 0;
  float len = 0;
  UNITVEC(r, st, len);
  radius = st == 1 ? len : 0.0f;
  const CurSurf& c = CURSURF;
  const float o = std::hypot(puv[0] - cuv[0], puv[1] - cuv[1]);
  if (!(o > 0)) {
    kernel_bell();
    kernel_msg(MSG_SAME_PARAMETERS);
    radius = 0;
    ulo = c.umin, uhi = c.umax, vlo = c.vmin, vhi = c.vmax;
    upper = lower = 0;
    return;
  }
  // One direction: the factor grows until the surface points at both ends
  // of the window are at least radius from the axis, or the ends reach the
  // limits.
  auto grow = [&](float centre, float lo_lim, float hi_lim, bool in_u, float& lo, float& hi) {
    float f = 1.6f;
    for (int pass = 0; pass < 1000; ++pass) {
      lo = centre - f * o, hi = centre + f * o;
      const bool clamp_lo = lo < lo_lim, clamp_hi = hi > hi_lim;
      if (clamp_lo) lo = lo_lim;
      if (clamp_hi) hi = hi_lim;
      float A[3], B[3];
      const int one = 1, none = -1;
      if (in_u) {
        SURFPTSUV(n, one, lo, cuv[1], none, A);
        SURFPTSUV(n, one, hi, cuv[1], none, B);
      } else {
        SURFPTSUV(n, one, cuv[0], lo, none, A);
        SURFPTSUV(n, one, cuv[0], hi, none, B);
      }
      const float dA = axis_distance(A, M, axis), dB = axis_distance(B, M, axis);
      if ((dA >= radius || clamp_lo) && (dB >= radius || clamp_hi)) break;
      // A point on the axis gives the largest step the limits allow.
      const float ra = dA > 0 ? radius / dA : 1e6f, rb = dB > 0 ? radius / dB : 1e6f;
      f = std::min(f * std::max({rb, ra, 1.0f}) * 1.2f, 1e30f);
    }
    f *= 1.2f;
    lo = std::max(centre - f * o, lo_lim);
    hi = std::min(centre + f * o, hi_lim);
  };
  grow(cuv[0], c.umin, c.umax, true, ulo, uhi);
  grow(cuv[1], c.vmin, c.vmax, false, vlo, vhi);

  const Window saved = Window::save();
  CurSurf& w = CURSURF;
  w.umin = ulo, w.umax = uhi, w.vmin = vlo, w.vmax = vhi;
  if (n >= 1 && n <= NSURF && SURFREC[n][9] <= 0) w.u0 = ulo, w.u1 = uhi, w.v0 = vlo, w.v1 = vhi;
  std::vector<float> X(GRIDROWS * 31), Y(GRIDROWS * 31), Z(GRIDROWS * 31);
  int gu = 30, gv = 30;
  const int colour = -1, nodraw = 1, kind = 0;
  const int saved_on = ISOLNON;
  ISOLNON = 0;
  DRAWISOLINES(n, gu, gv, colour, X.data(), Y.data(), Z.data(), nodraw, kind, nullptr, nullptr);
  ISOLNON = saved_on;
  saved.restore();
  float largest = -100000, smallest = 100000;
  for (int j = 0; j <= 30; ++j)
    for (int i = 0; i <= 30; ++i) {
      const std::size_t at = std::size_t(j * GRIDROWS + i);
      const float a = (X[at] - P[0]) * axis[0] + (Y[at] - P[1]) * axis[1] + (Z[at] - P[2]) * axis[2];
      largest = std::max(largest, a);
      smallest = std::min(smallest, a);
    }
  upper = std::max(largest, 10.0f) * 1.5f;
  lower = std::min(smallest, -8.0f) * 1.5f;
}

void NEARESTUV(const int& n, const float* target, const float& ulo, const float& uhi, const float& vlo,
               const float& vhi, float& u, float& v, const int& coarse) {
  if (n < 1) return;
  const Window saved = Window::save();
  const int cap = coarse == 1 ? 20 : 40, factor = coarse == 1 ? 2 : 3;
  int ku = std::clamp(factor * CURSURF.n, 10, cap), kv = std::clamp(factor * CURSURF.m, 10, cap);
  float a = ulo, b = uhi, c = vlo, d = vhi;
  std::vector<float> X(std::size_t(GRIDROWS) * 41), Y(X.size()), Z(X.size());
  float us[41], vs[41];
  int bi = 0, bj = 0;
  for (int pass = 1; pass <= 6; ++pass) {
    CurSurf& w = CURSURF;
    w.umin = a, w.umax = b, w.vmin = c, w.vmax = d;
    for (int i = 0; i <= ku; ++i) us[i] = i == ku ? b : a + float(i) * (b - a) / float(ku);
    for (int j = 0; j <= kv; ++j) vs[j] = j == kv ? d : c + float(j) * (d - c) / float(kv);
    int gu = ku, gv = kv;
    const int colour = -1, nodraw = 1, kind = 3;
    DRAWISOLINES(n, gu, gv, colour, X.data(), Y.data(), Z.data(), nodraw, kind, us, vs);
    // The nearest point, the first of equal ones; there is always one.
    float best = std::numeric_limits<float>::infinity();
    bi = bj = 0;
    for (int i = 0; i <= ku; ++i)
      for (int j = 0; j <= kv; ++j) {
        const std::size_t at = std::size_t(j * GRIDROWS + i);
        const float p[3] = {X[at], Y[at], Z[at]};
        float dist = 0;
        DIST3D(p, target, dist);
        if (dist < best) best = dist, bi = i, bj = j;
      }
    u = us[bi], v = vs[bj];
    if (best <= 0.06f || pass == 6) break;
    a = us[std::max(bi - 1, 0)], b = us[std::min(bi + 1, ku)];
    c = vs[std::max(bj - 1, 0)], d = vs[std::min(bj + 1, kv)];
    const int next = pass <= 3 && coarse != 1 ? 20 : 10;
    ku = kv = next;
  }
  saved.restore();
}
