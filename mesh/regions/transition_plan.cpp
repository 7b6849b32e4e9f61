#include "mesh/regions/transition_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mesh/pave_driver_records.h"

namespace {
int opp(int k) { return k + 2 > 4 ? k - 2 : k + 2; }
int prev_side(int k) { return k == 1 ? 4 : k - 1; }
int next_side(int k) { return k == 4 ? 1 : k + 1; }

// Appends entries; false once the plan is full.
struct Writer {
  TransitionPlan& p;
  bool full = false;
  void add(int kind, int side, int count) {
    if (p.kount >= PLAN_CAP) {
      full = true;
      return;
    }
    ++p.kount;
    p.NROUND[p.kount][0] = kind, p.NROUND[p.kount][1] = side, p.NROUND[p.kount][2] = count;
  }
};
}  // namespace

void build_transition_plan(const int* nseg, TransitionPlan& plan, int& status) {
  status = 0;
  plan = TransitionPlan{};
  const int c[5] = {0, nseg[0], nseg[1], nseg[2], nseg[3]};
  const int d13 = std::abs(c[3] - c[1]), d24 = std::abs(c[4] - c[2]);
  if (d13 <= d24) {
    plan.nbig = c[4] >= c[2] ? 4 : 2;
    plan.NTOTAL = d24, plan.NCNBEND = d13;
    plan.nbig2 = c[3] >= c[1] ? 3 : 1;
  } else {
    plan.nbig = c[3] >= c[1] ? 3 : 1;
    plan.NTOTAL = d13, plan.NCNBEND = d24;
    plan.nbig2 = c[4] >= c[2] ? 4 : 2;
  }
  plan.nsmal = opp(plan.nbig), plan.NSMAL2 = opp(plan.nbig2);
  plan.NTRIROW = plan.NTOTAL - plan.NCNBEND;
  const int half = plan.NTRIROW / 2, odd = plan.NTRIROW % 2;
  plan.first_long = plan.nbig2 == prev_side(plan.nbig) ? plan.nbig2 : plan.nbig;
  Writer w{plan};
  const int nbig = plan.nbig;
  if (plan.NTOTAL == 0) {
    w.add(PLAN_FINAL, 0, 0);
    return;
  }
  const bool ok13 = c[1] >= d24 && c[3] >= d24, ok24 = c[2] >= d13 && c[4] >= d13;
  int S = 0;
  if (ok13 && ok24) {
    // Corner-bend plan.
    plan.NASIDE = c[1] >= d24 + 2 && c[3] >= d24 + 2 && c[2] >= d13 + 2 && c[4] >= d13 + 2 && c[1] > 2 &&
                          c[2] > 2 && c[3] > 2 && c[4] > 2
                      ? 1
                      : 0;
    const int r = c[plan.NSMAL2] - plan.NTOTAL - 2 * plan.NASIDE;
    const int span = plan.NCNBEND + half + odd;
    if (r <= 0) plan.nstep = 0;
    else if (r >= span) plan.nstep = r / (span + 1);
    else {
      const int q = (span + 1) / r, m = (span + 1) % r;
      plan.nstep = m == 1 ? -q : -q - 1;
    }
    int counter = 0;
    auto group = [&] {
      ++counter;
      if (plan.nstep > 0)
        for (int k = 0; k < plan.nstep; ++k) w.add(PLAN_ROW, nbig, 0);
      else if (plan.nstep < 0 && counter % -plan.nstep == 0)
        w.add(PLAN_ROW, nbig, 0);
    };
    const int A = std::min(plan.NCNBEND, half), B = std::abs(plan.NCNBEND - half);
    if (plan.NASIDE == 1) w.add(PLAN_RING, 0, 0);
    group();
    for (int i = 1; i <= A; ++i) {
      w.add(PLAN_CORNER_BEND, nbig, 0);
      group();
      w.add(PLAN_DIAMOND, nbig, 0);
      if (i < A || B > 0) group();
    }
    for (int j = 1; j <= B; ++j) {
      if (plan.NCNBEND < half) w.add(PLAN_DIAMOND, nbig, 0);
      else w.add(PLAN_CORNER_BEND, nbig, 0);
      if (j < B) group();
    }
    if (odd == 1) w.add(PLAN_REDUCTION, nbig, 1);
    w.add(PLAN_FINAL, 0, 0);
  } else if (ok24 || ok13) {
    // Side-bend plan.
    S = ok24 ? (c[3] >= c[1] ? 3 : 1) : (c[4] >= c[2] ? 4 : 2);
    plan.NBTYP = c[prev_side(S)] >= c[next_side(S)] ? 2 : 3;
    int R = std::max(1, c[plan.NSMAL2] - (S == nbig ? plan.NCNBEND : 0));
    plan.nstep = plan.NTRIROW / R;
    if (R > plan.NTRIROW) R = plan.NTRIROW, plan.nstep = 1;
    int rem = plan.NTRIROW - plan.nstep * R;
    const int m = std::min(R, plan.NCNBEND);
    auto reduction = [&] {
      w.add(PLAN_REDUCTION, nbig, rem > 0 ? plan.nstep + 1 : plan.nstep);
      if (rem > 0) --rem;
    };
    for (int k = 0; k < m - 1; ++k) {
      w.add(PLAN_SIDE_BEND, S, 0);
      reduction();
    }
    if (m >= 1) w.add(PLAN_SIDE_BEND, S, 0);
    for (int k = 0; k < plan.NCNBEND - m; ++k) w.add(PLAN_SIDE_BEND, S, 0);
    for (int k = 0; k < R - m; ++k) reduction();
    if (m >= 1) reduction();
    w.add(PLAN_FINAL, 0, 0);
    if (!w.full && plan.nstep > 1) GRADEROWCUT(plan, plan.NTRIROW, R, c[nbig], nbig, S);
  }
  if (w.full) {
    plan.kount = 0;
    status = 1;
  }
}

void GRADEROWCUT(TransitionPlan& plan, const int& ntrirow, const int& r, const int& nsegbig, const int& nbig,
                 const int& s) {
  if (plan.kount == 0) return;
  int t = 0;
  for (int p = 1, j = r; j > 0; ++p) {
    int seen = 0;
    bool ended = false;
    for (int e = 1; e <= plan.kount; ++e) {
      if (plan.NROUND[e][0] != PLAN_REDUCTION) continue;
      ++seen;
      if (seen < j) {
        plan.NROUND[e][2] = p == 1 ? 1 : plan.NROUND[e][2] + 1;
        if (++t >= ntrirow) return;
      } else {
        ended = true;
        break;
      }
    }
    if (!ended) break;
    --j;
  }
  int d = nsegbig;
  for (int e = 1; e <= plan.kount && t < ntrirow; ++e) {
    const int kind = plan.NROUND[e][0];
    if (kind == PLAN_RING) d -= 2;
    else if (kind == PLAN_SIDE_BEND) d -= s == nbig ? 2 : 1;
    else if (kind == PLAN_REDUCTION && plan.NROUND[e][2] <= d / 2) {
      const int c = plan.NROUND[e][2];
      plan.NROUND[e][2] = c + 1;
      d -= c + 1;
    }
  }
}

void FITPLANSTEP(const float (*xyz)[3], TransitionPlan& plan, const int& nround, const int* nodes, const int& nbn,
                 const int* ncnpt, const int& ncorner, const float& size, const float* sdist, int& replan,
                 int& status) {
  replan = 0;
  status = 0;
  if (ncorner != 4 || nround < 1 || nround > plan.kount) return;
  int* e = plan.NROUND[nround];
  const int kind = e[0], d = e[1];
  if (kind != PLAN_REDUCTION && kind != PLAN_ROW && kind != PLAN_SIDE_BEND && kind != PLAN_DIAMOND) return;
  if (d < 1 || d > 4) return;
  const double s = ADAPTSIZE == 1 ? sdist[d] : size;
  int nseg[5];
  for (int k = 1; k <= 4; ++k) {
    const int a = ncnpt[k], b = k == 4 ? nbn + 1 : ncnpt[k + 1];
    nseg[k] = b - a;
  }
  if (kind != PLAN_ROW && (nseg[d] < 2 || nseg[d] > 4 || nseg[opp(d)] != 1)) return;
  if (nseg[prev_side(d)] < 3 || nseg[next_side(d)] < 3) return;
  double L = 0;
  for (int i = ncnpt[d]; i < ncnpt[d] + nseg[d]; ++i) {
    const int a = nodes[i], b = i + 1 > nbn ? nodes[1] : nodes[i + 1];
    const double dx = xyz[b][0] - xyz[a][0], dy = xyz[b][1] - xyz[a][1], dz = xyz[b][2] - xyz[a][2];
    L += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  if (kind == PLAN_ROW) {
    if (L / nseg[d] >= 0.75 * s) return;
    if (nseg[d] > 3 && L / (nseg[d] - 2) > 1.3 * s) return;
    replan = 1;
    int diamond = 0;
    for (int k = nround + 1; k <= plan.kount; ++k) {
      if (plan.NROUND[k][0] == PLAN_SIDE_BEND) return;
      if (!diamond && plan.NROUND[k][0] == PLAN_DIAMOND) diamond = k;
    }
    if (!diamond) return;
    e[0] = PLAN_DIAMOND;
    plan.NROUND[diamond][0] = PLAN_ROW, plan.NROUND[diamond][2] = 0;
    return;
  }
  if (L <= nseg[d] * s) return;
  if (plan.kount >= PLAN_CAP) {
    status = 1;
    return;
  }
  for (int k = plan.kount; k >= nround; --k)
    for (int i = 0; i < 3; ++i) plan.NROUND[k + 1][i] = plan.NROUND[k][i];
  e[0] = PLAN_ROW, e[1] = d, e[2] = 0;
  ++plan.kount;
  replan = 1;
}
