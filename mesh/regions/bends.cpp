// The bends of the four-sided mesher: the side bend that turns a new row
// round one end corner of its side, the corner bend that cuts a corner
// off, the finish of the last bend region, and the hand-back of a region
// to the paving front.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "mesh/paving/front_classify.h"
#include "mesh/paving/paving_data.h"
#include "mesh/plane_crossings.h"
#include "mesh/regions/mapped_mesh.h"
#include "mesh/regions/region_kit.h"
#include "mesh/regions/region_steps.h"
#include "model/store.h"

namespace {
int wrap(int p, int n) { return ((p - 1) % n + n) % n + 1; }
int nxt(int k) { return k % 4 + 1; }
int prv(int k) { return (k + 2) % 4 + 1; }

struct UV {
  float u = 0, v = 0;
};
UV lerp(UV a, UV b, float t) { return {a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)}; }

// A next region whose last entry came round to its first (a neighbouring
// side used up) loses that entry and its corner: fewer than four corners
// send the region back to the front.
void drop_wrapped_end(RegionChain& next) {
  while (next.nbn > 1 && next.node[next.nbn] == next.node[1]) {
    --next.nbn;
    int k = 0;
    for (int i = 1; i <= next.ncorner; ++i)
      if (next.ncnpt[i] <= next.nbn) next.ncnpt[++k] = next.ncnpt[i];
    next.ncorner = k;
  }
}

void push(RegionChain& next, int node, float u, float v) {
  if (next.nbn + 2 >= int(next.node.size())) {  // room for the entry and the closing copy
    const size_t n = next.node.size() * 2 + 8;
    next.node.resize(n), next.type.resize(n), next.u.resize(n), next.v.resize(n), next.a.resize(n), next.b.resize(n);
  }
  ++next.nbn;
  next.node[next.nbn] = node, next.u[next.nbn] = u, next.v[next.nbn] = v;
}

// The X + 1 division points of a guide from node a to node b (straight, or
// along the stretch k1..k2 of the chain when nqflg is on); false when no
// guide could be laid.
bool divisions(int ns, const RegionChain& w, int k1, int k2, int a, UV ua, int b, UV ub, int X, float size,
               int nqflg, std::vector<UV>& pts) {
  static RowGuide g;
  if (nqflg == 0) {
    if (!straight_guide(ns, a, ua.u, ua.v, b, ub.u, ub.v, std::min(5 * X, GUIDE_CAP - 1), g) ||
        !resample_guide(g, X))
      return false;
  } else {
    int m = X, err = 0;
    const int keep = 1, hmode = 1;
    OFFSETGUIDE(ns, w.node.data(), k1, k2, w.u.data(), w.v.data(), a, ua.u, ua.v, b, ub.u, ub.v, m, g.xyz, g.u,
                g.v, g.pos, size, err, keep, hmode, g.npts);
    if (err || m != X) return false;
  }
  pts.assign(X + 2, UV{});
  for (int i = 1; i <= X + 1; ++i) g.at(g.pos[i], pts[i].u, pts[i].v);
  pts[1] = ua, pts[X + 1] = ub;
  return true;
}
}  // namespace

void SIDEBEND(const int& ns, RegionChain& w, const int& o, const int& nbtyp, const float& size, const int& part,
              const int& nqflg, const int& nbase, RegionChain& next, int& meshflg, int& stop) {
  meshflg = 0, stop = 0;
  const int nbn = w.nbn;
  if (ns < 1 || o < 1 || o > 4 || w.ncorner != 4 || (nbtyp != 2 && nbtyp != 3)) {
    stop = 1;
    return;
  }
  const int K = w.ncnpt[o], E = o < 4 ? w.ncnpt[o + 1] : nbn + 1, X = E - K;
  const int giving = chain_side(w, nbtyp == 2 ? prv(o) : nxt(o));
  const int other = chain_side(w, nbtyp == 2 ? nxt(o) : prv(o));
  // A bend at the start corner over a side of three or more needs a node
  // G1 that only a previous side of three or more provides. A bend that
  // would use up its other neighbour leaves a three-cornered sliver: the
  // region is better handed back as it is.
  if (X < 2 || giving < 2 || other < 2 || (nbtyp == 2 && X >= 3 && giving < 3)) {
    stop = 1;
    return;
  }
  w.node[nbn + 1] = w.node[1], w.u[nbn + 1] = w.u[1], w.v[nbn + 1] = w.v[1];
  auto N = [&](int p) { return w.node[wrap(p, nbn)]; };
  auto P = [&](int p) { return UV{w.u[wrap(p, nbn)], w.v[wrap(p, nbn)]}; };
  const int p1 = K - 1, p2 = K - 2, q1 = E + 1, q2 = E + 2;
  // Guides first: a failed guide leaves everything as it was.
  std::vector<UV> A, B;
  const int as = nbtyp == 2 ? p2 : p1, ae = nbtyp == 2 ? q1 : q2;
  if (!divisions(ns, w, K, E, N(as), P(as), N(ae), P(ae), X, size, nqflg, A) ||
      !divisions(ns, w, K, E, N(p1), P(p1), N(q1), P(q1), X, size, nqflg, B)) {
    stop = 1;
    return;
  }
  next.nbn = 0, next.ncorner = 0;
  // Head.
  if (o == 1) {
    push(next, N(as), P(as).u, P(as).v);
    next.ncnpt[++next.ncorner] = 1;
  } else {
    next.ncnpt[++next.ncorner] = 1;
    for (int k = 1; k <= o - 1; ++k) {
      int from = k == 1 ? (o == 4 ? (nbtyp == 2 ? 2 : 3) : 1) : w.ncnpt[k] + 1;
      int to = k == o - 1 ? (nbtyp == 2 ? K - 2 : K - 1) : w.ncnpt[k + 1];
      for (int p = from; p <= to; ++p) push(next, N(p), P(p).u, P(p).v);
      next.ncnpt[++next.ncorner] = next.nbn;
    }
  }
  auto made = [&](int node) { return node > nbase; };
  // A moved node keeps its entries in the next region in step.
  auto move = [&](int node, UV to) {
    if (!made(node) || !move_region_node(ns, node, to.u, to.v)) return false;
    for (int i = 1; i <= next.nbn; ++i)
      if (next.node[i] == node) next.u[i] = to.u, next.v[i] = to.v;
    return true;
  };
  auto node_at = [&](UV p) {
    const int n = new_region_node(ns, p.u, p.v, meshflg);
    return n;
  };
  bool ok = true;
  if (nbtyp == 3) {
    int last = N(p1);
    for (int i = 2; i <= X - 1 && ok; ++i) {
      const int r = node_at(A[i]);
      if (meshflg > 0) return;
      push(next, r, A[i].u, A[i].v);
      ok = add_region_quad(N(K + i - 2), N(K + i - 1), r, last, part);
      last = r;
    }
    const UV gp = X == 2 ? UV{(P(K + 1).u + A[2].u) / 2, (P(K + 1).v + A[2].v) / 2} : B[X];
    const int G = ok ? node_at(gp) : 0;
    if (meshflg > 0) return;
    move(N(E - 1), lerp(P(E - 1), P(E - 2), 0.2f));
    const UV lp = lerp(A[X - 1], A[X], 0.5f);
    move(last, lp);
    const int hex[7] = {last, N(E - 2), N(E - 1), N(E), N(q1), N(q2), G};
    int st = 0;
    if (ok) HEXQUADS(hex, part, st);
    ok = ok && st == 0;
  } else {
    int G1 = N(q1);
    if (X >= 3) {
      A[3] = lerp(A[2], A[3], 0.5f);
      G1 = node_at(A[3]);
      if (meshflg > 0) return;
      push(next, G1, A[3].u, A[3].v);
    }
    const UV gp = X == 2 ? UV{(P(K + 1).u + A[2].u) / 2, (P(K + 1).v + A[2].v) / 2} : B[2];
    const int G = node_at(gp);
    if (meshflg > 0) return;
    move(N(p1), lerp(P(p1), P(p2), 0.2f));
    move(N(K + 1), lerp(P(K + 1), P(K + 2), 0.2f));
    const int hex[7] = {G1, N(p2), N(p1), N(K), N(K + 1), N(K + 2), G};
    int st = 0;
    HEXQUADS(hex, part, st);
    ok = st == 0;
    int last = G1;
    for (int i = 4; i <= X && ok; ++i) {
      if (i == 4) A[4] = X > 4 ? UV{0.5f * A[4].u + 0.25f * (A[3].u + A[5].u), 0.5f * A[4].v + 0.25f * (A[3].v + A[5].v)}
                               : lerp(A[4], A[3], 0.2f);
      const int r = node_at(A[i]);
      if (meshflg > 0) return;
      push(next, r, A[i].u, A[i].v);
      ok = add_region_quad(N(K + i - 2), N(K + i - 1), r, last, part);
      last = r;
    }
    if (ok && X >= 3) ok = add_region_quad(N(E - 1), N(E), N(q1), last, part);
  }
  if (!ok) {
    meshflg = 1;
    return;
  }
  // Tail.
  if (o < 4) {
    const int q = nbtyp == 2 ? q1 : q2;
    push(next, N(q), P(q).u, P(q).v);
    next.ncnpt[++next.ncorner] = next.nbn;
    for (int k = o + 1; k <= 4; ++k) {
      const int from = k == o + 1 ? (nbtyp == 2 ? E + 2 : E + 3) : w.ncnpt[k] + 1;
      const int to = k < 4 ? w.ncnpt[k + 1] : (o == 1 ? (nbtyp == 2 ? nbn - 2 : nbn - 1) : nbn);
      for (int p = from; p <= to; ++p) push(next, N(p), P(p).u, P(p).v);
      if (k < 4) next.ncnpt[++next.ncorner] = next.nbn;
    }
  }
  drop_wrapped_end(next);
}

void CONNERBEND(const int& ns, RegionChain& w, const int& k, const int& nsem1_in, const int& nsem2_in,
                const float& size, const int& part, const int& nqflg, int& meshflg, int& stop) {
  meshflg = 0, stop = 0;
  const int nbn = w.nbn;
  if (ns < 1 || k < 1 || k > 4 || w.ncorner != 4) {
    stop = 1;
    return;
  }
  const int ws = chain_side(w, k), vs = chain_side(w, nxt(k));
  const int nsem1 = nsem1_in < 1 ? ws - 2 : nsem1_in, nsem2 = nsem2_in < 1 ? vs - 2 : nsem2_in;
  // Sides too short for the bend: the caller cannot go on with it.
  if (ws < 2 || vs < 2 || ws < nsem1 + 2 || vs < nsem2 + 2) {
    stop = 1;
    return;
  }
  w.node[nbn + 1] = w.node[1], w.u[nbn + 1] = w.u[1], w.v[nbn + 1] = w.v[1];
  auto N = [&](int p) { return w.node[wrap(p, nbn)]; };
  auto P = [&](int p) { return UV{w.u[wrap(p, nbn)], w.v[wrap(p, nbn)]}; };
  const int S = w.ncnpt[k], c = S + ws, E = c + vs, h = S - 1, t = E + 1;
  const int fourth = w.ncnpt[nxt(nxt(nxt(k)))];
  static RegionChain out;
  out.resize(nbn + 8);
  out.nbn = 0;
  int first = 0;  // the entry that becomes position 1
  std::vector<int> corner_entries;
  if (ws == 2 || vs == 2) {
    const int X = ws == 2 ? h : t;
    const UV mp{(P(c - 1).u + P(c + 1).u + P(X).u) / 3, (P(c - 1).v + P(c + 1).v + P(X).v) / 3};
    const int M = new_region_node(ns, mp.u, mp.v, meshflg);
    if (meshflg > 0) return;
    const int hex[7] = {N(X), N(c - 2), N(c - 1), N(c), N(c + 1), N(c + 2), M};
    int st = 0;
    HEXQUADS(hex, part, st);
    if (st) {
      meshflg = 1;
      return;
    }
    std::vector<char> gone(nbn + 1, 0), mark(nbn + 1, 0);
    for (int i = 1; i <= 4; ++i) mark[w.ncnpt[i]] = 1;
    for (int d : {-1, 0, 1}) gone[wrap(c + d, nbn)] = 1;
    gone[wrap(ws == 2 ? c - 2 : c + 2, nbn)] = 1;
    mark[wrap(ws == 2 ? c + 2 : c - 2, nbn)] = 1;
    mark[wrap(X, nbn)] = 1;
    // The new corner that takes the place of the old first corner leads.
    int lead = 0;
    if (ws == 2 && k == 1) lead = wrap(h, nbn);
    else if (ws > 2 && k == 4) lead = wrap(c - 2, nbn);
    for (int p = 1; p <= nbn && lead == 0; ++p)
      if (!gone[p]) lead = p;
    for (int i = 0; i < nbn; ++i) {
      const int p = wrap(lead + i, nbn);
      if (gone[p]) continue;
      push(out, N(p), P(p).u, P(p).v);
      if (mark[p]) corner_entries.push_back(out.nbn);
    }
    first = 1;
  } else {
    float seg[8] = {P(h).u, P(h).v, P(c + 2).u, P(c + 2).v, P(c - 2).u, P(c - 2).v, P(t).u, P(t).v};
    float pu = 0, pv = 0, s1 = 0, s2 = 0, qu = 0, qv = 0;
    int st = 0;
    SEGXSEG2(seg, pu, pv, s1, s2, st);
    if (st == 0) {
      const float seg2[8] = {P(h).u, P(h).v, P(c + 1).u, P(c + 1).v, P(c - 1).u, P(c - 1).v, P(t).u, P(t).v};
      SEGXSEG2(seg2, qu, qv, s1, s2, st);
    }
    if (st) {
      stop = 1;
      return;
    }
    const UV pp{pu + 0.3f * (qu - pu), pv + 0.3f * (qv - pv)};
    const UV mp{(P(c - 1).u + P(c + 1).u + pp.u) / 3, (P(c - 1).v + P(c + 1).v + pp.v) / 3};
    const int np = new_region_node(ns, pp.u, pp.v, meshflg);
    if (meshflg > 0) return;
    const int M = new_region_node(ns, mp.u, mp.v, meshflg);
    if (meshflg > 0) return;
    static RegionChain row1, row2;
    row1.resize(nsem1 + 4), row2.resize(nsem2 + 4);
    row1.nbn = row2.nbn = 0;
    const int one = 1;
    const int k1 = S, k2 = c - 2;
    int rstop = 0;
    // The row builder reads the chain by position: give it the stretch
    // from the side's start corner without wrapping.
    static RegionChain line;
    line.resize(nbn + 8);
    auto stretch = [&](int from, int to) {
      line.nbn = 0;
      for (int p = from; p <= to; ++p) push(line, N(p), P(p).u, P(p).v);
    };
    stretch(k1, k2);
    NEWROWMESH(ns, line, one, line.nbn, N(h), P(h).u, P(h).v, np, pp.u, pp.v, nsem1, one, size, part, nqflg, row1,
               meshflg, rstop);
    if (meshflg > 0) return;
    if (rstop) {
      meshflg = 1;
      return;
    }
    // Only nodes that this pass made may move off their places.
    move_region_node(ns, N(c - 1), lerp(P(c - 1), P(c - 2), 0.2f).u, lerp(P(c - 1), P(c - 2), 0.2f).v);
    move_region_node(ns, N(c + 1), lerp(P(c + 1), P(c + 2), 0.2f).u, lerp(P(c + 1), P(c + 2), 0.2f).v);
    const int hex[7] = {np, N(c - 2), N(c - 1), N(c), N(c + 1), N(c + 2), M};
    HEXQUADS(hex, part, st);
    if (st) {
      meshflg = 1;
      return;
    }
    stretch(c + 2, E);
    NEWROWMESH(ns, line, one, line.nbn, np, pp.u, pp.v, N(t), P(t).u, P(t).v, nsem2, one, size, part, nqflg, row2,
               meshflg, rstop);
    if (meshflg > 0) return;
    if (rstop) {
      meshflg = 1;
      return;
    }
    const int old_first_is = S == 1 ? 1 : wrap(c, nbn) == 1 ? 2 : wrap(E, nbn) == 1 ? 3 : 4;
    push(out, N(h), P(h).u, P(h).v);
    corner_entries.push_back(out.nbn);
    for (int i = 1; i <= row1.nbn; ++i) push(out, row1.node[i], row1.u[i], row1.v[i]);
    push(out, np, pp.u, pp.v);
    corner_entries.push_back(out.nbn);
    for (int i = 1; i <= row2.nbn; ++i) push(out, row2.node[i], row2.u[i], row2.v[i]);
    int fourth_entry = 1;
    for (int p = t; wrap(p, nbn) != wrap(h, nbn); ++p) {
      push(out, N(p), P(p).u, P(p).v);
      if (p == t) corner_entries.push_back(out.nbn);
      if (wrap(p, nbn) == fourth) fourth_entry = out.nbn;
    }
    corner_entries.push_back(fourth_entry);
    std::sort(corner_entries.begin(), corner_entries.end());
    // The first corner: the new one in place of the old first corner.
    first = old_first_is == 1 ? 1 : old_first_is == 2 ? 1 + row1.nbn + 1 : old_first_is == 3 ? corner_entries[2]
                                                                                                : fourth_entry;
  }
  // Corners that fall together leave fewer than four: the caller hands the
  // region back.
  std::sort(corner_entries.begin(), corner_entries.end());
  corner_entries.erase(std::unique(corner_entries.begin(), corner_entries.end()), corner_entries.end());
  if (corner_entries.size() > 4 || corner_entries.empty() || corner_entries[0] < 1 || first < 1) {
    meshflg = 1;
    return;
  }
  w.nbn = out.nbn;
  for (int i = 1; i <= out.nbn; ++i) w.node[i] = out.node[i], w.u[i] = out.u[i], w.v[i] = out.v[i];
  w.ncorner = int(corner_entries.size());
  for (int i = 1; i <= w.ncorner; ++i) w.ncnpt[i] = corner_entries[size_t(i - 1)];
  rotate_chain(w, first);
}

void BENDFINAL(const int& ns, RegionChain& w, const int& s, const float& size, const int& part, const int& nqflg,
               int& meshflg, int& stop) {
  meshflg = 0, stop = 0;
  if (PAVEDEBUG == 1) std::printf("in bend final, nside %d\n", s);
  if (ns < 1) return;
  const int N = w.nbn;
  if (w.ncorner != 4 || s < 1 || s > 4) {
    stop = 1;
    return;
  }
  w.node[N + 1] = w.node[1], w.u[N + 1] = w.u[1], w.v[N + 1] = w.v[1];
  const int p = prv(s), q = nxt(s), o = nxt(q);
  const int sp = chain_side(w, p), sq = chain_side(w, q), S = chain_side(w, s), O = chain_side(w, o);
  const int variant = sp == 2 && sq == 1 ? 1 : sp == 1 && sq == 2 ? 0 : -1;
  if (variant < 0 || S <= 1 || O <= 0) {
    stop = 1;  // the region stays as it is
    return;
  }
  auto Nd = [&](int x) { return w.node[wrap(x, N)]; };
  auto P = [&](int x) { return UV{w.u[wrap(x, N)], w.v[wrap(x, N)]}; };
  auto mean3 = [&](int a, int b, int c) {
    return UV{(P(a).u + P(b).u + P(c).u) / 3, (P(a).v + P(b).v + P(c).v) / 3};
  };
  int e = p == 1 ? N + 1 : w.ncnpt[p], f = w.ncnpt[s];
  int hex[7];
  UV mp;
  if (variant == 1) {
    const int cp1 = w.ncnpt[p] + 1;
    const int h[6] = {e - 1, e, cp1, f, f + 1, f + 2};
    for (int i = 0; i < 6; ++i) hex[i] = Nd(h[i]);
    mp = mean3(cp1, e - 1, f + 1);
    e -= 1, f += 2;
  } else {
    const int g = w.ncnpt[q], D = w.ncnpt[o];
    const int h[6] = {D + 1, g - 2, g - 1, g, g + 1, D};
    for (int i = 0; i < 6; ++i) hex[i] = Nd(h[i]);
    mp = mean3(g - 1, g + 1, D + 1);
  }
  hex[6] = new_region_node(ns, mp.u, mp.v, meshflg);
  if (meshflg > 0) return;
  int st = 0;
  HEXQUADS(hex, part, st);
  bool ok = st == 0;
  const int W = Nd(e), Z = Nd(f);
  if (!ok) {
  } else if (S == 2 && O == 1) {
  } else if (S == 2 && O == 2) {
    ok = add_region_tri(Z, Nd(e - 1), W, part);
  } else if (O == 1) {
    for (int i = 0; i < S - 2 && ok; ++i) ok = add_region_tri(Nd(f + i), Nd(f + i + 1), W, part);
  } else {
    static RegionChain strip;
    strip.resize(N + 8);
    strip.nbn = 0;
    for (int x = f; x <= f + S - 2; ++x) push(strip, Nd(x), P(x).u, P(x).v);
    const int c2 = strip.nbn;
    for (int x = e - O + 1; x <= e; ++x) push(strip, Nd(x), P(x).u, P(x).v);
    const int corners[5] = {0, 1, c2, c2 + 1, strip.nbn};
    int result = 0;
    const int side = 1;
    ONEROWMESH(ns, strip.node.data(), strip.nbn, side, strip.u.data(), strip.v.data(), corners, 4, size, part,
               result, nqflg, meshflg);
    if (meshflg > 0) return;
    ok = result == 0;
  }
  if (!ok) {
    meshflg = 1;
    return;
  }
  w.nbn = 0, w.ncorner = 0;  // the region is consumed
}

void RETURNLOOP(const int& ns, RegionChain& w, const int& istart, int& iend, int* nodes, float* u, float* v,
                float* a, float* b, int* type, const float& size, int& handback) {
  if (handback == 0) return;
  const int count = w.nbn;
  if (count < 1) {
    handback = 0;
    return;
  }
  if (iend < istart + count) {
    handback = 0;
    iend = istart - 1;
    return;
  }
  const int old_end = iend;
  for (int i = 1; i <= count; ++i) {
    const int p = istart + i - 1;
    nodes[p] = w.node[i], u[p] = w.u[i], v[p] = w.v[i];
  }
  int end = istart + count - 1, seam = 0;
  float longest = 0, total = 0;
  const int loopflag = SURFREC[ns][9], mode = 1;
  CLASSIFYLINE(nodes, istart, end, u, v, type, a, b, seam, NODXYZ, size, loopflag, ns, mode, longest, total);
  nodes[end + 1] = nodes[istart], u[end + 1] = u[istart], v[end + 1] = v[istart];
  a[end + 1] = a[istart], b[end + 1] = b[istart], type[end + 1] = type[istart];
  iend = end + 1;
  for (int p = iend + 1; p <= old_end; ++p) type[p] = 0;
}

void DIMOND(const int& ns, RegionChain& w, const int& n, const int& npos_in, const float& size, const int& part,
            const int& nqflg, RegionChain& next, int& meshflg, int& stop) {
  meshflg = 0, stop = 0;
  const int nbn = w.nbn;
  if (ns < 1 || n < 1 || n > 4 || w.ncorner != 4) {
    stop = 1;
    return;
  }
  const int C1 = w.ncnpt[n], C2 = n < 4 ? w.ncnpt[n + 1] : nbn + 1, P = C2 - C1;
  const int S = chain_side(w, prv(n)), U = chain_side(w, nxt(n)), O = chain_side(w, nxt(nxt(n)));
  if (PAVEDEBUG == 1) std::printf("DIMOND, nside,npos %d %d\nnseg %d\n", n, npos_in, P);
  const bool caseA = S == 2 && U == 2;
  if (P < 3 || S < 2 || U < 2 || (caseA && O != P - 2)) {
    stop = 1;
    return;
  }
  w.node[nbn + 1] = w.node[1], w.u[nbn + 1] = w.u[1], w.v[nbn + 1] = w.v[1];
  auto N = [&](int p) { return w.node[wrap(p, nbn)]; };
  auto Pt = [&](int p) { return UV{w.u[wrap(p, nbn)], w.v[wrap(p, nbn)]}; };
  const int A1 = C1 - 1, A2 = C1 - 2, B1 = C2 + 1, B2 = C2 + 2;
  // The diamond sits inside the side, one segment from either end at
  // least, so that both rows keep a node of their own beside it.
  const int npos = npos_in >= 1 && npos_in <= P - 2 ? npos_in : std::clamp(P / 2, 1, P - 2);
  std::vector<UV> first, second;
  if (!divisions(ns, w, C1, C2, N(A1), Pt(A1), N(B1), Pt(B1), P - 1, size, nqflg, first) ||
      (!caseA && !divisions(ns, w, C1, C2, N(A2), Pt(A2), N(B2), Pt(B2), P - 2, size, nqflg, second))) {
    stop = 1;
    return;
  }
  next.nbn = 0, next.ncorner = 0;
  if (!caseA) {
    if (n == 1) {
      push(next, N(A2), Pt(A2).u, Pt(A2).v);
      next.ncnpt[++next.ncorner] = 1;
    } else {
      next.ncnpt[++next.ncorner] = 1;
      for (int k = 1; k <= n - 1; ++k) {
        const int from = k == 1 ? (n == 4 ? 3 : 1) : w.ncnpt[k] + 1;
        const int to = k == n - 1 ? A2 : w.ncnpt[k + 1];
        for (int p = from; p <= to; ++p) push(next, N(p), Pt(p).u, Pt(p).v);
        next.ncnpt[++next.ncorner] = next.nbn;
      }
    }
  }
  const int q = prv(n) == 1 ? nbn + 1 : w.ncnpt[prv(n)];
  struct D {
    int node;
    UV p;
  } d[7];
  auto make = [&](UV p) { return D{new_region_node(ns, p.u, p.v, meshflg), p}; };
  auto shifted = [&](UV p, UV towards0, UV towards1) { return lerp(lerp(p, towards0, 0.2f), towards1, 0.2f); };
  if (caseA) d[0] = {N(q - npos + 1), Pt(q - npos + 1)};
  else d[0] = npos == 1 ? D{N(A2), Pt(A2)} : make(second[npos]);
  if (meshflg > 0) return;
  d[1] = npos == 1 ? D{N(A1), Pt(A1)} : make(shifted(first[npos], d[0].p, first[npos - 1]));
  if (meshflg > 0) return;
  d[2] = npos == P - 1 ? D{N(B1), Pt(B1)} : make(shifted(first[npos + 1], d[0].p, first[npos + 2]));
  if (meshflg > 0) return;
  for (int i = 3; i <= 5; ++i) d[i] = {N(C1 + npos + i - 4), Pt(C1 + npos + i - 4)};
  d[6] = make(UV{(d[1].p.u + d[2].p.u + d[4].p.u) / 3, (d[1].p.v + d[2].p.v + d[4].p.v) / 3});
  if (meshflg > 0) return;
  static RegionChain line, rows;
  line.resize(nbn + 8), rows.resize(nbn + 8);
  const int one = 1;
  int rstop = 0;
  auto stretch = [&](int from, int to) {
    line.nbn = 0;
    for (int p = from; p <= to; ++p) push(line, N(p), Pt(p).u, Pt(p).v);
  };
  // The strip between line and a row from a to b of m pieces; the row's
  // inner nodes go to out.
  auto strip = [&](const D& a, const D& b, int m, RegionChain& out) {
    NEWROWMESH(ns, line, one, line.nbn, a.node, a.p.u, a.p.v, b.node, b.p.u, b.p.v, m, one, size, part, nqflg, out,
               meshflg, rstop);
    if (rstop && meshflg == 0) meshflg = 1;
    return meshflg == 0;
  };
  auto one_row = [&](int rowlen) {
    const int corners[5] = {0, 1, rowlen, rowlen + 1, line.nbn};
    int result = 0;
    const int side = 1;
    ONEROWMESH(ns, line.node.data(), line.nbn, side, line.u.data(), line.v.data(), corners, 4, size, part, result,
               nqflg, meshflg);
    if (result && meshflg == 0) meshflg = 1;
    return meshflg == 0;
  };
  const D a1{N(A1), Pt(A1)}, a2{N(A2), Pt(A2)}, b1{N(B1), Pt(B1)}, b2{N(B2), Pt(B2)};
  if (npos > 1) {
    stretch(C1, C1 + npos - 1);
    rows.nbn = 0;
    push(rows, a1.node, a1.p.u, a1.p.v);
    if (!strip(a1, d[1], npos - 1, rows)) return;
    push(rows, d[1].node, d[1].p.u, d[1].p.v);
    line.nbn = 0;
    for (int i = 1; i <= rows.nbn; ++i) push(line, rows.node[i], rows.u[i], rows.v[i]);
    if (caseA) {
      const int rowlen = line.nbn;
      for (int p = q - npos + 1; p <= q; ++p) push(line, N(p), Pt(p).u, Pt(p).v);
      if (!one_row(rowlen)) return;
    } else if (!strip(a2, d[0], npos - 1, next)) {
      return;
    }
  }
  if (!add_region_quad(d[0].node, d[1].node, d[6].node, d[2].node, part) ||
      !add_region_quad(d[1].node, d[3].node, d[4].node, d[6].node, part) ||
      !add_region_quad(d[4].node, d[5].node, d[2].node, d[6].node, part)) {
    meshflg = 1;
    return;
  }
  if (!caseA && npos > 1) push(next, d[0].node, d[0].p.u, d[0].p.v);
  if (npos < P - 1) {
    stretch(C1 + npos + 1, C2);
    rows.nbn = 0;
    push(rows, d[2].node, d[2].p.u, d[2].p.v);
    if (!strip(d[2], b1, P - npos - 1, rows)) return;
    push(rows, b1.node, b1.p.u, b1.p.v);
    line.nbn = 0;
    for (int i = 1; i <= rows.nbn; ++i) push(line, rows.node[i], rows.u[i], rows.v[i]);
    if (caseA) {
      const int rowlen = line.nbn;
      for (int p = q - P + 2; p <= q - npos + 1; ++p) push(line, N(p), Pt(p).u, Pt(p).v);
      if (!one_row(rowlen)) return;
      next.nbn = 0, next.ncorner = 0;
      return;
    }
    if (!strip(d[0], b2, P - npos - 1, next)) return;
  }
  if (caseA) {
    next.nbn = 0, next.ncorner = 0;
    return;
  }
  if (n < 4) {
    push(next, b2.node, b2.p.u, b2.p.v);
    next.ncnpt[++next.ncorner] = next.nbn;
    for (int k = n + 1; k <= 4; ++k) {
      const int from = k == n + 1 ? B2 + 1 : w.ncnpt[k] + 1;
      const int to = k < 4 ? w.ncnpt[k + 1] : (n == 1 ? nbn - 2 : nbn);
      for (int p = from; p <= to; ++p) push(next, N(p), Pt(p).u, Pt(p).v);
      if (k < 4) next.ncnpt[++next.ncorner] = next.nbn;
    }
  }
  drop_wrapped_end(next);
}
