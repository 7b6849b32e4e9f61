// The restraining-force prediction of a draw bead. The sheet is followed
// through the bends and unbends over the bead and shoulder radii (thinning,
// accumulated plastic strain, power-law hardening, a plane-strain
// anisotropy factor); the bend forces grow by the friction of the wrap and
// a friction share of the elastic bending force of the land is added. All
// arithmetic is in 32-bit floats; forces are per unit bead length.
#include "analysis/drawbeads/bead_force.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analysis/curves/load_curve_store.h"
#include "base/messages.h"
#include "base/questions.h"
#include "readers/deck_names.h"

float BEADFORCEPAR[BEADFORCE_PARAMS];
int BEADBENDS = 0;

namespace {

constexpr float DEFAULTS[BEADFORCE_PARAMS] = {6.0f,    6.0f,   55.0f,    55.0f, 3.0f,     3.0f,   55.0f, 55.0f,
                                              18.0f,   0.0f,   5.0f,     3000.0f, 1.0f,   0.23f,  1025.0f, 1.9f,
                                              0.012f,  207000.0f, 0.3f,  210.0f,  0.45f,    0.125f, 5.0f};
constexpr float DEG = 3.1415927f / 180.0f;
constexpr int MAX_BENDS = 10;
// A curve keeps its last pair reserved; (0, 0) takes the first.
constexpr int MAX_STEPS = CURVEPT_USE - 1;

// The working values of one run.
struct Work {
  float r1, r2, a1, a2, r3, r4, a3, a4, land, gap, depth, t, n, k, r, e, nu, sy, mu;
  int steps;
  float ep;     // plane-strain modulus
  float m;      // anisotropy factor
  float b = 1;  // strip width
  float ti[MAX_BENDS + 1], eps[MAX_BENDS + 1], acc[MAX_BENDS + 1], df[MAX_BENDS + 1];
};
Work W;

// The store slot of the curve this run builds; 0 when its begin was refused.
int g_building = 0;

void load_work() {
  const float* p = BEADFORCEPAR;
  W.r1 = p[0], W.r2 = p[1], W.a1 = p[2], W.a2 = p[3], W.r3 = p[4], W.r4 = p[5], W.a3 = p[6], W.a4 = p[7];
  W.land = p[8], W.gap = p[9], W.depth = p[10], W.t = p[12], W.n = p[13], W.k = p[14], W.r = p[15];
  W.e = p[17], W.nu = p[18], W.sy = p[19], W.mu = p[21];
  const float s = std::trunc(p[22]);
  W.steps = s > 0 ? int(std::min(s, float(MAX_STEPS))) : 0;
}

// The wrap angle of one side at depth d for radii ra, rb; the cap is
// the side's largest wrap angle (radians).
float wrap_angle(float d, float ra, float rb, float cap) {
  const float l = W.t + ra + rb, v = d / l, w = l / (W.t + W.gap + ra + rb);
  float th;
  if (v == 1.0f && w == 1.0f)
    th = 1.5707964f;
  else if (W.t + W.gap == W.t)
    th = std::atan(v * (2.0f - v) / (2.0f * (1.0f - v)));
  else
    th = std::atan(w * (std::sqrt((1.0f - v) * (1.0f - v) + v * (2.0f - v) * (1.0f - w * w)) - 1.0f + v) /
                   (1.0f - w * w));
  return std::isnan(th) ? cap : std::min(th, cap);
}

// The elastic depth limit of radius rr.
float elastic_depth(float rr) { return 2.0f * rr * (W.t + 2.0f * rr) * W.sy / (W.ep * W.t); }

void store_full() {
  ring_bell();
  print_msg(101773, "");
}

}  // namespace

void CHKBEADANGLES(int& status) {
  const float angles[4] = {W.a1, W.a2, W.a3, W.a4};
  const int messages[4] = {102319, 102320, 102322, 102323};
  for (int i = 0; i < 4; ++i)
    if (!(angles[i] >= 0.0f && angles[i] <= 90.0f)) {
      print_msg(messages[i], "");
      status = -1;
    }
}

void BEADFORCEINIT() {
  W.a1 *= DEG, W.a2 *= DEG, W.a3 *= DEG, W.a4 *= DEG;
  const float r = W.r, a = r >= 1.0f ? 2.0f : r + 1.0f;
  W.m = 0.5f * std::pow(2.0f * (r + 1.0f), 1.0f / a) *
        std::pow(std::pow(2.0f * r + 1.0f, 1.0f / (1.0f - a)) + 1.0f, 1.0f - 1.0f / a);
  W.ep = W.e / (1.0f - W.nu * W.nu);
  GENCURVEOP(0.0f, 0.0f, 1);
}

void BEADFORCEAT(const float& d) {
  const float th1 = wrap_angle(d, W.r1, W.r3, W.a3), th2 = wrap_angle(d, W.r2, W.r4, W.a4);
  const float s1 = std::sin(th1), s2 = std::sin(th2);
  const float ra = W.r3 / s1, rb = W.r1 / s1, rc = W.r2 / s2, rd = W.r4 / s2;
  float de = d;
  for (float rr : {W.r1, W.r2, W.r3, W.r4}) de = std::min(de, elastic_depth(rr));
  const float span = W.land + W.r3 + W.r4;
  const float fe = 16.0f * W.e * W.b * W.t * W.t * W.t * de / (span * span * span);
  const int nb = BEADBENDS == 4 || BEADBENDS == 6 ? BEADBENDS : 8;
  const float radii8[8] = {ra, ra, rb, rb, rc, rc, rd, rd}, radii6[6] = {ra, ra, rb, rb, rd, rd};
  const float* radii = nb == 6 ? radii6 : radii8;
  const float n = W.n, r = W.r, m = W.m;
  W.ti[0] = W.t, W.acc[0] = 0.0f;
  for (int i = 1; i <= nb; ++i) {
    const float rho = radii[i - 1], tp = W.ti[i - 1];
    const float lam = std::log(2.0f * (tp + rho) / (tp + 2.0f * rho));
    W.ti[i] = tp * std::exp(-lam / 4.0f);
    W.eps[i] = m * lam;
    W.acc[i] = W.acc[i - 1] + W.eps[i] / 4.0f;
    const float ti = W.ti[i], e = W.eps[i], j = W.acc[i];
    const float c1 = 1.0f - ti * ti / (48.0f * rho * rho), c2 = 1.0f + ti / (4.0f * rho),
                c3 = 1.0f + 2.0f * rho / ti, p = W.b * ti * W.k / (n + 1.0f);
    W.df[i] = p * c3 * (2.0f * r + 1.0f) / ((r + 1.0f) * (r + 1.0f)) *
              ((c2 / (n + 3.0f)) * (std::pow(j + e, n + 3.0f) - std::pow(j, n + 3.0f)) -
               (m * c1 + c2 * e / 2.0f) * e * std::pow(j, n + 1.0f) +
               ((m * c1 - j * c2) / (n + 2.0f)) * (std::pow(j + e, n + 2.0f) - std::pow(j, n + 2.0f)));
  }
  auto ex = [&](float x) { return std::exp(W.mu * x); };
  const float h = W.mu * fe / 2.0f;
  const float* f = W.df;
  float force;
  if (nb == 4)
    force = ex(2 * th1) * f[1] + (f[2] + f[3] + h) * ex(th1) + f[4];
  else if (nb == 6)
    force = ex(2 * th1 + 2 * th2) * f[1] + (f[2] + f[3] + h) * ex(th1 + 2 * th2) + (f[4] + f[5] + h) * ex(th2) + f[6];
  else
    force = ex(2 * th1 + 2 * th2) * f[1] + (f[2] + f[3] + h) * ex(th1 + 2 * th2) + (f[4] + f[5]) * ex(2 * th2) +
            (f[6] + f[7] + h) * ex(th2) + f[8];
  const float thousandths = force / 1000.0f;
  GENCURVEOP(d, thousandths * 1000.0f, 3);
}

void GENCURVEOP(const float& x, const float& y, const int& operation) {
  if (operation == 1) {
    g_building = 0;
    if (NCURVE >= CURVE_MAX) return store_full();
    MAXLCID = NCURVE < 1 ? 1 : MAXLCID + 1;
    const int k = ++NCURVE;
    CURVEID[k] = MAXLCID;
    CURVEKIND[k] = CURVEKIND_BEADFORCE;
    CURVENPT[k] = 0;
    char name[9] = "RFB00001";
    for (int c = 1, s = 1; s < k; ++s)
      if (std::memcmp(name, CURVENAME[s], 8) == 0) {
        PUTNAMENUM(name, ++c);
        s = 0;
      }
    std::memcpy(CURVENAME[k], name, 8);
    g_building = k;
    return;
  }
  // A begin that the full store refused leaves nothing to add to.
  if (g_building == 0 || g_building != NCURVE) return store_full();
  const int k = g_building;
  if (operation == 3) {
    if (CURVENPT[k] >= CURVEPT_USE) return;
    CURVEXY[k][CURVENPT[k]][0] = x;
    CURVEXY[k][CURVENPT[k]][1] = y;
    ++CURVENPT[k];
  } else if (operation == 4) {
    g_building = 0;
    if (CURVENPT[k] < 2) {
      ring_bell();
      print_msg(101775, "");
      --NCURVE;
      --MAXLCID;
      return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.8s,%8d", CURVENAME[k], CURVEID[k]);
    print_msg(102325, text);
  }
}

void PREDICTBEADFORCE() {
  std::copy(DEFAULTS, DEFAULTS + BEADFORCE_PARAMS, BEADFORCEPAR);
  int ok = 0, bends = BEADBENDS;
  ask_drawbead_parameters(ok, bends, BEADFORCEPAR);
  if (ok != 1) return;
  BEADBENDS = bends;
  load_work();
  int status = 0;
  CHKBEADANGLES(status);
  if (status == -1) return;
  BEADFORCEINIT();
  GENCURVEOP(0.0f, 0.0f, 3);
  // A full depth not above 0 has no defined force: only (0, 0) is kept and
  // the finish drops the curve.
  if (W.depth > 0.0f)
    for (int i = 1; i <= W.steps; ++i) {
      const float d = float(i) * (W.depth / float(W.steps));
      BEADFORCEAT(d);
      if (d >= W.depth) break;
    }
  GENCURVEOP(0.0f, 0.0f, 4);
}
