// The small regions of the four-sided mesher: side-by-side dispatch with
// the template fill of two- and three-segment sides, the layered fill of
// three one-segment sides, the march of two one-segment sides and the
// "2,2,1,*" cut.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/paving/smoothing.h"
#include "mesh/plane_crossings.h"
#include "mesh/regions/mapped_mesh.h"
#include "mesh/regions/region_kit.h"
#include "mesh/regions/region_steps.h"
#include "model/kernel_utils.h"
#include "model/store.h"

void rotate_chain(RegionChain& w, int c) {
  if (c > 1 && c <= w.nbn) {
    auto turn = [&](auto& a) { std::rotate(a.begin() + 1, a.begin() + c, a.begin() + w.nbn + 1); };
    turn(w.node), turn(w.u), turn(w.v), turn(w.a), turn(w.b), turn(w.type);
    for (int i = 1; i <= w.ncorner; ++i) w.ncnpt[i] = (w.ncnpt[i] - c + w.nbn) % w.nbn + 1;
    std::sort(w.ncnpt + 1, w.ncnpt + w.ncorner + 1);
  }
  const int e = w.nbn + 1;
  w.node[e] = w.node[1], w.u[e] = w.u[1], w.v[e] = w.v[1];
}

int chain_side(const RegionChain& w, int k) { return k < 4 ? w.ncnpt[k + 1] - w.ncnpt[k] : w.nbn + 1 - w.ncnpt[4]; }

namespace {
int wrap(int p, int n) { return ((p - 1) % n + n) % n + 1; }

// Builds sub from the chain positions (pos > 0) or given nodes (pos <= 0:
// node -pos... kept simple through explicit entries).
struct Entry {
  int node;
  float u, v;
};
void fill_chain(RegionChain& sub, const std::vector<Entry>& e, std::initializer_list<int> corners) {
  if (int(sub.node.size()) < int(e.size()) + 2) sub.resize(int(e.size()) + 8);
  sub.nbn = int(e.size());
  for (int i = 0; i < sub.nbn; ++i) sub.node[i + 1] = e[i].node, sub.u[i + 1] = e[i].u, sub.v[i + 1] = e[i].v;
  sub.ncorner = 0;
  for (int c : corners) sub.ncnpt[++sub.ncorner] = c;
  sub.node[sub.nbn + 1] = sub.node[1], sub.u[sub.nbn + 1] = sub.u[1], sub.v[sub.nbn + 1] = sub.v[1];
}
Entry at(const RegionChain& w, int p) { return {w.node[p], w.u[p], w.v[p]}; }

// A new node at the mean (u, v) of the entries.
Entry mean_node(int ns, std::initializer_list<Entry> pts, int& status) {
  float u = 0, v = 0;
  for (const Entry& e : pts) u += e.u, v += e.v;
  u /= float(pts.size()), v /= float(pts.size());
  const int n = new_region_node(ns, u, v, status);
  return {n, u, v};
}

// Smoothing of the new nodes, the chain's nodes and the new nodes again
// (each node only where none of its elements folds).
void smooth_all(int ns, const std::vector<int>& made, const RegionChain& w) {
  const float sign = uv_area2(w.u.data() + 1, w.v.data() + 1, w.nbn) >= 0 ? 1.0f : -1.0f;
  for (int n : made) smooth_region_node(ns, n, sign);
  for (int i = 1; i <= w.nbn; ++i) smooth_region_node(ns, w.node[i], sign);
  for (int n : made) smooth_region_node(ns, n, sign);
}
}  // namespace

void finalmesh(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
               int& stop) {
  meshflg = 0, stop = 0;
  if (ns < 1 || w.ncorner != 4) {
    stop = 1;
    return;
  }
  int c[5];
  for (int k = 1; k <= 4; ++k) c[k] = chain_side(w, k);
  if (PAVEDEBUG == 1) std::printf("finalmesh nseg %d %d %d %d\n", c[1], c[2], c[3], c[4]);
  if (c[1] == c[3] && c[2] == c[4]) {
    quadsurmesh(ns, w.node.data(), w.nbn, w.u.data(), w.v.data(), c[1], c[2], part, nqflg, size, meshflg);
    return;
  }
  int j = 0;
  for (int k = 1; k <= 4; ++k) {
    if (c[k] < 2 || c[k] > 3) {
      stop = 1;
      return;
    }
    j += c[k] == 3;
  }
  int m = 0;
  if (j == 1) {
    for (int k = 1; k <= 4; ++k)
      if (c[k] == 3) m = k > 2 ? k - 2 : k + 2;
  } else if (j == 2) {
    if (c[4] == 2 && c[1] == 2) m = 1;
    else
      for (int k = 1; k <= 4; ++k)
        if (c[k] == 2) m = k;
  } else if (j == 3) {
    for (int k = 4; k >= 1; --k)
      if (c[k] == 2) m = k;
  } else {
    stop = 1;
    return;
  }
  std::vector<Entry> L(1);
  for (int i = 0; i < w.nbn; ++i) L.push_back(at(w, wrap(w.ncnpt[m] + i, w.nbn)));
  auto q = [&](Entry a, Entry b, Entry cc, Entry d) { return add_region_quad(a.node, b.node, cc.node, d.node, part); };
  bool ok = true;
  if (j == 1) {
    const Entry N = mean_node(ns, {L[4], L[9]}, meshflg);
    if (meshflg > 0) return;
    ok = q(L[1], L[2], N, L[9]) && q(L[2], L[3], L[4], N) && q(L[4], L[5], L[6], N) && q(L[7], L[8], L[9], N) &&
         add_region_tri(L[6].node, L[7].node, N.node, part);
  } else if (j == 2) {
    const Entry N1 = mean_node(ns, {L[4], L[10]}, meshflg);
    if (meshflg > 0) return;
    const Entry N2 = mean_node(ns, {N1, L[5], L[7]}, meshflg);
    if (meshflg > 0) return;
    ok = q(L[1], L[2], N1, L[10]) && q(L[2], L[3], L[4], N1) && q(L[4], L[5], N2, N1) && q(L[5], L[6], L[7], N2) &&
         q(L[7], L[8], N1, N2) && q(L[8], L[9], L[10], N1);
  } else {
    const Entry N1 = mean_node(ns, {L[4], L[11]}, meshflg);
    if (meshflg > 0) return;
    const Entry N2 = mean_node(ns, {L[5], L[10]}, meshflg);
    if (meshflg > 0) return;
    ok = q(L[1], L[2], N1, L[11]) && q(L[2], L[3], L[4], N1) && q(L[4], L[5], N2, N1) && q(L[5], L[6], L[7], N2) &&
         q(L[8], L[9], L[10], N2) && q(L[10], L[11], N1, N2) && add_region_tri(L[7].node, L[8].node, N2.node, part);
  }
  if (!ok) meshflg = 1;
}

void SIBYSIMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop) {
  meshflg = 0, stop = 0;
  if (ns < 1 || w.ncorner != 4) {
    stop = 1;
    return;
  }
  if (PAVEDEBUG == 1) std::printf("in SIBYSIMESH\n");
  int c[5];
  for (int k = 1; k <= 4; ++k) c[k] = chain_side(w, k);
  if (c[1] == c[3] && c[2] == c[4]) {
    quadsurmesh(ns, w.node.data(), w.nbn, w.u.data(), w.v.data(), c[1], c[2], part, nqflg, size, meshflg);
    return;
  }
  for (int k = 1; k <= 4; ++k)
    if (c[k] < 2 || c[k] > 3) {
      stop = 1;  // left unmeshed for the caller
      return;
    }
  finalmesh(ns, w, size, part, nqflg, meshflg, stop);
}

void ONEONEONEMESH(const int& ns, RegionChain& w, const float&, const int& part, const int&, int& meshflg,
                   int& stop) {
  meshflg = 0, stop = 0;
  if (w.ncorner != 4) {
    stop = 1;
    return;
  }
  int c[5], ones = 0, star = 4;
  for (int k = 1; k <= 4; ++k) c[k] = chain_side(w, k), ones += c[k] == 1;
  if (ones < 3) {
    stop = 1;
    return;
  }
  for (int k = 1; k <= 4; ++k)
    if (c[k] != 1) star = k;
  if (PAVEDEBUG == 1)
    std::printf(" in 1,1,1,*, nbn,nseg : %d %d %d %d %d\nn0 = %d\n", w.nbn, c[1], c[2], c[3], c[4], star);
  std::vector<int> made;
  const int N = w.nbn;
  auto n = [&](int p) { return w.node[p]; };
  bool ok = true;
  if (ones == 4) {
    ok = add_region_quad(n(1), n(2), n(3), n(4), part);
  } else {
    if (star != 4) rotate_chain(w, w.ncnpt[star + 1]);
    w.node[N + 1] = w.node[1], w.u[N + 1] = w.u[1], w.v[N + 1] = w.v[1];
    const int R = N - 3;
    if (R == 2) {
      float a[3], b[3], cc[3], d[3];
      auto unit = [&](int to, float* e) {
        pave_node_unit(n(5), n(to), e);
        int st = 0;
        float len = 0;
        UNITVEC(e, st, len);
        return st == 1;
      };
      const bool ua = unit(2, a), ub = unit(4, b), uc = unit(3, cc), ud = unit(1, d);
      auto dot = [](const float* x, const float* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
      if (!ua || (ub && uc && (!ud || dot(a, b) >= dot(cc, d))))
        ok = add_region_quad(n(2), n(3), n(4), n(5), part) && add_region_tri(n(1), n(2), n(5), part);
      else
        ok = add_region_quad(n(1), n(2), n(3), n(5), part) && add_region_tri(n(3), n(4), n(5), part);
    } else {
      const int U = (R - 1) / 2;
      if (PAVEDEBUG == 1) std::printf("nlay %d\n", U);
      std::vector<float> Au(U + 1), Av(U + 1), Bu(U + 1), Bv(U + 1);
      const float* pu = w.u.data();
      const float* pv = w.v.data();
      bool crossed = true;
      for (int k = 1; k <= U && crossed; ++k) {
        const float s = float(k) / (U + 1), r = float(k) / R;
        const float l0u = pu[2] + (pu[1] - pu[2]) * s, l0v = pv[2] + (pv[1] - pv[2]) * s;
        const float l1u = pu[3] + (pu[4] - pu[3]) * s, l1v = pv[3] + (pv[4] - pv[3]) * s;
        auto cross = [&](int from, float tu, float tv, float& xu, float& xv) {
          const float seg[8] = {l0u, l0v, l1u, l1v, pu[from], pv[from], tu, tv};
          float x = 0, y = 0, sp = 0, tp = 0;
          int st = 0;
          SEGXSEG2(seg, x, y, sp, tp, st);
          if (st) return false;
          xu = pu[from] + tp * (tu - pu[from]), xv = pv[from] + tp * (tv - pv[from]);
          return true;
        };
        crossed = cross(N - k + 1, pu[2] + (pu[3] - pu[2]) * r, pv[2] + (pv[3] - pv[2]) * r, Au[k], Av[k]) &&
                  cross(k + 4, pu[3] - (pu[3] - pu[2]) * r, pv[3] - (pv[3] - pv[2]) * r, Bu[k], Bv[k]);
      }
      if (crossed) {
        // Layers that would fold over each other (a long narrow piece) give
        // way to the fan.
        PlannedElements plan;
        auto uv = [&](int p) { return std::pair<float, float>{pu[p], pv[p]}; };
        std::pair<float, float> a = uv(2), b = uv(3);
        for (int k = 1; k <= U; ++k) {
          const std::pair<float, float> ak{Au[k], Av[k]}, bk{Bu[k], Bv[k]};
          plan.add({uv(k == 1 ? 1 : N - k + 2), a, ak, uv(N - k + 1)});
          plan.add({uv(k + 4), bk, b, uv(k + 3)});
          plan.add({ak, a, b, bk});
          a = ak, b = bk;
        }
        if (R % 2 == 1) {
          plan.add({uv(N - U + 1), a, b, uv(U + 4)});
        } else {
          plan.add({uv(N - U + 1), a, uv(N - U)});
          plan.add({uv(N - U), a, b, uv(U + 4)});
        }
        const float sign = uv_area2(pu + 1, pv + 1, N) >= 0 ? 1.0f : -1.0f;
        crossed = plan.unfolded(sign);
      }
      if (!crossed) {
        ok = add_region_quad(n(1), n(2), n(3), n(N), part);
        for (int g = N; g >= 5 && ok; --g) ok = add_region_tri(n(g), n(3), n(g - 1), part);
      } else {
        int a = n(2), b = n(3);
        for (int k = 1; k <= U && ok; ++k) {
          const int ak = new_region_node(ns, Au[k], Av[k], meshflg);
          if (meshflg > 0) return;
          made.push_back(ak);
          const int bk = new_region_node(ns, Bu[k], Bv[k], meshflg);
          if (meshflg > 0) return;
          made.push_back(bk);
          ok = add_region_quad(k == 1 ? n(1) : n(N - k + 2), a, ak, n(N - k + 1), part) &&
               add_region_quad(n(k + 4), bk, b, n(k + 3), part) && add_region_quad(ak, a, b, bk, part);
          a = ak, b = bk;
        }
        if (ok && R % 2 == 1) ok = add_region_quad(n(N - U + 1), a, b, n(U + 4), part);
        else if (ok)
          ok = add_region_tri(n(N - U + 1), a, n(N - U), part) && add_region_quad(n(N - U), a, b, n(U + 4), part);
      }
    }
  }
  if (!ok) {
    meshflg = 1;
    return;
  }
  smooth_all(ns, made, w);
}

void ONEONEMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop) {
  meshflg = 0, stop = 0;
  if (w.ncorner != 4) {
    stop = 1;
    return;
  }
  const int N = w.nbn;
  if (N < 7) {
    static std::vector<float> cu, cv;
    cu.assign(N + 2, 0), cv.assign(N + 2, 0);
    for (int i = 1; i <= N; ++i) cu[i] = w.u[i], cv[i] = w.v[i];
    CLOSELOOP(ns, w.node.data(), N, part, cu.data(), cv.data(), size, meshflg);
    return;
  }
  int c[5];
  for (int k = 1; k <= 4; ++k) c[k] = chain_side(w, k);
  int b = 0;
  for (int k = 4; k >= 1; --k)
    if (c[k] == 1) b = k;
  if (b == 1 && c[2] > 1) b = 4;
  if (b == 0 || c[b % 4 + 1] != 1) {
    stop = 1;
    return;
  }
  if (PAVEDEBUG == 1) std::printf(" in 1,1,*,*,nbn, nseg : %d %d %d %d %d\n", N, c[1], c[2], c[3], c[4]);
  if (b > 1) {
    rotate_chain(w, w.ncnpt[b]);
    for (int k = 1; k <= 4; ++k) c[k] = chain_side(w, k);
  }
  if (c[3] == 1 || c[4] == 1) return ONEONEONEMESH(ns, w, size, part, nqflg, meshflg, stop);
  const int d = c[3] - c[4], c4 = w.ncnpt[4];
  int surplus = std::abs(d);
  int f = d > 0 ? std::max(1, c[3] / c[4]) : d < 0 ? std::max(1, -d / c[3]) : 0;
  f = std::min(f, surplus);
  std::vector<int> made;
  static RegionChain sub;
  Entry g = at(w, 2);
  int ap = 1, i = 3, t = N - (d < 0 ? f : 0), u = 4 + (d > 0 ? f : 0);
  const int elems = NELEM;
  // Positions that no longer fit the sides: a refusal before anything
  // was made, a failure after.
  auto fail = [&] {
    if (meshflg > 0) return;
    if (NELEM == elems) stop = 1;
    else meshflg = 1;
  };
  for (;;) {
    if (t <= c4 || u >= c4) return fail();
    Entry M = mean_node(ns, {g, at(w, t), at(w, u)}, meshflg);
    if (meshflg > 0) return;
    made.push_back(M.node);
    bool ok = true;
    if (f > 0 && d < 0) {
      ok = add_region_quad(g.node, w.node[i], w.node[u], M.node, part);
      std::vector<Entry> e{at(w, ap), g, M};
      for (int p = t; p <= (ap == 1 ? N : ap - 1); ++p) e.push_back(at(w, p));
      fill_chain(sub, e, {1, 2, 3, 4});
      if (ok) ONEONEONEMESH(ns, sub, size, part, nqflg, meshflg, stop);
    } else if (f > 0) {
      ok = add_region_quad(w.node[ap], g.node, M.node, w.node[t], part);
      std::vector<Entry> e{at(w, u), M, g};
      for (int p = i; p < u; ++p) e.push_back(at(w, p));
      fill_chain(sub, e, {1, 2, 3, 4});
      if (ok) ONEONEONEMESH(ns, sub, size, part, nqflg, meshflg, stop);
    } else {
      ok = add_region_quad(w.node[ap], g.node, M.node, w.node[t], part) &&
           add_region_quad(g.node, w.node[i], w.node[u], M.node, part);
    }
    if (!ok || stop) {
      stop = 0;
      meshflg = meshflg > 0 ? meshflg : 1;
      return;
    }
    if (meshflg > 0) return;
    if (f > 0) {
      surplus -= f;
      if (surplus < 1) f = 0;
      f = std::min(f, std::max(surplus, 0));
    }
    if (t - 1 == c4 || u + 1 == c4) {
      // The last piece: three one-segment sides.
      std::vector<Entry> e{at(w, t), M};
      for (int p = u; p <= t - 1; ++p) e.push_back(at(w, p));
      fill_chain(sub, e, {1, 2, 3, 3 + c4 - u});
      ONEONEONEMESH(ns, sub, size, part, nqflg, meshflg, stop);
      if (stop) stop = 0, meshflg = 1;
      if (meshflg > 0) return;
      break;
    }
    ap = t, i = u, g = M;
    if (f == 0) --t, ++u;
    else if (d < 0) t -= f + 1, ++u;
    else --t, u += f + 1;
  }
  smooth_all(ns, made, w);
}

void CUT221MESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop) {
  meshflg = 0, stop = 0;
  if (w.ncorner != 4) {
    stop = 1;
    return;
  }
  int c[5], ones = 0, twos = 0, star = 0;
  for (int k = 1; k <= 4; ++k) {
    c[k] = chain_side(w, k);
    ones += c[k] == 1, twos += c[k] == 2;
    if (c[k] != 1 && c[k] != 2) star = k;
  }
  const int N = w.nbn;
  if (PAVEDEBUG == 1) std::printf(" in 2,2,1,*, nbn,nseg : %d %d %d %d %d\n", N, c[1], c[2], c[3], c[4]);
  auto nxt = [](int k) { return k % 4 + 1; };
  if (ones != 1 || twos != 2 || star == 0 || c[nxt(nxt(star))] != 2) {
    stop = 1;
    return;
  }
  const int after = nxt(star), opp = nxt(after), before = nxt(opp);
  const float sign = uv_area2(w.u.data() + 1, w.v.data() + 1, N) >= 0 ? 1.0f : -1.0f;
  const int* cp = w.ncnpt;
  auto n = [&](int p) { return w.node[wrap(p, N)]; };
  auto e = [&](int p) { return at(w, wrap(p, N)); };
  std::vector<Entry> rest;
  Entry M{};
  int mc = 0;  // the remaining chain's last corner
  if (c[before] == 1 && c[after] == 2) {
    const int P = wrap(cp[after] - 1, N), Q = cp[opp] + 1;
    M = mean_node(ns, {e(P), e(Q)}, meshflg);
    if (meshflg > 0) return;
    if (!add_region_quad(n(cp[after]), n(cp[after] + 1), M.node, n(P), part) ||
        !add_region_quad(n(cp[opp]), n(Q), M.node, n(cp[after] + 1), part)) {
      meshflg = 1;
      return;
    }
    rest = {e(Q), e(cp[before])};
    for (int p = cp[star];; ++p) {
      rest.push_back(e(p));
      if (wrap(p, N) == P) break;
    }
    mc = int(rest.size());
    rest.push_back(M);
    fill_chain(w, rest, {1, 2, 3, mc});
  } else if (c[before] == 2 && c[after] == 1) {
    const int Q = wrap(cp[before] - 1, N), P = cp[star] + 1;
    M = mean_node(ns, {e(P), e(Q)}, meshflg);
    if (meshflg > 0) return;
    if (!add_region_quad(n(cp[star]), n(P), M.node, n(cp[before] + 1), part) ||
        !add_region_quad(n(cp[before]), n(cp[before] + 1), M.node, n(Q), part)) {
      meshflg = 1;
      return;
    }
    rest = {e(cp[after]), e(cp[opp]), e(Q), M};
    for (int p = P; wrap(p, N) != cp[after]; ++p) rest.push_back(e(p));
    fill_chain(w, rest, {1, 2, 3, 5});
  } else {
    stop = 1;
    return;
  }
  // A remaining chain that the march refuses stays in w for the caller to
  // hand back.
  ONEONEMESH(ns, w, size, part, nqflg, meshflg, stop);
  if (meshflg == 0 && stop == 0) smooth_region_node(ns, M.node, sign);
}
