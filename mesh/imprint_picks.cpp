// Picked inside points imprinted into a fresh mesh: the polyline through
// them in the parameter plane, its crossings with the element edges, and
// the element splits at those crossings.
#include "mesh/imprint_picks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_pick.h"
#include "geometry/surface_points.h"
#include "mesh/conn_points.h"
#include "mesh/element_appenders.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/node_elem_helpers.h"
#include "mesh/paver_work.h"
#include "mesh/paving/node_services.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

constexpr int MSG_TOO_MANY_CROSSINGS = 102789;
constexpr float PARALLEL = 1e-4f, NARROW = 4e-4f, WIDEN = 1e-4f, NEAR_END = 0.2f, SHORT_EDGE = 1e-4f;

int node_count(int e) {
  const int nn = ELNNODE(ELCODE[e]);
  return ELEMREC[e][0] > 0 && (nn == 3 || nn == 4) ? nn : 0;
}

void node_uv(int node, float& u, float& v) {
  int status = 0;
  u = v = 0;
  GETNODEUV(node, u, v, status);
}

// The crossing lies inside the range [a, b] widened a little, or the range
// is too narrow to judge.
bool within(float x, float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  return hi - lo <= NARROW || (x > lo - WIDEN && x < hi + WIDEN);
}

// The crossing of the segment (us, vs)-(ue, ve) with the edge (ua, va)-(ub,
// vb); false when they are nearly parallel or miss each other.
bool cross_edge(float us, float vs, float ue, float ve, float ua, float va, float ub, float vb, float& U, float& V) {
  const float d = (ve - vs) * (ua - ub) - (vb - va) * (us - ue);
  if (std::fabs(d) <= PARALLEL) return false;
  // (ve - vs) U - (ue - us) V = c1 and (vb - va) U - (ub - ua) V = c2.
  const float c1 = (ve - vs) * us - (ue - us) * vs, c2 = (vb - va) * ua - (ub - ua) * va;
  U = (c1 * (ua - ub) - (us - ue) * c2) / d;
  V = ((ve - vs) * c2 - (vb - va) * c1) / d;
  return within(U, us, ue) && within(V, vs, ve) && within(U, ua, ub) && within(V, va, vb);
}

}  // namespace

void FINDUVELEM(const float& u, const float& v, const int& s, const int& count, const int* list, int& found) {
  found = 0;
  for (int i = 0; i < count; ++i) {
    const int e = list[i], nn = node_count(e);
    if (nn == 0) continue;
    float X[5], Y[5], out[5];
    for (int k = 0; k < nn; ++k) node_uv(ELEMREC[e][2 + k], X[k], Y[k]);
    X[nn] = X[0], Y[nn] = Y[0];
    int nout = 0, status = 0;
    POLYXCROSS(X, Y, nn + 1, u, v, out, nout, status);
    if (status == 1 || status == 2) {
      found = e;
      return;
    }
  }
}

void SPLITATCROSS(const int& e, const int* cross, const float (*xyz)[3], const float* cu, const float* cv,
                  int* cnode) {
  const int nn = node_count(e);
  if (nn == 0) return;
  int N[4];
  for (int k = 0; k < nn; ++k) N[k] = ELEMREC[e][2 + k];
  int mid[4] = {0, 0, 0, 0};  // the new node of each split edge
  int split = 0;
  for (int i = 0; i < nn; ++i) {
    const int c = cross[i];
    if (c < 1) continue;
    const int a = N[i], b = N[(i + 1) % nn];
    const float* P = xyz[c];
    float ab = 0, pa = 0, pb = 0;
    DIST3D(NODXYZ[a], NODXYZ[b], ab);
    if (ab <= SHORT_EDGE) continue;
    DIST3D(P, NODXYZ[a], pa);
    DIST3D(P, NODXYZ[b], pb);
    const bool keep_a = pa > NEAR_END * ab || NDMARK[a] > 0, keep_b = pb > NEAR_END * ab || NDMARK[b] > 0;
    int status = 0;
    if (keep_a && keep_b) {
      if (cnode[c] == 0) {
        ADDNODE(P[0], P[1], P[2], cnode[c], status);
        if (status > 0) return;
        SETNODEUV(cnode[c], cu[c], cv[c], status);
      }
      mid[i] = cnode[c];
      ++split;
    } else {
      const int moved = pa <= NEAR_END * ab && NDMARK[a] <= 0 ? a : b;
      std::copy(P, P + 3, NODXYZ[moved]);
      SETNODEUV(moved, cu[c], cv[c], status);
    }
  }
  if (split < 1 || split > 2) return;
  int nnode = 0, part = 0, type = 0;
  GETELEMINFO(ELEMREC, e, nnode, part, type);
  const int s = ELEMREC[e][1];
  auto add = [&](std::vector<int> nodes) {
    int made = 0, status = 0;
    const int list = 0, count = int(nodes.size());
    nodes.resize(4, 0);  // the appender reads a fourth entry for a triangle too
    ADDPAVEELEM(NODXYZ, nodes.data(), ELEMREC, type, part, count, made, status, list, s);
  };
  auto rewrite = [&](std::vector<int> nodes) {
    const int list = 0;
    SETPAVEELEMNODES(ELEMREC, nodes.data(), e, nn, int(nodes.size()), part, type, list);
  };
  if (split == 1) {
    int i = 0;
    while (mid[i] == 0) ++i;
    const int a = N[i], b = N[(i + 1) % nn], m = mid[i];
    if (nn == 3) {
      const int c = N[(i + 2) % 3];
      add({a, m, c});
      rewrite({m, b, c});
    } else {
      const int c = N[(i + 2) % 4], d = N[(i + 3) % 4];
      add({a, m, d});
      add({m, b, c});
      rewrite({m, c, d});
    }
    return;
  }
  if (nn == 4 && ((mid[0] && mid[2]) || (mid[1] && mid[3]))) {
    // Opposite edges: two quads.
    const int i = mid[0] ? 0 : 1;
    const int m1 = mid[i], m3 = mid[i + 2];
    add({N[i], m1, m3, N[(i + 3) % 4]});
    rewrite({m1, N[(i + 1) % 4], N[(i + 2) % 4], m3});
    return;
  }
  // Two neighbouring edges: the one that runs into their common node c
  // first, so that the pieces face the way the element does.
  int first = 0;
  while (!(mid[first] && mid[(first + 1) % nn])) ++first;
  const int second = (first + 1) % nn;
  const int c = N[second], p = N[first], q = N[(second + 1) % nn];
  const int m = mid[first], m2 = mid[second];
  if (nn == 3) {
    add({m, c, m2});
    rewrite({p, m, m2, q});
  } else {
    const int o = N[(second + 2) % 4];
    add({m, c, m2});
    add({p, m, o});
    rewrite({m, m2, q, o});
  }
}

void FREEEDGEPASS(int (*elemrec)[ELEMREC_WORDS], const int& s, const int& first, const int& last) {
  (void)s;
  if (last < first) return;
  // Every edge once with the element on each side; per element its edges.
  std::vector<std::array<int, 4>> edges(1);
  std::vector<std::array<int, 4>> elem_edges(static_cast<size_t>(last - first + 1), {0, 0, 0, 0});
  std::map<std::pair<int, int>, int> index;
  for (int e = first; e <= last; ++e) {
    const int nn = node_count(e);
    for (int k = 0; k < nn; ++k) {
      const int a = elemrec[e][2 + k], b = elemrec[e][2 + (k + 1) % nn];
      const auto key = std::minmax(a, b);
      auto [it, added] = index.emplace(key, int(edges.size()));
      if (added)
        edges.push_back({a, b, e, 0});
      else
        edges[size_t(it->second)][3] = e;
      elem_edges[size_t(e - first)][size_t(k)] = it->second;
    }
  }
  std::vector<int> work(edges.size() + 1, 0);
  const int nedge = int(edges.size()) - 1, flag = 0, pass = 1;
  build_free_edge_loop(reinterpret_cast<const int(*)[4]>(edges.data()), nedge,
                       reinterpret_cast<const int(*)[4]>(elem_edges.data()), first, last, work.data(), flag, pass);
}

void IMPRINTPICKS(float (*nodxyz)[3], int* nodeid, int* linepk, float (*linexyz)[3], int (*elemrec)[ELEMREC_WORDS],
                  const int& s, const int& npicked, const int& first, const int& last, const float& size) {
  (void)nodeid, (void)linepk, (void)linexyz, (void)size;
  if (last < first || s < 0) return;
  // The nodes of the new elements.
  std::vector<int> nodes;
  for (int e = first; e <= last; ++e)
    for (int k = 0; k < node_count(e); ++k) nodes.push_back(elemrec[e][2 + k]);
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  // The usable picked points, in list order: the element holding each.
  std::vector<int> picks;
  for (int k = 0; k < std::min(npicked, NPICKPT); ++k) {
    if (PICKPTFLAG[k] != s) continue;
    int best = 0;
    float bestd = 100000;
    for (int node : nodes) {
      float d = 0;
      DIST3D(nodxyz[node], PICKPTXYZ[k], d);
      if (d < bestd) bestd = d, best = node;
    }
    if (best == 0) continue;
    int count = 0, list[10], found = 0;
    NODEELEMS(best, count, list);
    FINDUVELEM(PICKPTU[k], PICKPTV[k], s, count, list, found);
    if (found > 0) picks.push_back(k);
  }
  if (picks.size() < 2) {
    FREEEDGEPASS(elemrec, s, first, last);
    return;
  }
  // The crossings of the polyline with the element edges, before anything
  // changes: a polyline with too many leaves the mesh as it is.
  LOADCURSURF(s);
  std::vector<std::array<int, 4>> cross(static_cast<size_t>(last - first + 1), {0, 0, 0, 0});
  std::vector<float> xyz(3), cu(1), cv(1);
  std::map<std::pair<int, int>, int> by_edge;
  int ncross = 0;
  for (size_t j = 0; j + 1 < picks.size(); ++j) {
    const int k0 = picks[j], k1 = picks[j + 1];
    const float us = PICKPTU[k0], vs = PICKPTV[k0], ue = PICKPTU[k1], ve = PICKPTV[k1];
    if (us == ue && vs == ve) continue;
    for (int e = first; e <= last; ++e) {
      const int nn = node_count(e);
      for (int i = 0; i < nn; ++i) {
        int& slot = cross[size_t(e - first)][size_t(i)];
        if (slot != 0) continue;
        const int a = elemrec[e][2 + i], b = elemrec[e][2 + (i + 1) % nn];
        float ua, va, ub, vb, U, V;
        node_uv(a, ua, va);
        node_uv(b, ub, vb);
        if (!cross_edge(us, vs, ue, ve, ua, va, ub, vb, U, V)) continue;
        const auto key = std::minmax(a, b);
        const auto it = by_edge.find(key);
        if (it != by_edge.end()) {
          slot = it->second;
          continue;
        }
        if (ncross >= IMPRINT_CROSS_CAP) {
          ring_bell();
          print_msg(MSG_TOO_MANY_CROSSINGS, "");
          return;
        }
        slot = ++ncross;
        by_edge[key] = slot;
        float p[3];
        const int mode = 1, colour = -1;
        SURFPTSUV(s, mode, U, V, colour, p);
        xyz.insert(xyz.end(), p, p + 3), cu.push_back(U), cv.push_back(V);
      }
    }
  }
  std::vector<int> cnode(static_cast<size_t>(ncross) + 1, 0);
  const auto* points = reinterpret_cast<const float(*)[3]>(xyz.data());
  for (int e = first; e <= last; ++e) {
    const auto& c = cross[size_t(e - first)];
    if (node_count(e) > 0 && (c[0] || c[1] || c[2] || c[3]))
      SPLITATCROSS(e, c.data(), points, cu.data(), cv.data(), cnode.data());
  }
}
