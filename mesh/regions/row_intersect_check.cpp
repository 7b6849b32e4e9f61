// The row intersection check of the paving front (CHKROWINTSET, declared
// with the paving driver's region services).
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/plane_crossings.h"
#include "mesh/regions/loop_split_join.h"
#include "mesh/regions/row_check.h"

RowCheckWork ROWCHECKWORK;

namespace {

struct Seg {
  int a, b;
  float u1, v1, u2, v2, umin, umax, vmin, vmax;
};

// A (u, v) box: u min, u max, v min, v max.
using Box = std::array<float, 4>;

Box box_of(const float* u, const float* v, int from, int to) {
  Box b = {u[from], u[from], v[from], v[from]};
  for (int p = from + 1; p <= to; ++p)
    b[0] = std::min(b[0], u[p]), b[1] = std::max(b[1], u[p]), b[2] = std::min(b[2], v[p]), b[3] = std::max(b[3], v[p]);
  return b;
}

// A hit: the kind (1 own loop, 3 front line, 4 waiting line), the line
// and the position of the crossed edge's first node.
struct Hit {
  int kind = 0, line = 0, pos = 0;
};

}  // namespace

void CHKROWINTSET(const int& ns, const int& j, const int& m1, const int& m2, const int* list, const int& count,
                  int& result) {
  result = 0;
  if (ns < 1 || j < 1 || j > nline) return;
  const int nk1 = ltmp[j - 1] + 1, nk2 = ltmp[j] - 1, nseg = count / 2;
  if (PAVEDEBUG == 1) {
    std::printf("in CHKROWINTSET\nnbn1,nbn2,lnew,m1,m2,nk1,nk2,nseg,ln,iadd %d %d %d %d %d %d %d %d %d 0\n", nk1,
                nk2, nline, m1, m2, nk1, nk2, nseg, PVPENDING.first);
    std::printf("current row :");
    for (int p = nk1; p <= nk2; ++p) std::printf(" %d", NBDYNODE[p]);
    std::printf("\n");
  }
  if (nk2 <= nk1 || nseg < 1) return;

  // The row's segments in (u, v) with their boxes.
  std::vector<Seg> segs;
  auto uv_of = [&](int node, float& u, float& v) {
    int st = 0;
    GETNODEUV(node, u, v, st);
    if (st == 0) return;
    for (int p = nk1; p <= nk2; ++p)
      if (NBDYNODE[p] == node) {
        u = FRONTU[p], v = FRONTV[p];
        return;
      }
  };
  for (int k = 1; k <= nseg; ++k) {
    Seg s{list[2 * k - 1], list[2 * k], 0, 0, 0, 0, 0, 0, 0, 0};
    uv_of(s.a, s.u1, s.v1);
    uv_of(s.b, s.u2, s.v2);
    s.umin = std::min(s.u1, s.u2), s.umax = std::max(s.u1, s.u2);
    s.vmin = std::min(s.v1, s.v2), s.vmax = std::max(s.v1, s.v2);
    segs.push_back(s);
  }
  constexpr float TOL = 1e-4f;
  // The row's box: a loop whose box misses it has no edge that the edge
  // test below would take, so it is passed over whole.
  Box row_box = {segs[0].umin, segs[0].umax, segs[0].vmin, segs[0].vmax};
  for (const Seg& s : segs)
    row_box[0] = std::min(row_box[0], s.umin), row_box[1] = std::max(row_box[1], s.umax),
    row_box[2] = std::min(row_box[2], s.vmin), row_box[3] = std::max(row_box[3], s.vmax);
  auto meets_row = [&](const Box& b) {
    const bool meets = b[0] <= row_box[1] + TOL && row_box[0] - TOL <= b[1] && b[2] <= row_box[3] + TOL &&
                       row_box[2] - TOL <= b[3];
    ++(meets ? ROWCHECKWORK.loops_scanned : ROWCHECKWORK.loops_skipped);
    return meets;
  };
  auto crosses = [&](int P1, float u1, float v1, int P2, float u2, float v2) {
    ++ROWCHECKWORK.edges;
    for (const Seg& s : segs) {
      if (P1 == s.a || P1 == s.b || P2 == s.a || P2 == s.b) continue;
      if (!(u1 <= s.umax + TOL || u2 <= s.umax + TOL) || !(s.umin - TOL <= u1 || s.umin - TOL <= u2)) continue;
      if (!(v1 <= s.vmax + TOL || v2 <= s.vmax + TOL) || !(s.vmin - TOL <= v1 || s.vmin - TOL <= v2)) continue;
      const float pts[8] = {s.u1, s.v1, s.u2, s.v2, u1, v1, u2, v2};
      float x = 0, y = 0, t = 0, w = 0;
      int st = 1;
      SEGXSEG2(pts, x, y, t, w, st);
      if (st == 0) return true;
    }
    return false;
  };

  Hit hit;
  // The loop being paved, without the row's own stretch.
  for (int i = nk1; i <= nk2 && hit.kind == 0; ++i) {
    if (m1 < m2 && i >= m1 && i < m2) continue;
    if (m1 > m2 && (i >= m1 || i < m2)) continue;
    const int nx = i == nk2 ? nk1 : i + 1;
    if (NTYPE[i] <= 0 || NTYPE[nx] <= 0) continue;
    if (crosses(NBDYNODE[i], FRONTU[i], FRONTV[i], NBDYNODE[nx], FRONTU[nx], FRONTV[nx])) hit = {1, j, i};
  }
  const int tag = incl[j];
  if (hit.kind == 0 && tag == 0) return;
  // The other front lines of the same nest.
  if (hit.kind == 0 && nline > 1 && tag > 0)
    for (int q = 1; q <= nline && hit.kind == 0; ++q) {
      if (q == j || (q != NOUTER && incl[q] != NOUTER)) continue;
      if (!meets_row(box_of(FRONTU, FRONTV, ltmp[q - 1] + 1, ltmp[q]))) continue;
      for (int p = ltmp[q - 1] + 1; p < ltmp[q] && hit.kind == 0; ++p)
        if (crosses(NBDYNODE[p], FRONTU[p], FRONTV[p], NBDYNODE[p + 1], FRONTU[p + 1], FRONTV[p + 1]))
          hit = {3, q, p};
    }
  // The waiting lines of the same nest: the holes of this line (their code
  // is its index among the waiting lines) or the lines that share its code.
  PendingLines& W = PVPENDING;
  if (hit.kind == 0 && tag != 0 && W.tag != nullptr && W.own >= 1) {
    const int want = tag == -1 ? W.own : W.tag[W.own];
    // The waiting lines do not move while they wait: their boxes are
    // measured once for all the checks of the set.
    if (int(W.boxes.size()) != W.last + 1) {
      W.boxes.assign(size_t(W.last) + 1, Box{});
      for (int q = 1; q <= W.last; ++q) W.boxes[size_t(q)] = box_of(W.u, W.v, (q > 1 ? W.end[q - 1] : 0) + 1, W.end[q]);
    }
    for (int q = W.first; q <= W.last && hit.kind == 0; ++q) {
      if (q == W.own || W.tag[q] == -10 || W.tag[q] != want) continue;
      if (!meets_row(W.boxes[size_t(q)])) continue;
      for (int p = (q > 1 ? W.end[q - 1] : 0) + 1; p < W.end[q] && hit.kind == 0; ++p)
        if (crosses(W.node[p], W.u[p], W.v[p], W.node[p + 1], W.u[p + 1], W.v[p + 1])) hit = {4, q, p};
    }
  }
  if (hit.kind == 0) return;

  // Some active position must lie between the row's ends.
  for (int p = m1, steps = 0;; ++steps) {
    p = p == nk2 ? nk1 : p + 1;
    if (p == m2 || steps > nk2 - nk1) {
      if (PAVEDEBUG == 1) std::printf("m3 = m2 in CHKROWINTSET\n");
      result = -10;
      return;
    }
    if (NTYPE[p] > 0) break;
  }
  // The active nodes of the loop, with the indices of the row's ends and
  // of the hit.
  std::vector<LoopEntry> row(1);
  int i1 = 0, i2 = 0, ih = 0;
  for (int p = nk1; p <= nk2; ++p) {
    if (NTYPE[p] <= 0) continue;
    row.push_back({NBDYNODE[p], FRONTU[p], FRONTV[p]});
    const int idx = int(row.size()) - 1;
    if (p == m1) i1 = idx;
    if (p == m2) i2 = idx;
    if (hit.kind == 1 && p == hit.pos) ih = idx;
  }
  const int n = int(row.size()) - 1;
  const int fail = hit.kind == 1 ? -12 : -13;
  // Only the front's last line can be split or joined in place.
  if (j != nline || i1 == 0 || i2 == 0 || (hit.kind == 1 && ih == 0)) {
    result = fail;
    ++ROWCHECKWORK.unresolved;
    return;
  }
  std::vector<int> stretch;
  if (i1 <= i2) {
    for (int i = i1; i <= i2; ++i) stretch.push_back(i);
  } else {
    for (int i = 1; i <= i2; ++i) stretch.push_back(i);
    for (int i = i1; i <= n; ++i) stretch.push_back(i);
  }
  auto wrap = [](int i, int lo, int hi) { return i < lo ? hi : (i > hi ? lo : i); };
  float best = 100000;
  int bj = 0, bt = 0;
  auto consider = [&](int jj, int node, int t) {
    const float d = pave_node_distance(row[size_t(jj)].node, node);
    if (d < best) best = d, bj = jj, bt = t;
  };
  if (hit.kind == 1) {
    const int ph = ih, pm = wrap(ph - 1, 1, n), pp = wrap(ph + 1, 1, n);
    const int pmm = wrap(pm - 1, 1, n), ppp = wrap(pp + 1, 1, n);
    for (int jj : stretch) {
      if (jj != pmm && jj != pm && jj != ph) consider(jj, row[size_t(pm)].node, pm);
      if (jj != pm && jj != ph && jj != pp) consider(jj, row[size_t(ph)].node, ph);
      if (jj != ph && jj != pp && jj != ppp) consider(jj, row[size_t(pp)].node, pp);
    }
    if (bj >= 1 && bt >= 1 && bj != bt && SPLITLOOP(ns, row.data(), n, bj, bt, SIZE1)) {
      result = 1;
      ++ROWCHECKWORK.splits;
    } else {
      result = -12;
      ++ROWCHECKWORK.unresolved;
    }
    return;
  }
  const int lo = hit.kind == 3 ? ltmp[hit.line - 1] + 1 : (hit.line > 1 ? W.end[hit.line - 1] : 0) + 1;
  const int hi = (hit.kind == 3 ? ltmp[hit.line] : W.end[hit.line]) - 1;
  const int* nodes = hit.kind == 3 ? NBDYNODE : W.node;
  const int around[3] = {wrap(hit.pos - 1, lo, hi), hit.pos, wrap(hit.pos + 1, lo, hi)};
  for (int jj : stretch)
    for (int c : around) consider(jj, nodes[c], c);
  const int kind = hit.kind;
  if (bj >= 1 && bt >= 1 && JOINLOOPS(ns, row.data(), n, bj, kind, hit.line, bt, SIZE1)) {
    result = -1;
    ++ROWCHECKWORK.joins;
  } else {
    result = -13;
    ++ROWCHECKWORK.unresolved;
  }
}
