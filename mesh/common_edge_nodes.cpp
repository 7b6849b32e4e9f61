// The common-edge-node passes over the boundary stage of the surface
// topology.
#include "mesh/common_edge_nodes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/bdy_drivers.h"
#include "mesh/conn_points.h"
#include "mesh/element_appenders.h"
#include "mesh/mesh_finish.h"
#include "mesh/pave_driver_records.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

constexpr int CHAIN_CAP = 100000;
constexpr int POINT_CAP = 500000;
constexpr float FEATURE_COS = 0.8191520f;  // 35 degrees
constexpr float GAP_TOL = 0.25f;

struct Loop {
  std::vector<int> n;
  std::vector<float> u, v;
  double area() const {
    double a = 0;
    for (size_t k = 0; k + 1 < n.size(); ++k) a += double(u[k]) * v[k + 1] - double(u[k + 1]) * v[k];
    return a / 2;
  }
  void reverse() {
    std::reverse(n.begin(), n.end()), std::reverse(u.begin(), u.end()), std::reverse(v.begin(), v.end());
  }
};

float dist3(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The picked nodes and edge points take the place of the nearest boundary
// node of entries 1..count, in every loop that uses it (neighbours keep
// sharing it), when they lie within half its shorter distance to its loop
// neighbours; a picked edge point becomes a new node there and is used up.
void take_picked_nodes(int count) {
  if (count < 2) return;
  // The entries by x, and the widest spacing of a loop: a picked point
  // farther than half of it in x from an entry cannot take its place.
  std::vector<std::pair<float, int>> by_x;
  float widest = 0;
  for (int i = 1; i <= count; ++i) {
    by_x.push_back({NODXYZ[BNODE[i]][0], i});
    if (i < count) widest = std::max(widest, dist3(NODXYZ[BNODE[i]], NODXYZ[BNODE[i + 1]]));
  }
  std::sort(by_x.begin(), by_x.end());
  auto replace_nearest = [&](const float* p, int node, bool edge_point) {
    int best = 0;
    float bestd = 1e30f;
    auto it = std::lower_bound(by_x.begin(), by_x.end(), std::pair<float, int>{p[0] - widest / 2, 0});
    for (; it != by_x.end() && it->first <= p[0] + widest / 2; ++it) {
      const float d = dist3(NODXYZ[BNODE[it->second]], p);
      if (d < bestd) bestd = d, best = it->second;
    }
    if (best == 0) return false;
    // Its loop neighbours: the entries before and after it, the loop's
    // closing entry repeating its first.
    float reach = 1e30f;
    for (int j : {best - 1, best + 1})
      if (j >= 1 && j <= count && BNODE[j] != BNODE[best])
        reach = std::min(reach, dist3(NODXYZ[BNODE[j]], NODXYZ[BNODE[best]]));
    if (bestd >= 0.5f * reach) return false;
    if (edge_point) {
      int status = 0;
      ADDNODE(p[0], p[1], p[2], node, status);
      if (status > 0) return false;
    }
    const int old = BNODE[best];
    for (const auto& [x, i] : by_x)
      if (BNODE[i] == old) BNODE[i] = node;
    return true;
  };
  for (int k = 0; k < NPICKNODE; ++k) replace_nearest(NODXYZ[PICKNODES[k]], PICKNODES[k], false);
  for (int k = 0; k < NPICKPT; ++k)
    if (PICKPTFLAG[k] < 0 && replace_nearest(PICKPTXYZ[k], 0, true)) PICKPTFLAG[k] = 0;
}

void place(const int& n, const float& maxsize, const float& minsize, const float& chord, int& error) {
  error = 0;
  IWORK[0] = 0;
  for (int k = 1; k <= n + 1 && k <= SFBOX_CAP; ++k) SFLOOPCNT[k] = 0;
  if (n < 1) return;
  std::vector<int> surfs(SELSURF, SELSURF + n);
  std::vector<ModelBox> boxes(static_cast<size_t>(n));
  ModelBox all{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
  for (int k = 0; k < n; ++k) {
    std::copy(SFBOX[k + 1], SFBOX[k + 1] + 6, boxes[size_t(k)].v);
    for (int j = 0; j < 3; ++j)
      all.v[2 * j] = std::min(all.v[2 * j], SFBOX[k + 1][2 * j]),
              all.v[2 * j + 1] = std::max(all.v[2 * j + 1], SFBOX[k + 1][2 * j + 1]);
  }
  std::vector<int> counts(CHAIN_CAP, 0), nodes(POINT_CAP, 0), ends(size_t(n), -1);
  std::vector<float> bu(POINT_CAP, 0), bv(POINT_CAP, 0);
  int count = n, cancel = 0, status = 0;
  ALLOCWORKW(status, status, status);
  mesh_surf_boundaries(counts.data(), CHAIN_CAP, bu.data(), bv.data(), nodes.data(), POINT_CAP, surfs.data(),
                       boxes.data(), count, all, ends.data(), maxsize, minsize, chord, FEATURE_COS, GAP_TOL, 0, 0, 0,
                       0, cancel, error);
  FREEWORKW(status, status, status);
  if (error == 3) return;
  if (error != 0 || cancel == 1 || count < 1) {
    error = 10;
    return;
  }
  // The surfaces the boundary stage kept, in their order.
  int pos = 0, nloops = 0, chain = 0, start = 0;
  for (int k = 1; k <= n; ++k) {
    SFLOOPCNT[k] = nloops;
    if (chain >= CHAIN_CAP || pos >= count || surfs[size_t(pos)] != SELSURF[k - 1]) continue;
    std::vector<Loop> loops;
    for (; chain <= ends[size_t(pos)]; ++chain) {
      Loop l;
      for (int i = start; i < counts[size_t(chain)]; ++i) {
        if (!l.n.empty() && l.n.back() == nodes[size_t(i)]) continue;
        l.n.push_back(nodes[size_t(i)]), l.u.push_back(bu[size_t(i)]), l.v.push_back(bv[size_t(i)]);
      }
      start = counts[size_t(chain)];
      if (l.n.size() > 1 && l.n.front() == l.n.back()) l.n.pop_back(), l.u.pop_back(), l.v.pop_back();
      if (l.n.size() < 2) continue;
      l.n.push_back(l.n.front()), l.u.push_back(l.u.front()), l.v.push_back(l.v.front());
      loops.push_back(l);
    }
    ++pos;
    if (loops.empty()) continue;
    size_t outer = 0;
    for (size_t j = 1; j < loops.size(); ++j)
      if (std::fabs(loops[j].area()) > std::fabs(loops[outer].area())) outer = j;
    std::swap(loops[0], loops[outer]);
    for (size_t j = 0; j < loops.size(); ++j)
      if ((j == 0) != (loops[j].area() > 0)) loops[j].reverse();
    for (const Loop& l : loops) {
      const int at = nloops == 0 ? 0 : IWORK[nloops];
      if (at + int(l.n.size()) > BNODE_CAP || nloops + 1 > IWORK_SLOTS) {
        error = 3;
        return;
      }
      for (size_t i = 0; i < l.n.size(); ++i)
        BNODE[at + 1 + int(i)] = l.n[i], BNODEU[at + 1 + int(i)] = l.u[i], BNODEV[at + 1 + int(i)] = l.v[i];
      IWORK[++nloops] = at + int(l.n.size());
    }
  }
  if (n + 1 <= SFBOX_CAP) SFLOOPCNT[n + 1] = nloops;
  if (USECONPTS == 1 && nloops > 0) take_picked_nodes(IWORK[nloops]);
}

}  // namespace

void place_common_edge_nodes(const int& n, const float& size, int& error) {
  place(n, size, 0.2f * size, 0.15f * size, error);
}

void place_common_edge_nodes_adaptive(const int& n, const float& maxsize, const float& minsize, const float& chord,
                                      int& error) {
  place(n, maxsize, minsize, chord, error);
}
