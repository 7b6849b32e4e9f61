#include "mesh/afront_apex.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/surface_points.h"
#include "mesh/afront_predicates.h"
#include "mesh/surf_queries.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

enum Verdict { NONE, TAKE, REJECT, COS };

// One candidate with its parameters, point and measures.
struct Cand {
  void* ptr;
  float u, v;  // working parameters
  float xyz[3];
  int node, loop;  // 0, 0 for an interior point
  float abs_error, error, cos_apex, icosv, far_dist, ratio, mdist, abs_error1, abs_error2, normal_dot;
};

// The u and v quantities of the rules, swappable for the rules stated
// with u and v exchanged.
struct Ctx {
  double uS, vS, uE, vE, umin, umax, vmin, vmax, tu, tv, umid, vmid;
  double nSu, nSv, nEu, nEv;
  double SU, SV;
  Ctx swapped() const {
    Ctx c = *this;
    std::swap(c.uS, c.vS), std::swap(c.uE, c.vE), std::swap(c.umin, c.vmin), std::swap(c.umax, c.vmax);
    std::swap(c.tu, c.tv), std::swap(c.umid, c.vmid), std::swap(c.nSu, c.nSv), std::swap(c.nEu, c.nEv);
    std::swap(c.SU, c.SV);
    return c;
  }
  bool inU(double x) const { return umin - tu <= x && x <= umax + tu; }
  bool inV(double x) const { return vmin - tv <= x && x <= vmax + tv; }
  bool inU4(double x) const { return umin - 4 * tu <= x && x <= umax + 4 * tu; }
  bool inV4(double x) const { return vmin - 4 * tv <= x && x <= vmax + 4 * tv; }
  bool strictU(double x) const { return umin - tu < x && x < umax + tu; }
  bool strictV(double x) const { return vmin - tv < x && x < vmax + tv; }
  bool segbox(const Cand& c) const {
    return umin - 1e-5 <= c.u && c.u <= umax + 1e-5 && vmin - 1e-5 <= c.v && c.v <= vmax + 1e-5;
  }
  bool inR(const Cand& c) const { return umin <= c.u && c.u <= umax && vmin <= c.v && c.v <= vmax; }
  bool near_corner1(const Cand& c) const { return std::fabs(c.u - uS) < tu && std::fabs(c.v - vE) < tv; }
  bool near_corner2(const Cand& c) const { return std::fabs(c.u - uE) < tu && std::fabs(c.v - vS) < tv; }
  bool near_corner(const Cand& c) const { return near_corner1(c) || near_corner2(c); }
  bool beyond6u(double x) const { return x <= umin - 6 * tu || x >= umax + 6 * tu; }
  bool beyond6v(double x) const { return x <= vmin - 6 * tv || x >= vmax + 6 * tv; }
  bool large() const { return SU >= tu && SV >= tv; }
};

// The same candidate with u and v exchanged.
Cand swap_uv(Cand c) {
  std::swap(c.u, c.v);
  return c;
}

Verdict invert(Verdict v) { return v == TAKE ? REJECT : v == REJECT ? TAKE : v; }

bool better_all(const Cand& q, const Cand& b) {
  return q.abs_error < b.abs_error && q.error < b.error && q.ratio < b.ratio;
}
bool worse_all(const Cand& q, const Cand& b) {
  return q.abs_error > b.abs_error && q.error > b.error && q.ratio > b.ratio;
}
Verdict cos_rule(const Cand& q, const Cand& b) { return q.cos_apex < b.cos_apex ? TAKE : REJECT; }
Verdict mdist_rule(const Cand& q, const Cand& b) { return q.mdist < b.mdist ? TAKE : REJECT; }

bool unit_from(const float* from, const float* to, float* w) {
  for (int k = 0; k < 3; ++k) w[k] = to[k] - from[k];
  int flag = 0;
  float len = 0, tol = 1e-4f;
  UNITVECTOL(w, flag, len, tol);
  return flag == 1;
}

int band(float icosv) {
  if (icosv < -0.707169f) return 1;
  if (icosv < -0.573576f) return 2;
  if (icosv < -0.422618f) return 3;
  if (icosv < -0.087155f) return 4;
  return 0;
}

// ---- distance, box, grid and direction rules ----

Verdict corner_rule(const Ctx& c, const Cand& b, const Cand& q) {
  if (c.near_corner(b) && !c.segbox(q)) return REJECT;
  if (c.near_corner(q) && !c.segbox(b)) return TAKE;
  return NONE;
}

Verdict distance_rules(const Ctx& c, const Cand& b, const Cand& q) {
  if (c.SU >= c.tu && c.SV >= c.tv) {
    const Verdict v = corner_rule(c, b, q);
    if (v != NONE) return v;
  }
  auto closer = [](const Cand& x, const Cand& y) {
    return (x.mdist * 1.6f < y.mdist && x.cos_apex < y.cos_apex && x.icosv > -0.087155f && y.icosv > -0.087155f) ||
           (x.mdist * 2.5f < y.mdist && x.cos_apex < y.cos_apex && x.icosv > -0.422618f && y.icosv > -0.422618f);
  };
  if (closer(q, b)) return TAKE;
  if (closer(b, q)) return REJECT;
  return NONE;
}

// The direction rules of case I with x in the B role and y in the Q role:
// TAKE takes y, REJECT rejects it, COS leaves it to the cos rule.
Verdict direction_case(const Ctx& c, const ApexSegment& g, bool node_variant, const Cand& x, const Cand& y) {
  const double SU = c.SU, SV = c.SV, tu = c.tu, tv = c.tv;
  // 1.
  if (c.inU(x.u) && !c.inV(x.v)) {
    const double vb = x.v > c.vmax + tv ? c.vmax : c.vmin;
    if (std::fabs(x.v - vb) <= calc_dist_to_range_end(c.vmax, c.vmin, y.v)) return REJECT;
  } else if (c.inV(x.v) && !c.inU(x.u)) {
    const double ub = x.u > c.umax + tu ? c.umax : c.umin;
    if (std::fabs(x.u - ub) <= calc_dist_to_range_end(c.umax, c.umin, y.u)) return REJECT;
  }
  // a1.
  if ((SU < 1e-4 && c.inV(x.v)) || (SV < 1e-4 && c.inU(x.u))) return REJECT;
  // a2.1 and a2.2.
  auto a2 = [&](double xu, double xv, double uS, double uE, double vS, double vE, double t) {
    const bool at_inner_end = (std::fabs(xu - uS) < 1e-4 && g.ns->loop == 0) || (std::fabs(xu - uE) < 1e-4 && g.ne->loop == 0);
    return !at_inner_end && std::fabs(xv - vS) >= 7.5 * t && std::fabs(xv - vE) >= 7.5 * t &&
           (x.icosv <= -0.173648f || 1.5f * y.error <= x.error) && y.mdist <= x.mdist && y.cos_apex <= x.cos_apex;
  };
  if (SV < tv && c.inU(x.u) && !a2(x.u, x.v, c.uS, c.uE, c.vS, c.vE, tv)) return REJECT;
  if (SU < tu && c.inV(x.v) && !a2(x.v, x.u, c.vS, c.vE, c.uS, c.uE, tu)) return REJECT;
  // a3.
  if (x.icosv < -0.866f && ((SU < tu && SV >= 4 * tv && c.inU(x.u)) || (SV < tv && SU >= 4 * tu && c.inV(x.v))))
    return TAKE;
  // Sharp angle (front nodes).
  if (node_variant && c.large() &&
      ((c.inU(x.u) && std::fabs(x.v - y.v) < tv) || (c.inV(x.v) && std::fabs(x.u - y.u) < tu)) &&
      y.icosv > 0.173648f && x.icosv < -0.866f && y.error < 0.25f * x.error)
    return TAKE;
  // b, c.
  if (c.large() && c.near_corner1(x) && !c.segbox(y)) return REJECT;
  if (c.large() && c.near_corner2(x) && !c.segbox(y)) return REJECT;
  // d1, d2.
  auto d_rule = [&](double ue, double ve, const float* end, float xe, float ye, bool strict_abs, float sign) {
    if ((c.inU(x.u) && c.beyond6u(y.u) && std::fabs(x.u - ue) < tu && std::fabs(x.v - y.v) < tv) ||
        (c.inV(x.v) && c.beyond6v(y.v) && std::fabs(x.v - ve) < tv && std::fabs(x.u - y.u) < tu))
      return REJECT;
    const bool abs_ok = strict_abs ? y.abs_error < 0.5f * x.abs_error : y.abs_error < x.abs_error;
    if (((ye < 0.5f * xe && y.error < x.error) || y.error < 0.5f * x.error) && abs_ok && y.ratio < x.ratio) return TAKE;
    float w[3];
    if (!unit_from(end, x.xyz, w)) return TAKE;
    if (sign * DOTPROD(w, g.d) < -0.5f) return COS;
    return REJECT;
  };
  if (c.large() && (std::fabs(x.u - c.uS) < tu || std::fabs(x.v - c.vS) < tv))
    return d_rule(c.uS, c.vS, g.s, x.abs_error1, y.abs_error1, false, 1);
  if (c.large() && (std::fabs(x.u - c.uE) < tu || std::fabs(x.v - c.vE) < tv))
    return d_rule(c.uE, c.vE, g.e, x.abs_error2, y.abs_error2, true, -1);
  // e.
  if ((c.inU(x.u) && c.beyond6u(y.u) && std::fabs(y.v - x.v) < tv && SU > tu) ||
      (c.inV(x.v) && c.beyond6v(y.v) && std::fabs(y.u - x.u) < tu && SV > tv))
    return REJECT;
  // f.
  if (SU >= 1e-5 && SV >= 1e-5 && ((c.inU(x.u) && c.inV4(y.v)) || (c.inV(x.v) && c.inU4(y.u))) &&
      y.error < 0.5f * x.error && y.abs_error < x.abs_error && y.ratio < x.ratio)
    return TAKE;
  // g.
  if (c.large() && worse_all(y, x)) return REJECT;
  return NONE;
}

Verdict stage_distance_box_direction(const Ctx& c, const ApexSegment& g, bool node_variant, const Cand& b,
                                     const Cand& q) {
  if ((c.inU4(b.u) && c.inU4(q.u)) || (c.inV4(b.v) && c.inV4(q.v))) {
    const Verdict v = distance_rules(c, b, q);
    if (v != NONE) return v;
  }
  if (!node_variant) {
    auto in_l = [&](const Cand& x) { return g.lu <= x.u && x.u <= g.hu && g.lv <= x.v && x.v <= g.hv; };
    if (in_l(b) && !in_l(q)) return REJECT;
    if (in_l(q) && !in_l(b)) return TAKE;
  }
  if (g.grid_fail == 0) {
    const bool bi = is_pt_in_box(b.u, b.v, g.grid_box) == 1, qi = is_pt_in_box(q.u, q.v, g.grid_box) == 1;
    if (bi && !qi) return REJECT;
    if (qi && !bi) return TAKE;
  }
  const bool b_band = c.inU(b.u) || c.inV(b.v), q_band = c.inU(q.u) || c.inV(q.v);
  if (b_band && !q_band) {
    const Verdict v = direction_case(c, g, node_variant, b, q);
    return v == COS ? cos_rule(q, b) : v;
  }
  if (q_band && !b_band) {
    const Verdict v = direction_case(c, g, node_variant, q, b);
    return v == COS ? cos_rule(q, b) : invert(v);
  }
  return NONE;
}

// ---- parameter-line and side rules ----

Verdict deviation_test(float x, float y, const Cand& b, const Cand& q) {
  if (0.1f * x > y || (0.5f * x > y && 0.6f * q.error > b.error)) return REJECT;
  if (0.1f * y > x || (0.5f * y > x && 0.6f * b.error > q.error)) return TAKE;
  return NONE;
}

// Different lines with B on a u-line of the bands and Q on a v-line; the
// u/v-exchanged form passes swapped context and candidates.
Verdict different_lines(const Ctx& c, const ApexSegment& g, const Cand& b, const Cand& q) {
  const double tu = c.tu, tv = c.tv, SU = c.SU, SV = c.SV;
  if (c.large()) {
    const Verdict v = corner_rule(c, b, q);
    if (v != NONE) return v;
  }
  if (SU >= 6.5 * tu && SV < 1.3 * tv && b.icosv >= -0.819152f && q.icosv < -0.866f) return REJECT;
  if (SV >= 6.5 * tv && SU < 1.3 * tu && b.icosv < -0.866f && q.icosv >= -0.819152f) return TAKE;
  if (c.inR(q) && !c.inV(b.v)) return TAKE;
  if (c.inR(b) && !c.inU(q.u)) return REJECT;
  const bool corner_pair = (std::fabs(c.uS - b.u) < 1e-4 && std::fabs(c.vE - q.v) < 1e-4) ||
                           (std::fabs(c.uE - b.u) < 1e-4 && std::fabs(c.vS - q.v) < 1e-4);
  if (std::fabs(c.uS - c.uE) >= 1e-4 && std::fabs(c.vS - c.vE) >= 1e-4 && !corner_pair) {
    auto end_line = [&](const float* end, double nearest, float sign) {
      float dq = 0;
      DIST3D(q.xyz, end, dq);
      if (dq > nearest + 0.01) return REJECT;
      float w[3], qq[3];
      if (!unit_from(end, b.xyz, w)) return TAKE;
      unit_from(end, q.xyz, qq);
      return sign * DOTPROD(g.d, w) <= sign * DOTPROD(g.d, qq) ? TAKE : REJECT;
    };
    if (std::fabs(c.uS - b.u) < tu && std::fabs(c.vS - q.v) < tv) return end_line(g.s, c.nSv, 1);
    if (std::fabs(c.uE - b.u) < tu && std::fabs(c.vE - q.v) < tv) return end_line(g.e, c.nEv, -1);
  }
  if (c.large() && b.error < 5e-5f && q.error < 5e-5f) {
    if (q.cos_apex < b.cos_apex && q.icosv > 0 && b.icosv < 0) return TAKE;
    if (q.cos_apex > b.cos_apex && q.icosv < 0 && b.icosv > 0) return REJECT;
    return mdist_rule(q, b);
  }
  if (c.large()) {
    const bool bS = std::fabs(b.u - c.uS) < tu, bE = std::fabs(b.u - c.uE) < tu;
    const bool qE = std::fabs(q.v - c.vE) < tv, qS = std::fabs(q.v - c.vS) < tv;
    Verdict v = NONE;
    if (bS && qE) v = deviation_test(q.abs_error2, b.abs_error1, b, q);
    if (v == NONE && bE && qS) v = deviation_test(q.abs_error1, b.abs_error2, b, q);
    if (v == NONE && bS) v = deviation_test(q.abs_error, b.abs_error1, b, q);
    if (v == NONE && bE) v = deviation_test(q.abs_error, b.abs_error2, b, q);
    if (v == NONE && qE) v = deviation_test(q.abs_error2, b.abs_error, b, q);
    if (v == NONE && qS) v = deviation_test(q.abs_error1, b.abs_error, b, q);
    if (v != NONE) return v;
  }
  if (SU >= 4 * tu && SV < tv && !c.inU(q.u)) return REJECT;
  if (SV >= 4 * tv && SU < tu && !c.inV(b.v)) return TAKE;
  if ((q.error < 0.6f * b.error && q.abs_error < b.abs_error && q.ratio < b.ratio) || q.error < 0.05f * b.error)
    return TAKE;
  if ((b.error < 0.6f * q.error && b.abs_error < q.abs_error && b.ratio < q.ratio) || b.error < 0.05f * q.error)
    return REJECT;
  return mdist_rule(q, b);
}

Verdict lines_and_sides_from_mid(const Ctx& c, const ApexSegment& g, const Cand& b, const Cand& q);

Verdict stage_lines_and_sides(const Ctx& c, const ApexSegment& g, const Cand& b, const Cand& q) {
  const double iu = b.u, iv = b.v, pu = q.u, pv = q.v;
  // 1.1
  if (c.large() && c.inU(iu) && c.inU(pu) && c.inV(iv) && c.inV(pv))
    return (std::fabs(iu - pu) < 1e-5 || std::fabs(iv - pv) < 1e-5) ? cos_rule(q, b) : mdist_rule(q, b);
  // 1.2
  if ((std::fabs(iu - pu) <= 1e-4 && (std::fabs(pu - c.uS) < 1e-4 || std::fabs(pu - c.uE) < 1e-4)) ||
      (std::fabs(iv - pv) <= 1e-4 && (std::fabs(pv - c.vS) < 1e-4 || std::fabs(pv - c.vE) < 1e-4)))
    return cos_rule(q, b);
  // 1.3, 1.4
  if (c.inU(iu) && c.inV(pv)) return different_lines(c, g, b, q);
  if (c.inV(iv) && c.inU(pu)) return different_lines(c.swapped(), g, swap_uv(b), swap_uv(q));
  return lines_and_sides_from_mid(c, g, b, q);
}

Verdict lines_and_sides_from_mid(const Ctx& c, const ApexSegment& g, const Cand& b, const Cand& q) {
  const double tu = c.tu, tv = c.tv, SU = c.SU, SV = c.SV;
  const double iu = b.u, iv = b.v, pu = q.u, pv = q.v;
  // 2. Mid.
  auto mid = [&](const Cand& x, const Cand& y) {
    return (std::fabs(x.u - c.umid) < tu && (std::fabs(y.u - c.uS) < tu || std::fabs(y.u - c.uE) < tu) &&
            std::fabs(x.v - y.v) < 0.5 * tv && std::fabs(c.vS - c.vE) < tv) ||
           (std::fabs(x.v - c.vmid) < tv && (std::fabs(y.v - c.vS) < tv || std::fabs(y.v - c.vE) < tv) &&
            std::fabs(x.u - y.u) < 0.5 * tu && std::fabs(c.uS - c.uE) < tu);
  };
  if (mid(b, q)) return REJECT;
  if (mid(q, b)) return TAKE;
  // 3. Same side.
  auto within = [](double a, double x, double t) { return std::fabs(a - x) < t; };
  if ((within(iu, c.umax, tu) && within(pu, c.umax, tu)) || (within(iu, c.umin, tu) && within(pu, c.umin, tu)) ||
      (within(iv, c.vmax, tv) && within(pv, c.vmax, tv)) || (within(iv, c.vmin, tv) && within(pv, c.vmin, tv))) {
    if (std::fabs(iu - pu) < 1e-4) {
      const bool bi = c.vmin <= iv && iv <= c.vmax, qi = c.vmin <= pv && pv <= c.vmax;
      if (bi && !qi) return REJECT;
      if (qi && !bi) return TAKE;
    } else if (std::fabs(iv - pv) < 1e-4) {
      const bool bi = c.umin <= iu && iu <= c.umax, qi = c.umin <= pu && pu <= c.umax;
      if (bi && !qi) return REJECT;
      if (qi && !bi) return TAKE;
    }
    return mdist_rule(q, b);
  }
  // 4. Different sides.
  auto opposite = [&](double x, double y, double hi, double lo, double t) {
    return (within(x, hi, t) && within(y, lo, t)) || (within(x, lo, t) && within(y, hi, t));
  };
  if (opposite(iu, pu, c.umax, c.umin, tu) || opposite(iv, pv, c.vmax, c.vmin, tv)) {
    if (c.large()) {
      const Verdict v = corner_rule(c, b, q);
      if (v != NONE) return v;
      if (q.icosv > 0 && b.icosv < 0 && q.error < b.error) return TAKE;
      if (q.icosv < 0 && b.icosv > 0 && q.error > b.error) return REJECT;
      return cos_rule(q, b);
    }
    return mdist_rule(q, b);
  }
  // 5. All parallel.
  if (c.inU(iu) && c.inU(pu) && std::fabs(iv - pv) < 0.5 * tv && SV < tv) {
    const double dq = std::fabs(pu - c.umid), db = std::fabs(iu - c.umid);
    return dq > db ? REJECT : dq < db ? TAKE : cos_rule(q, b);
  }
  if (c.inV(iv) && c.inV(pv) && std::fabs(iu - pu) < 0.5 * tu && SU < tu) {
    const double dq = std::fabs(pv - c.vmid), db = std::fabs(iv - c.vmid);
    return dq > db ? REJECT : dq < db ? TAKE : cos_rule(q, b);
  }
  // 6. Different mid.
  auto inUi = [&](double x) { return c.umin + tu <= x && x <= c.umax - tu; };
  auto inVi = [&](double x) { return c.vmin + tv <= x && x <= c.vmax - tv; };
  if ((inUi(iu) && std::fabs(iu - pu) < tu) || (inVi(iv) && std::fabs(iv - pv) < tv) ||
      (inUi(iu) && inUi(pu) && std::fabs(iv - pv) < tv) || (inVi(iv) && inVi(pv) && std::fabs(iu - pu) < tu))
    return c.large() ? mdist_rule(q, b) : cos_rule(q, b);
  // 7. Same u or v.
  if (c.large() && ((c.inU(iu) && c.inU(pu)) || (c.inV(iv) && c.inV(pv)))) {
    if (c.near_corner(b)) return REJECT;
    if (c.near_corner(q)) return TAKE;
    auto in_bands = [&](const Cand& x) { return c.inU(x.u) && c.inV(x.v); };
    if (c.inR(b) && !in_bands(q)) return REJECT;
    if (c.inR(q) && !in_bands(b)) return TAKE;
    if (std::fabs(iu - pu) < tu || std::fabs(iv - pv) < tv || (in_bands(b) && in_bands(q))) return cos_rule(q, b);
    if (q.cos_apex > b.cos_apex && q.icosv < 0 && b.icosv > 0) return REJECT;
    if (q.cos_apex < b.cos_apex && q.icosv > 0 && b.icosv < 0) return TAKE;
    return calc_pt_seg_distance(b.xyz, g.s, g.e) > calc_pt_seg_distance(q.xyz, g.s, g.e) ? TAKE : REJECT;
  }
  return NONE;
}

// ---- outside and tolerance rules (always decide) ----

// The rules outside the rectangle (beyond a corner, boundary line, 30 per
// cent, same line); a parameter lies on the u-boundary within ub of umin or
// umax, on the v-boundary within vb. NONE when none decides.
Verdict outside_rules(const Ctx& c, const Cand& b, const Cand& q, double ub, double vb) {
  const double tu = c.tu, tv = c.tv, SU = c.SU, SV = c.SV;
  const double iu = b.u, iv = b.v, pu = q.u, pv = q.v;
  auto both_beyond_v = [&] { return (iv >= c.vmax && pv >= c.vmax) || (iv <= c.vmin && pv <= c.vmin); };
  auto both_beyond_u = [&] { return (iu >= c.umax && pu >= c.umax) || (iu <= c.umin && pu <= c.umin); };
  if (both_beyond_v() && std::fabs(iu - pu) < tu && both_beyond_u()) return mdist_rule(q, b);
  if (both_beyond_u() && std::fabs(iv - pv) < tv && both_beyond_v()) return mdist_rule(q, b);
  auto on_ub = [&](double x) { return std::fabs(x - c.umax) < ub || std::fabs(x - c.umin) < ub; };
  auto on_vb = [&](double x) { return std::fabs(x - c.vmax) < vb || std::fabs(x - c.vmin) < vb; };
  auto inUi = [&](double x) { return c.umin + tu <= x && x <= c.umax - tu; };
  auto inVi = [&](double x) { return c.vmin + tv <= x && x <= c.vmax - tv; };
  if ((on_ub(iu) && inUi(pu)) || (on_ub(pu) && inUi(iu)) || (on_vb(iv) && inVi(pv)) || (on_vb(pv) && inVi(iv)))
    return mdist_rule(q, b);
  if (SU >= 6 * tu && SV >= 6 * tv &&
      ((c.inU(pu) && !c.strictV(pv) && c.inV(iv) && !c.strictU(iu)) ||
       (c.inV(pv) && !c.strictU(pu) && c.inU(iu) && !c.strictV(iv)))) {
    if (q.error < 0.7f * b.error && q.abs_error < 0.7f * b.abs_error && q.ratio < 0.7f * b.ratio) return TAKE;
    if (b.error < 0.7f * q.error && b.abs_error < 0.7f * q.abs_error && b.ratio < 0.7f * q.ratio) return REJECT;
    return mdist_rule(q, b);
  }
  if ((SV < tv && std::fabs(iv - pv) < tv && !c.strictU(iu) && !c.strictU(pu)) ||
      (SU < tu && std::fabs(iu - pu) < tu && !c.strictV(iv) && !c.strictV(pv)))
    return cos_rule(q, b);
  return NONE;
}

Verdict stage_outside_and_tolerance(const Ctx& c, const ApexSegment& g, bool node_variant, const Cand& b,
                                    const Cand& q) {
  const Verdict o = outside_rules(c, b, q, 1e-4, 1e-4);
  if (o != NONE) return o;
  const double t = g.err_threshold;
  const float r = g.chordal ? *g.chordal : 0;
  if (r > b.abs_error && r > q.abs_error) {
    if (node_variant) return cos_rule(q, b);
    if (0.75f * q.mdist > b.mdist) return REJECT;
    if (0.75f * b.mdist > q.mdist) return TAKE;
    return cos_rule(q, b);
  }
  if (q.error <= 0.00005f && b.error <= (node_variant ? 0.00005f : 0.0005f)) return cos_rule(q, b);
  const float ab = b.abs_error, aq = q.abs_error, eb = b.error, eq = q.error;
  const double dA = std::fabs(ab - aq);
  if (std::fabs(eq - eb) <= t) {
    static const float f1s[5] = {0, 2.0f, 1.5f, 1.3f, 1.1f}, f2s[5] = {0, 4.0f, 3.5f, 3.0f, 2.5f};
    const int bq = band(q.icosv), bb = band(b.icosv);
    for (int k = 1; k <= 4; ++k) {
      const float f1 = f1s[k], f2 = f2s[k];
      const bool q_worse = aq > f1 * ab || (eq > f2 * eb && dA <= t) || (aq > ab && b.icosv > q.icosv);
      if (bq == k) {
        if (ab > f1 * aq || (eb > f2 * eq && dA <= t) || (ab > aq && q.icosv > b.icosv)) return TAKE;
        if (q_worse) return REJECT;
      }
      if (bb == k) {
        if (q_worse) return REJECT;
        if (f1 * ab > aq || (f2 * eb > eq && dA <= t) || (ab > aq && q.icosv > b.icosv)) return TAKE;
      }
    }
    if (q.icosv - 0.2f > b.icosv && ab > aq) return TAKE;
    if (b.icosv - 0.2f > q.icosv && aq > ab) return REJECT;
    if (q.icosv > -0.001f && b.icosv > -0.001f) {
      if (ab > 1.1f * aq && eb > eq) return TAKE;
      if (aq > 1.1f * ab && eq > eb) return REJECT;
    }
    return cos_rule(q, b);
  }
  if (!(eq < eb - t)) return REJECT;
  static const float fq[5] = {0, 2.0f, 1.5f, 1.1f, 1.1f};
  float f = 1.0f;
  if (band(q.icosv) > 0)
    f = fq[band(q.icosv)];
  else if (q.icosv >= -0.087155f && q.icosv < -0.01f)
    f = 1.05f;
  if (ab > f * aq || eq < eb - f * t || (ab > aq && q.icosv > b.icosv)) return TAKE;
  if (band(b.icosv) > 0 && q.icosv > -0.01f && fq[band(b.icosv)] * ab > aq) return TAKE;
  return REJECT;
}

// ---- the cascade ----

struct Selection {
  const ApexSegment& g;
  bool node_variant;
  Ctx c;
  bool have = false;
  Cand best{};
};

bool on_collapsed_side(const ApexSegment& g, float u, float v) {
  switch (g.side) {
    case 1: return std::fabs(v - CURSURF.v0) < 1e-4f;
    case 2: return std::fabs(u - CURSURF.u0) < 1e-4f;
    case 3: return std::fabs(v - CURSURF.v1) < 1e-4f;
    case 4: return std::fabs(u - CURSURF.u1) < 1e-4f;
    default: return false;
  }
}

// The measures of candidate q (working parameters and point set); false
// when it is degenerate.
bool measure(const ApexSegment& g, Cand& q, int point_singularity) {
  get_apex_chord_deviation(g.surf, g.net, g.w, g.bin, g.s, g.e, q.xyz, g.us, g.vs, g.ue, g.ve, q.u, q.v,
                           point_singularity, q.abs_error, q.ratio, q.abs_error1, q.abs_error2);
  const float sq[3] = {q.xyz[0] - g.s[0], q.xyz[1] - g.s[1], q.xyz[2] - g.s[2]};
  float cr[3];
  CROSSPROD(g.seg, sq, cr);
  const float area = std::sqrt(DOTPROD(cr, cr));
  if (!(area > 1e-4f)) return false;
  float gp[3];
  const int mode = 1, colour = -1;
  if (point_singularity) {
    const float centre[3] = {(g.s[0] + g.e[0] + q.xyz[0]) / 3, (g.s[1] + g.e[1] + q.xyz[1]) / 3,
                             (g.s[2] + g.e[2] + q.xyz[2]) / 3};
    float u = CURSURF.umin, v = CURSURF.vmin;
    SURFCLOSEPT(g.surf, centre, u, v);
    SURFPTSUV(g.surf, mode, u, v, colour, gp);
  } else {
    const float u = float((g.us + g.ue + q.u) / 3), v = float((g.vs + g.ve + q.v) / 3);
    SURFPTSUV(g.surf, mode, u, v, colour, gp);
  }
  auto fan = [&](const float* p, const float* r) {
    const float a[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    const float b[3] = {gp[0] - p[0], gp[1] - p[1], gp[2] - p[2]};
    float x[3];
    CROSSPROD(a, b, x);
    return std::sqrt(DOTPROD(x, x));
  };
  const float sum = fan(g.s, g.e) + fan(g.e, q.xyz) + fan(q.xyz, g.s);
  if (!(sum > 1e-4f)) return false;
  q.error = std::clamp((sum - area) / sum, 0.f, 1.f);
  float e1[3] = {g.s[0] - q.xyz[0], g.s[1] - q.xyz[1], g.s[2] - q.xyz[2]};
  float e2[3] = {g.e[0] - q.xyz[0], g.e[1] - q.xyz[1], g.e[2] - q.xyz[2]};
  int f1 = 0, f2 = 0;
  float l1 = 0, l2 = 0, tol = 1e-4f;
  UNITVECTOL(e1, f1, l1, tol);
  UNITVECTOL(e2, f2, l2, tol);
  if (f1 != 1 || f2 != 1) return false;
  q.cos_apex = DOTPROD(e1, e2);
  q.mdist = std::min(l1, l2);
  q.icosv = std::min(-DOTPROD(e1, g.d), DOTPROD(e2, g.d));
  if (g.normal_unreliable == 0) {
    float nrm[3];
    CROSSPROD(e1, g.d, nrm);
    int fl = 0;
    float len = 0, t2 = 1e-4f;
    UNITVECTOL(nrm, fl, len, t2);
    q.normal_dot = fl == 1 ? DOTPROD(nrm, g.n) : -1;
  }
  return true;
}

// The free parameter of a candidate on the collapsed side from the end
// whose other parameter equals the other candidate's.
void singular_parameters(const ApexSegment& g, Cand& x, const Cand& other) {
  if (!on_collapsed_side(g, x.u, x.v)) return;
  const bool odd = g.side % 2 == 1;
  const float o = odd ? other.v : other.u;
  const bool at_s = std::fabs(o - float(odd ? g.vs : g.us)) < 1e-4f;
  const bool at_e = std::fabs(o - float(odd ? g.ve : g.ue)) < 1e-4f;
  const double from = at_e && !at_s ? (odd ? g.ue : g.ve) : (odd ? g.us : g.vs);
  (odd ? x.u : x.v) = float(from);
}

Verdict cascade(Selection& sel, const Cand& q) {
  const ApexSegment& g = sel.g;
  const Cand& b = sel.best;
  const bool F = sel.node_variant;
  if (F && g.singular_surface == 1) {
    const auto next_to_pole = [&](int n) { return n == g.pole_prev || n == g.pole_next; };
    if ((next_to_pole(g.ns->node) && g.ne->loop == 0) || (next_to_pole(g.ne->node) && g.ns->loop == 0)) {
      if (b.node == g.pole && q.loop > 0) return REJECT;
      if (q.node == g.pole && b.loop > 0) return TAKE;
    }
  }
  if (g.normal_unreliable == 0) {
    const float cq = q.normal_dot, cb = b.normal_dot;
    if (((cq < 0.766044f && cb > 0.984808f) || (cq < 0.5f && cb > 0.939693f)) && worse_all(q, b)) return REJECT;
    if (((cq > 0.984808f && cb < 0.766044f) || (cq > 0.939693f && cb < 0.5f)) && better_all(q, b)) return TAKE;
  }
  if (F) {
    const int l = g.ns->loop;
    if (l > 0 && l == g.ne->loop && l == q.loop && q.icosv < -0.965926f && b.icosv > -0.707169f) return REJECT;
    if (l > 0 && l == g.ne->loop && l == b.loop && b.icosv < -0.965926f && q.icosv > -0.707169f) return TAKE;
  }
  if (g.singular_surface == 0) {
    if (q.error > 0.5f && b.error < 0.1f) return REJECT;
    if (q.error < 0.1f && b.error > 0.5f) return TAKE;
  }
  auto far_rule = [&]() {
    if (!(q.error <= g.err_threshold && b.error <= g.err_threshold)) return NONE;
    const double t = 1.42 * g.lc;
    if (b.far_dist > t && q.far_dist < t) return TAKE;
    if (b.far_dist < t && q.far_dist > t) return REJECT;
    return NONE;
  };
  if (!F) {
    const Verdict v = far_rule();
    if (v != NONE) return v;
  }
  const Ctx& c = sel.c;
  if (c.SU < 1.6 * c.tu && c.SV < 1.6 * c.tv) {
    if (better_all(q, b)) return TAKE;
    if (worse_all(q, b)) return REJECT;
    return q.cos_apex < b.cos_apex ? TAKE : REJECT;
  }
  if (F) {
    const Verdict v = far_rule();
    if (v != NONE) return v;
  }
  Cand bb = b, qq = q;
  if (g.singular_surface == 1) {
    singular_parameters(g, bb, q);
    singular_parameters(g, qq, b);
  }
  Verdict v = stage_distance_box_direction(c, g, F, bb, qq);
  if (v == NONE) v = stage_lines_and_sides(c, g, bb, qq);
  if (v == NONE) v = stage_outside_and_tolerance(c, g, F, bb, qq);
  return v;
}

Ctx make_ctx(const ApexSegment& g) {
  Ctx c{};
  c.uS = g.us, c.vS = g.vs, c.uE = g.ue, c.vE = g.ve, c.umin = g.umin, c.umax = g.umax, c.vmin = g.vmin;
  c.vmax = g.vmax, c.tu = g.tu, c.tv = g.tv, c.umid = g.umid, c.vmid = g.vmid;
  c.SU = std::fabs(g.umax - g.umin), c.SV = std::fabs(g.vmax - g.vmin);
  c.nSu = c.nSv = c.nEu = c.nEv = 1e8;
  return c;
}

// Folds candidate q into the nearest distances from the segment's ends.
void near_ends(const ApexSegment& g, const Cand& q, Ctx& c) {
  float ds = 0, de = 0;
  DIST3D(g.s, q.xyz, ds);
  DIST3D(g.e, q.xyz, de);
  if (std::fabs(q.u - g.us) < g.tu) c.nSu = std::min(c.nSu, double(ds));
  if (std::fabs(q.v - g.vs) < g.tv) c.nSv = std::min(c.nSv, double(ds));
  if (std::fabs(q.u - g.ue) < g.tu) c.nEu = std::min(c.nEu, double(de));
  if (std::fabs(q.v - g.ve) < g.tv) c.nEv = std::min(c.nEv, double(de));
}

template <class Entry, class Fill, class Far>
void select_apex(const ApexSegment& g, Entry* head, bool node_variant, ApexChoice& choice, Fill fill, Far far) {
  if (!head) return;
  Selection sel{g, node_variant, make_ctx(g)};
  Ctx& c = sel.c;
  for (Entry* r = head; r; r = r->next) {
    Cand q{};
    fill(r, q);
    near_ends(g, q, c);
  }
  for (Entry* r = head; r; r = r->next) {
    Cand q{};
    fill(r, q);
    q.far_dist = far(r);
    int point_singularity = 0;
    if (g.singular_surface == 1 && on_collapsed_side(g, q.u, q.v)) {
      point_singularity = 1;
      if (g.side % 2 == 1)
        q.u = float(g.us);
      else
        q.v = float(g.vs);
    }
    if (g.singularity == 1) point_singularity = 1;
    q.normal_dot = choice.normal_dot_product;
    if (!measure(g, q, point_singularity)) continue;
    if (sel.have && cascade(sel, q) != TAKE) continue;
    sel.have = true;
    sel.best = q;
  }
  if (!sel.have) return;
  const Cand& b = sel.best;
  choice.point = b.ptr;
  choice.abs_error = b.abs_error, choice.error = b.error, choice.cos_apex = b.cos_apex, choice.icosv = b.icosv;
  choice.far_dist = b.far_dist, choice.ratio = b.ratio, choice.mdist = b.mdist;
  choice.abs_error1 = b.abs_error1, choice.abs_error2 = b.abs_error2;
  if (g.normal_unreliable == 0) choice.normal_dot_product = b.normal_dot;
}

}  // namespace

void select_front_node_apex(const ApexSegment& g, NodePtr* const* list, ApexChoice& choice) {
  select_apex(
      g, *list, true, choice,
      [&](NodePtr* e, Cand& q) {
        FrontNode* f = e->node;
        q.ptr = f;
        q.u = f->u, q.v = f->v;
        q.node = f->node, q.loop = f->loop;
        const float* x = g.xyz[f->node];
        q.xyz[0] = x[0], q.xyz[1] = x[1], q.xyz[2] = x[2];
      },
      [](NodePtr* e) { return e->value; });
}

void select_interior_point_apex(const ApexSegment& g, PointPtr* const* list, ApexChoice& choice) {
  select_apex(
      g, *list, false, choice,
      [&](PointPtr* e, Cand& q) {
        DataPoint* p = e->point;
        q.ptr = p;
        q.u = p->u, q.v = p->v;
        q.xyz[0] = p->x, q.xyz[1] = p->y, q.xyz[2] = p->z;
      },
      [](PointPtr* e) { return e->far_dist; });
}

namespace {
Cand to_cand(const ApexCandidate& a) {
  Cand c{};
  c.ptr = a.point;
  c.u = a.u, c.v = a.v;
  for (int k = 0; k < 3; ++k) c.xyz[k] = a.xyz[k];
  c.node = a.node, c.loop = a.loop;
  const ApexChoice& m = a.m;
  c.abs_error = m.abs_error, c.error = m.error, c.cos_apex = m.cos_apex, c.icosv = m.icosv;
  c.far_dist = m.far_dist, c.ratio = m.ratio, c.mdist = m.mdist, c.abs_error1 = m.abs_error1;
  c.abs_error2 = m.abs_error2, c.normal_dot = m.normal_dot_product;
  return c;
}
}  // namespace

int compare_front_step_apexes(const ApexSegment& g, const ApexCandidate& node, const ApexCandidate& point) {
  Ctx c = make_ctx(g);
  const Cand b = to_cand(node), q = to_cand(point);
  near_ends(g, b, c);
  near_ends(g, q, c);
  const bool b_band = c.inU(b.u) || c.inV(b.v), q_band = c.inU(q.u) || c.inV(q.v);
  Verdict v = NONE;
  if (b_band && !q_band) {
    v = direction_case(c, g, false, b, q);
    if (v == COS) v = cos_rule(q, b);
  } else if (q_band && !b_band) {
    v = direction_case(c, g, false, q, b);
    v = v == COS ? cos_rule(q, b) : invert(v);
  }
  if (v == NONE) {
    if (c.large() && c.inU(b.u) && c.inU(q.u) && c.inV(b.v) && c.inV(q.v))
      v = (std::fabs(b.u - q.u) < 1e-5 || std::fabs(b.v - q.v) < 1e-5) ? cos_rule(q, b) : mdist_rule(q, b);
    else if (c.inU(b.u) && c.inV(q.v))
      v = different_lines(c, g, b, q);
    else if (c.inV(b.v) && c.inU(q.u))
      v = different_lines(c.swapped(), g, swap_uv(b), swap_uv(q));
  }
  if (v == NONE) v = lines_and_sides_from_mid(c, g, b, q);
  if (v == NONE) v = outside_rules(c, b, q, c.tu, c.tv);
  return v == TAKE ? 1 : v == REJECT ? -1 : 0;
}
