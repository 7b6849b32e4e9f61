#include <algorithm>
#include <cstdio>

#include "mesh/patch_mesh.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "mesh/regions/fillet_size.h"
#include "mesh/regions/mapped_mesh.h"
#include "mesh/regions/region_steps.h"
#include "mesh/regions/transition_plan.h"
#include "model/store.h"

namespace {
int opp(int k) { return k > 2 ? k - 2 : k + 2; }
int prev_side(int k) { return k == 1 ? 4 : k - 1; }
int next_side(int k) { return k == 4 ? 1 : k + 1; }

// The corners of the chain: positions of type lim or below; their count.
int take_corners(RegionChain& w, int lim) {
  int n = 0;
  for (int k = 1; k <= w.nbn; ++k)
    if (w.type[k] <= lim) {
      ++n;
      if (n <= 4) w.ncnpt[n] = k;
    }
  w.ncorner = std::min(n, 4);
  return n;
}

void close_chain(RegionChain& w) {
  const int e = w.nbn + 1;
  w.node[e] = w.node[1], w.u[e] = w.u[1], w.v[e] = w.v[1];
}

void side_counts(const RegionChain& w, int* c) {
  c[1] = w.ncnpt[2] - 1, c[2] = w.ncnpt[3] - w.ncnpt[2], c[3] = w.ncnpt[4] - w.ncnpt[3];
  c[4] = w.nbn - w.ncnpt[4] + 1;
}

// Iterations of one call; a region that has not closed after as many
// iterations as it has boundary positions is handed back.
constexpr int ITERATIONS_PER_POSITION = 1;
}  // namespace

void surf4lmesh(const int& ns, const int& istart, int& iend, int* nodes, float* u, float* v, float* a, float* b,
                int* type, const float* sizes, const int& uniform, const int& part, int& nqflg,
                const int& nbase, int& handback, int& meshflg) {
  meshflg = 0;
  handback = 0;
  const int nbn = iend - istart;
  if (nbn < 4 || nbn + 1 > PAVE_FRONT_CAP) return;  // no region, or beyond the working tables
  static RegionChain w, next;
  w.resize(PAVE_FRONT_CAP), next.resize(PAVE_FRONT_CAP);
  w.nbn = nbn;
  for (int k = 1; k <= nbn + 1; ++k) {
    const int i = istart + k - 1;
    w.node[k] = nodes[i], w.u[k] = u[i], w.v[k] = v[i], w.a[k] = a[i], w.b[k] = b[i], w.type[k] = type[i];
  }
  const float size = uniform == 1 ? sizes[0] : 0.25f * (sizes[0] + sizes[1] + sizes[2] + sizes[3]);
  const int found = take_corners(w, 4);
  if (found < 4) return;
  if (found > 4 && take_corners(w, 3) != 4) return;
  rotate_chain(w, w.ncnpt[1]);

  int use_fillet = nfillet, use_equal = nequilateral;
  if (nfillet < 1) {
    const int saved_f = nfillet, saved_e = nequilateral;
    int nc = 4;
    const int given = 0;
    FILLETSIZE(0, NODXYZ, w.node.data(), 1, w.nbn, w.type.data(), w.ncnpt, nc, given, 4);
    use_fillet = nfillet, use_equal = nequilateral;
    nfillet = saved_f, nequilateral = saved_e;
  }
  if (use_fillet == 1 || use_equal >= 1) {
    if (use_fillet == 1) nqflg = 0;
    const int start = use_fillet == 1 ? 0 : use_equal, flag = 0;
    const int elems = NELEM;
    mesh_fillet_patch(ns, w.node.data(), w.u.data(), w.v.data(), w.nbn, w.a.data(), w.b.data(), w.type.data(), 4,
                      w.ncnpt, size, part, sdist, start, flag, meshflg);
    if (meshflg == 0 || NELEM != elems) {
      if (meshflg > 0) std::printf("ns,meshflg %d %d\n", ns, meshflg);
      return;
    }
    // Refused before anything was made (the patch mesher takes equal
    // opposite counts only): the region's own transitions mesh it, rather
    // than handing it back as it came to a paver that would hand it here
    // again.
    meshflg = 0;
  }

  TransitionPlan plan;
  int st = 0, c[5];
  side_counts(w, c);
  build_transition_plan(c + 1, plan, st);
  int nround = 0;
  const int elems0 = NELEM;
  const int limit = ITERATIONS_PER_POSITION * nbn + 4;
  // Until a step has changed the region its loop stands unchanged in the
  // caller's arrays: handing it back is then only the flag.
  bool changed = false;
  auto hand_back = [&] {
    changed = changed || NELEM != elems0;
    handback = 1;
    if (changed) RETURNLOOP(ns, w, istart, iend, nodes, u, v, a, b, type, size, handback);
  };
  // After a final step that could not be carried out (stop set).
  auto stopped = [&](int stop) {
    if (!stop || meshflg > 0) return;
    hand_back();
    if (handback == 0) meshflg = 1;
  };
  for (int iteration = 1;; ++iteration) {
    if (iteration > limit) return hand_back();
    ++nround;
    int replan = 0, stop = 0;
    if (w.ncorner != 4) return hand_back();
    side_counts(w, c);
    const int ndiff1 = c[3] - c[1], ndiff2 = c[4] - c[2];
    int nplace[5] = {0, 1, 1, 1, 1}, nsem[5] = {0, 0, 0, 0, 0};
    int ones = 0;
    for (int k = 1; k <= 4; ++k) {
      if (c[k] == 0) return hand_back();
      ones += c[k] == 1;
    }
    if (ones >= 3) {
      ONEONEONEMESH(ns, w, size, part, nqflg, meshflg, stop);
      return stopped(stop);
    }
    for (int k = 1; k <= 4; ++k)
      if (c[k] == 1 && c[next_side(k)] == 1) {
        ONEONEMESH(ns, w, size, part, nqflg, meshflg, stop);
        return stopped(stop);
      }

    enum { ROW, CORNER_BEND, SIDE_BEND, DIAMOND } step = ROW;
    int nside = 0, nsem1 = 0, nsem2 = 0, nbtyp = 0, count = 0;
    auto mapped = [&] {
      // The marching rows run along the longer pair of sides: each row is
      // laid off the one before it and lags a little where the face bends,
      // so over many rows across a long strip the lag adds up and the last
      // row, held to the far side, takes all of it in one long strip.
      const int N = 2 * (c[1] + c[2]);
      if (nqflg != 0 && c[2] > c[1] && w.nbn >= N && int(w.node.size()) > N) {
        static std::vector<int> rn;
        static std::vector<float> ru, rv;
        rn.assign(size_t(N) + 2, 0), ru.assign(size_t(N) + 2, 0), rv.assign(size_t(N) + 2, 0);
        for (int p = 1; p <= N + 1; ++p) {
          const int q = (p - 1 + c[1]) % N + 1;
          rn[size_t(p)] = w.node[size_t(q)], ru[size_t(p)] = w.u[size_t(q)], rv[size_t(p)] = w.v[size_t(q)];
        }
        quadsurmesh(ns, rn.data(), N, ru.data(), rv.data(), c[2], c[1], part, nqflg, size, st);
      } else {
        quadsurmesh(ns, w.node.data(), w.nbn, w.u.data(), w.v.data(), c[1], c[2], part, nqflg, size, st);
      }
      meshflg = st;
    };
    auto one_row = [&](int side) {
      int result = 0;
      ONEROWMESH(ns, w.node.data(), w.nbn, side, w.u.data(), w.v.data(), w.ncnpt, 4, size, part, result, nqflg,
                 st);
      meshflg = st;
    };
    if (plan.kount > 0) {
      if (nround > plan.kount) return;
      int kind = plan.NROUND[nround][0];
      if (kind == PLAN_REDUCTION || kind == PLAN_ROW || kind == PLAN_SIDE_BEND || kind == PLAN_DIAMOND) {
        FITPLANSTEP(NODXYZ, plan, nround, w.node.data(), w.nbn, w.ncnpt, w.ncorner, size, sdist, replan, st);
        if (st) return hand_back();
      }
      kind = plan.NROUND[nround][0];
      const int side = plan.NROUND[nround][1], cnt = plan.NROUND[nround][2];
      switch (kind) {
        case PLAN_RING:
          nsem[1] = c[1], nsem[2] = c[2] - 1, nsem[3] = c[3] - 1, nsem[4] = c[4] - 2;
          break;
        case PLAN_CORNER_BEND: {
          const int sa = c[plan.nsmal], sb = c[plan.NSMAL2];
          if (sa > 1 && sb > 1) {
            step = CORNER_BEND, nside = plan.first_long;
            nsem1 = c[plan.first_long] - 2;
            nsem2 = c[plan.first_long == plan.nbig ? plan.nbig2 : plan.nbig] - 2;
          } else if (sb == 1 && c[plan.nbig2] == 2) {
            BENDFINAL(ns, w, plan.nbig, size, part, nqflg, meshflg, stop);
            return stopped(stop);
          } else if (sa == 1 && c[plan.nbig] == 2) {
            BENDFINAL(ns, w, plan.nbig2, size, part, nqflg, meshflg, stop);
            return stopped(stop);
          } else {
            step = SIDE_BEND, nside = side, nbtyp = plan.nbig2 == prev_side(side) ? 2 : 3;
          }
          break;
        }
        case PLAN_REDUCTION:
          std::fill(nplace + 1, nplace + 5, 0);
          nplace[side] = 1, nsem[side] = c[side] - cnt;
          if (c[plan.nbig2] == 1 && c[plan.NSMAL2] == 1) return one_row(side);
          break;
        case PLAN_FINAL:
          return mapped();
        case PLAN_ROW:
          std::fill(nplace + 1, nplace + 5, 0);
          nplace[side] = 1, nsem[side] = c[side];
          break;
        case PLAN_SIDE_BEND:
          step = SIDE_BEND, nside = side, nbtyp = plan.NBTYP;
          break;
        case PLAN_DIAMOND:
          step = DIAMOND, nside = side, count = cnt;
          break;
        default:
          return;
      }
    } else {
      if (ndiff1 == 0 && ndiff2 == 0) return mapped();
      bool decided = false;
      if (nround == 1) {
        if (c[1] >= 3 && c[2] >= 3 && c[3] >= 3 && c[4] >= 3) decided = true;  // a full ring, counts left free
        else nround = 2;
      }
      // Only one pair differs: a row on its longer side, cut by the
      // difference spread over the other pair's count (a strip when that
      // count is 1). Sides 2 and 4 (divisor side 1) or 1 and 3 (side 2).
      const int pair_diff = ndiff1 == 0 ? ndiff2 : ndiff1, divisor = ndiff1 == 0 ? 1 : 2;
      if (!decided && (ndiff1 == 0 || ndiff2 == 0)) {
        const int L = ndiff1 == 0 ? (pair_diff > 0 ? 4 : 2) : (pair_diff > 0 ? 3 : 1);
        if (c[divisor] == 1) return one_row(L);
        const int k = std::max(1, (std::abs(pair_diff) + c[divisor] - 1) / c[divisor]);
        std::fill(nplace + 1, nplace + 5, 0);
        nplace[L] = 1, nsem[L] = c[L] - std::min(k, c[L] - 1);
        decided = true;
      }
      if (!decided) {
        bool small = true, large = true;
        for (int k = 1; k <= 4; ++k) small = small && c[k] >= 2 && c[k] <= 3, large = large && c[k] > 2;
        if (small) {
          SIBYSIMESH(ns, w, size, part, nqflg, meshflg, stop);
          return stopped(stop);
        }
        if (large) {
          step = CORNER_BEND;
          if (ndiff1 > 0 && ndiff2 > 0) nside = 3, nsem1 = c[3] - 2, nsem2 = c[4] - 2;
          else if (ndiff1 > 0) nside = 2, nsem1 = c[2] - 2, nsem2 = c[3] - 2;
          else if (ndiff2 > 0) nside = 4, nsem1 = c[4] - 2, nsem2 = c[1] - 2;
          else nside = 1, nsem1 = c[1] - 2, nsem2 = c[2] - 2;
        } else {
          std::vector<int> shorts;
          for (int k = 1; k <= 4; ++k)
            if (c[k] <= 2) shorts.push_back(k);
          if (shorts.size() == 1) {
            // The bend turns towards the longer neighbour; with equal
            // neighbours it takes the same direction as the plan's rule.
            const int o = opp(shorts[0]);
            step = SIDE_BEND, nside = o, nbtyp = c[prev_side(o)] >= c[next_side(o)] ? 2 : 3;
          } else if (shorts.size() == 2) {
            // a: the short side of two segments (the later one when both
            // are), b: the other.
            const int sa = c[shorts[1]] == 2 || c[shorts[0]] != 2 ? shorts[1] : shorts[0];
            const int other = sa == shorts[0] ? shorts[1] : shorts[0];
            if (opp(sa) == other) {
              std::fill(nplace + 1, nplace + 5, 0);
              nplace[sa] = 1, nsem[sa] = c[sa] - 1;
            } else {
              step = SIDE_BEND, nside = opp(other), nbtyp = prev_side(opp(other)) == sa ? 3 : 2;
            }
          } else if (shorts.size() == 3 && (c[shorts[0]] == 1 || c[shorts[1]] == 1 || c[shorts[2]] == 1)) {
            CUT221MESH(ns, w, size, part, nqflg, meshflg, stop);
            return stopped(stop);
          } else {
            return;
          }
        }
      }
    }

    // Carry out the step.
    next.nbn = 0, next.ncorner = 0;
    const int step_elems = NELEM;
    if (step == ROW) {
      auto push = [&](int i) {
        ++next.nbn;
        next.node[next.nbn] = w.node[i], next.u[next.nbn] = w.u[i], next.v[next.nbn] = w.v[i];
      };
      auto corner = [&](int k) { return k <= 4 ? w.ncnpt[k] : w.nbn + 1; };
      w.node[w.nbn + 1] = w.node[1];
      if (nplace[1] && !nplace[4]) push(w.nbn);
      for (int k = 1; k <= 4 && !stop && meshflg == 0; ++k) {
        const bool prev_row = nplace[prev_side(k)] == 1;
        // A side with a row starts at the row's first node, the last one
        // written; a copied side at its first copied node.
        next.ncnpt[k] = k == 1 ? 1 : next.nbn + (nplace[k] ? 0 : 1);
        ++next.ncorner;
        if (nplace[k]) {
          const int nbin = corner(k) + (k > 1 && prev_row ? 1 : 0);
          const int nlast = k < 4 ? corner(k + 1) : (nplace[1] ? w.nbn : w.nbn + 1);
          const int n1 = k == 1 ? w.node[w.nbn] : next.node[next.nbn];
          const float u1 = k == 1 ? w.u[w.nbn] : next.u[next.nbn], v1 = k == 1 ? w.v[w.nbn] : next.v[next.nbn];
          const int after = k < 4 ? corner(k + 1) + 1 : 1;
          const int n2 = k < 4 ? w.node[after] : next.node[1];
          const float u2 = k < 4 ? w.u[after] : next.u[1], v2 = k < 4 ? w.v[after] : next.v[1];
          const int nseflg = nsem[k] > 0 ? 1 : 0;
          NEWROWMESH(ns, w, nbin, nlast, n1, u1, v1, n2, u2, v2, nsem[k], nseflg, size, part, nqflg, next, meshflg,
                     stop);
        } else {
          const int from = corner(k) + (prev_row ? 1 : 0);
          const int to = k < 4 ? corner(k + 1) - 1 : (nplace[1] ? w.nbn - 1 : w.nbn);
          for (int i = from; i <= to; ++i) push(i);
        }
      }
    } else if (step == CORNER_BEND) {
      CONNERBEND(ns, w, nside, nsem1, nsem2, size, part, nqflg, meshflg, stop);
    } else if (step == SIDE_BEND) {
      SIDEBEND(ns, w, nside, nbtyp, size, part, nqflg, nbase, next, meshflg, stop);
    } else {
      DIMOND(ns, w, nside, count, size, part, nqflg, next, meshflg, stop);
    }
    if (meshflg > 0) return;
    // A step that stopped half way has left a region that no list
    // describes: the run fails.
    if (stop && NELEM != step_elems) {
      meshflg = 1;
      return;
    }
    // A step that cannot be carried out: the region goes back to the
    // paver as it came or as the steps before left it.
    if (stop) return stopped(stop);
    changed = true;
    if (step != CORNER_BEND) {
      if (next.nbn < 1 || next.ncorner < 1) return;
      w.nbn = next.nbn;
      for (int i = 1; i <= next.nbn; ++i) w.node[i] = next.node[i], w.u[i] = next.u[i], w.v[i] = next.v[i];
      w.ncorner = std::min(next.ncorner, 4);
      for (int k = 1; k <= w.ncorner; ++k) w.ncnpt[k] = next.ncnpt[k];
    }
    close_chain(w);
    if (replan) {
      nround = 0;
      side_counts(w, c);
      build_transition_plan(c + 1, plan, st);
    }
  }
}
