// The new row laid across a region with the strip between it and a
// stretch of the boundary, and the three quads that close a hexagonal
// hole round a centre node.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/node_resample.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/regions/region_kit.h"
#include "mesh/regions/region_steps.h"
#include "model/store.h"

void HEXQUADS(const int* hex, const int& part, int& status) {
  status = 0;
  const int quads[3][4] = {{hex[0], hex[1], hex[2], hex[6]}, {hex[2], hex[3], hex[4], hex[6]},
                           {hex[4], hex[5], hex[0], hex[6]}};
  for (const auto& q : quads)
    if (!add_region_quad(q[0], q[1], q[2], q[3], part)) {
      status = 1;
      return;
    }
}

namespace {
// The (row, chain) index pairs of a strip of a row of m and a chain of n
// segments, in walking order.
void row_pairing(int n, int m, std::vector<int>& rows, std::vector<int>& chain) {
  rows.clear(), chain.clear();
  const int d = m - n;
  if (d == 0) {
    for (int i = 1; i <= m + 1; ++i) rows.push_back(i), chain.push_back(i);
  } else if (d < 0) {
    const int D = n - m, step = std::max(1, m / (D + 1));
    int j = 0, extra = 0;
    for (int i = 1; i <= m + 1; ++i) {
      rows.push_back(i), chain.push_back(++j);
      if (i > 1 && (i - 1) % step == 0 && extra < D) rows.push_back(i), chain.push_back(++j), ++extra;
    }
  } else {
    const int step = std::max(1, m / (d + 1));
    int j = 0, repeats = 0;
    for (int i = 1; i <= m + 1; ++i) {
      if (i > 1 && (i - 1) % step == 0 && repeats < d) ++repeats;
      else ++j;
      rows.push_back(i), chain.push_back(j);
    }
  }
}
}  // namespace

void NEWROWMESH(const int& ns, RegionChain& w, const int& nbin, const int& nlast, const int& n1, const float& u1,
                const float& v1, const int& n2, const float& u2, const float& v2, const int& nsem,
                const int& nseflg, const float& size, const int& part, const int& nqflg, RegionChain& next,
                int& meshflg, int& stop) {
  meshflg = 0, stop = 0;
  if (ns < 1 || nbin >= nlast || (nseflg == 1 && nsem < 1)) {
    stop = 1;
    return;
  }
  const int n = nlast - nbin;
  int m = nsem;
  static RowGuide g;
  if (nqflg == 0) {
    if (!straight_guide(ns, n1, u1, v1, n2, u2, v2, std::min(7 * n, GUIDE_CAP - 1), g)) {
      stop = 1;
      return;
    }
    if (nseflg != 1) {
      float L = 0;
      const int one = 1, last = g.npts;
      CHAINLEN(g.xyz, one, last, one, last, L);
      m = n;
      if (std::fabs(L / n - size) >= 0.1f * size && size > 0) m = int(L / size);
      m = std::max(m, 1);
    }
    if (!resample_guide(g, m)) {
      stop = 1;
      return;
    }
  } else {
    int err = 0;
    const int keep = nseflg == 1 ? 1 : 0, hmode = 1;
    if (keep == 0) m = n;
    OFFSETGUIDE(ns, w.node.data(), nbin, nlast, w.u.data(), w.v.data(), n1, u1, v1, n2, u2, v2, m, g.xyz, g.u, g.v,
                g.pos, size, err, keep, hmode, g.npts);
    if (err) {
      stop = 1;
      return;
    }
  }
  // A derived count keeps the row at half the chain at least; a chain more
  // than twice a given row would leave segments without elements, and a
  // row that does not fit the output list is refused too.
  if (nseflg != 1 && n - m > m) {
    m = (n + 1) / 2;
    bool ok = true;
    if (nqflg == 0) {
      ok = resample_guide(g, m);
    } else {
      int err = 0;
      const int keep = 1, hmode = 1;
      OFFSETGUIDE(ns, w.node.data(), nbin, nlast, w.u.data(), w.v.data(), n1, u1, v1, n2, u2, v2, m, g.xyz, g.u,
                  g.v, g.pos, size, err, keep, hmode, g.npts);
      ok = err == 0;
    }
    if (!ok) {
      stop = 1;
      return;
    }
  }
  if (n - m > m || next.nbn + m + 1 >= int(next.node.size())) {
    stop = 1;
    return;
  }
  static std::vector<int> rows, chain;
  row_pairing(n, m, rows, chain);
  // The strip as planned: a row that would fold an element over its
  // neighbours is refused before anything is made.
  {
    static std::vector<float> ru, rv, su, sv;
    ru.assign(m + 2, 0), rv.assign(m + 2, 0);
    ru[1] = u1, rv[1] = v1, ru[m + 1] = u2, rv[m + 1] = v2;
    for (int r = 2; r <= m; ++r) g.at(g.pos[r], ru[r], rv[r]);
    su.clear(), sv.clear();
    for (int p = nbin; p <= nlast; ++p) su.push_back(w.u[p]), sv.push_back(w.v[p]);
    for (int r = m + 1; r >= 1; --r) su.push_back(ru[r]), sv.push_back(rv[r]);
    const float sign = uv_area2(su.data(), sv.data(), int(su.size())) >= 0 ? 1.0f : -1.0f;
    PlannedElements plan;
    auto cu = [&](int p) { return std::pair<float, float>{w.u[p], w.v[p]}; };
    auto rw = [&](int r) { return std::pair<float, float>{ru[r], rv[r]}; };
    int c = nbin;
    size_t q = 1;
    for (int r = 2; r <= m + 1; ++r) {
      bool first = true;
      for (; q < rows.size() && rows[q] == r; ++q) {
        const bool advance = chain[q] != chain[q - 1];
        if (first && advance) plan.add({cu(c), cu(c + 1), rw(r), rw(r - 1)}), ++c;
        else if (first) plan.add({cu(c), rw(r), rw(r - 1)});
        else plan.add({cu(c), cu(c + 1), rw(r)}), ++c;
        first = false;
      }
    }
    if (!plan.unfolded(sign)) {
      stop = 1;
      return;
    }
  }
  int prev = n1, c = nbin;
  size_t q = 1;  // pairs[0] is (1, 1)
  for (int r = 2; r <= m + 1; ++r) {
    int node = n2;
    if (r <= m) {
      float pu = 0, pv = 0;
      g.at(g.pos[r], pu, pv);
      node = new_region_node(ns, pu, pv, meshflg);
      if (meshflg > 0) return;
      ++next.nbn;
      next.node[next.nbn] = node, next.u[next.nbn] = pu, next.v[next.nbn] = pv;
    }
    bool first = true;
    for (; q < rows.size() && rows[q] == r; ++q) {
      const bool advance = chain[q] != chain[q - 1];
      bool ok = true;
      if (first && advance) ok = add_region_quad(w.node[c], w.node[c + 1], node, prev, part), ++c;
      else if (first) ok = add_region_tri(w.node[c], node, prev, part);
      else ok = add_region_tri(w.node[c], w.node[c + 1], node, part), ++c;
      first = false;
      if (!ok) {
        meshflg = 1;
        return;
      }
    }
    prev = node;
  }
}
