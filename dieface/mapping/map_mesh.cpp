#include "dieface/mapping/map_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "base/messages.h"
#include "dieface/mapping/map_records.h"
#include "geometry/sparse_cg.h"
#include "model/store.h"

void split_map_mesh_quads(MapMesh* mesh) {
  if (!mesh || !mesh->mElem) return;
  std::vector<int> out;
  for (int e = 0; e < mesh->mNumElem; ++e) {
    const int* q = mesh->mElem + 4 * e;
    out.insert(out.end(), {q[0], q[1], q[2], -1});
    if (q[3] >= 0) out.insert(out.end(), {q[0], q[2], q[3], -1});
  }
  int* block = static_cast<int*>(std::malloc(sizeof(int) * std::max<size_t>(out.size(), 4)));
  if (!block) return;
  std::memcpy(block, out.data(), sizeof(int) * out.size());
  std::free(mesh->mElem);
  mesh->mElem = block;
  mesh->mNumElem = static_cast<int>(out.size() / 4);
}

void build_map_mesh(const int* elems, int elem_count, const int* nodes, int node_count, MapMesh* mesh) {
  if (!mesh) return;
  free_map_mesh(mesh);
  if (!elems || !nodes || elem_count < 1 || node_count < 1) return;
  std::unordered_map<int, int> pos;
  for (int k = 0; k < node_count; ++k) pos.emplace(nodes[k], k);
  mesh->mNode = static_cast<float*>(std::malloc(sizeof(float) * 3 * node_count));
  mesh->mNodeUV = static_cast<float*>(std::calloc(2 * static_cast<size_t>(node_count), sizeof(float)));
  mesh->mElem = static_cast<int*>(std::malloc(sizeof(int) * 4 * elem_count));
  if (!mesh->mNode || !mesh->mNodeUV || !mesh->mElem) {
    free_map_mesh(mesh);
    return;
  }
  for (int k = 0; k < node_count; ++k)
    for (int c = 0; c < 3; ++c) mesh->mNode[3 * k + c] = NODXYZ[nodes[k]][c];
  mesh->mNumNode = mesh->mNumNode_old = node_count;
  for (int e = 0; e < elem_count; ++e) {
    const int el = elems[e];
    const int n = ELNNODE(ELCODE[el]) == 3 ? 3 : 4;
    for (int c = 0; c < 4; ++c) {
      if (c == 3 && n == 3) {
        mesh->mElem[4 * e + 3] = -1;
        continue;
      }
      const auto it = pos.find(ELEMREC[el][2 + c]);
      if (it == pos.end()) {
        free_map_mesh(mesh);
        return;
      }
      mesh->mElem[4 * e + c] = it->second;
    }
  }
  mesh->mNumElem = elem_count;
  split_map_mesh_quads(mesh);
}

namespace {

double node_dist(const MapMesh* m, int a, int b) {
  double s = 0;
  for (int c = 0; c < 3; ++c) {
    const double d = m->mNode[3 * a + c] - m->mNode[3 * b + c];
    s += d * d;
  }
  return std::sqrt(s);
}

// Appends node (x, y, z) and triangles; false when memory runs short.
bool grow_mesh(MapMesh* m, const float* xyz, const std::vector<int>& tris) {
  auto* nodes = static_cast<float*>(std::realloc(m->mNode, sizeof(float) * 3 * (m->mNumNode + 1)));
  if (!nodes) return false;
  m->mNode = nodes;
  auto* uv = static_cast<float*>(std::realloc(m->mNodeUV, sizeof(float) * 2 * (m->mNumNode + 1)));
  if (!uv) return false;
  m->mNodeUV = uv;
  auto* el = static_cast<int*>(std::realloc(m->mElem, sizeof(int) * (4 * m->mNumElem + tris.size())));
  if (!el) return false;
  m->mElem = el;
  std::memcpy(m->mNode + 3 * m->mNumNode, xyz, sizeof(float) * 3);
  m->mNodeUV[2 * m->mNumNode] = m->mNodeUV[2 * m->mNumNode + 1] = 0.f;
  ++m->mNumNode;
  std::memcpy(m->mElem + 4 * m->mNumElem, tris.data(), sizeof(int) * tris.size());
  m->mNumElem += static_cast<int>(tris.size() / 4);
  return true;
}

}  // namespace

int find_mesh_boundary_loops(MapMesh* mesh, std::vector<std::vector<int>>& loops) {
  loops.clear();
  if (!mesh || mesh->mNumNode < 1 || mesh->mNumElem < 1) return -1;
  // Directed edges; an edge without its reverse is a boundary edge.
  std::map<std::pair<int, int>, int> edges;
  for (int e = 0; e < mesh->mNumElem; ++e) {
    const int* t = mesh->mElem + 4 * e;
    const int n = t[3] < 0 ? 3 : 4;
    for (int k = 0; k < n; ++k) ++edges[{t[k], t[(k + 1) % n]}];
  }
  std::multimap<int, int> next;
  for (const auto& [ab, count] : edges) {
    const auto back = edges.find({ab.second, ab.first});
    if (back == edges.end()) next.emplace(ab.first, ab.second);
  }
  if (next.empty()) return -1;
  while (!next.empty()) {
    auto it = next.begin();
    const int start = it->first;
    std::vector<int> loop{start};
    int at = it->second;
    next.erase(it);
    while (at != start) {
      loop.push_back(at);
      const auto nx = next.find(at);
      if (nx == next.end()) break;  // an open run: kept as it is
      at = nx->second;
      next.erase(nx);
    }
    loop.push_back(loop.front());
    loops.push_back(std::move(loop));
  }
  auto length = [&](const std::vector<int>& l) {
    double s = 0;
    for (size_t k = 0; k + 1 < l.size(); ++k) s += node_dist(mesh, l[k], l[k + 1]);
    return s;
  };
  std::stable_sort(loops.begin(), loops.end(), [&](const auto& a, const auto& b) { return length(a) > length(b); });
  // Holes closed by a fan around their mean.
  for (size_t h = 1; h < loops.size(); ++h) {
    const auto& l = loops[h];
    if (l.size() < 4) continue;
    float c[3] = {0, 0, 0};
    const size_t n = l.size() - 1;
    for (size_t k = 0; k < n; ++k)
      for (int d = 0; d < 3; ++d) c[d] += mesh->mNode[3 * l[k] + d] / static_cast<float>(n);
    const int centre = mesh->mNumNode;
    std::vector<int> tris;
    for (size_t k = 0; k < n; ++k) tris.insert(tris.end(), {centre, l[k + 1], l[k], -1});
    if (!grow_mesh(mesh, c, tris)) return -1;
  }
  return 0;
}

int check_map_mesh_connected(const MapMesh* mesh, const std::vector<std::vector<int>>& loops) {
  if (!mesh || mesh->mNumNode < 1) return 0;
  std::vector<std::vector<int>> adj(mesh->mNumNode);
  for (int e = 0; e < mesh->mNumElem; ++e) {
    const int* t = mesh->mElem + 4 * e;
    const int n = t[3] < 0 ? 3 : 4;
    for (int k = 0; k < n; ++k) {
      adj[t[k]].push_back(t[(k + 1) % n]);
      adj[t[(k + 1) % n]].push_back(t[k]);
    }
  }
  for (size_t l = 0; l < loops.size(); ++l) {
    if (loops[l].empty()) continue;
    std::vector<char> seen(mesh->mNumNode, 0);
    std::vector<int> stack{loops[l][0]};
    seen[loops[l][0]] = 1;
    int reached = 1;
    while (!stack.empty()) {
      const int a = stack.back();
      stack.pop_back();
      for (int b : adj[a])
        if (!seen[b]) seen[b] = 1, ++reached, stack.push_back(b);
    }
    if (reached == mesh->mNumNode) return static_cast<int>(l);
  }
  return static_cast<int>(loops.size());
}

int param_map_mesh(MapMesh* mesh, const std::vector<std::vector<int>>& loops) {
  if (!mesh || loops.empty() || loops[0].size() < 4) return -1;
  const int n = mesh->mNumNode;
  std::vector<char> fixed(n, 0);
  std::vector<double> u(n, 0.0), v(n, 0.0);
  const auto& outer = loops[0];
  double total = 0;
  for (size_t k = 0; k + 1 < outer.size(); ++k) total += node_dist(mesh, outer[k], outer[k + 1]);
  if (total <= 0) return -1;
  double run = 0;
  for (size_t k = 0; k + 1 < outer.size(); ++k) {
    const double a = 2 * M_PI * run / total;
    u[outer[k]] = 0.5 + 0.5 * std::cos(a);
    v[outer[k]] = 0.5 + 0.5 * std::sin(a);
    fixed[outer[k]] = 1;
    run += node_dist(mesh, outer[k], outer[k + 1]);
  }
  std::vector<std::vector<int>> adj(n);
  for (int e = 0; e < mesh->mNumElem; ++e) {
    const int* t = mesh->mElem + 4 * e;
    const int m = t[3] < 0 ? 3 : 4;
    for (int k = 0; k < m; ++k) {
      adj[t[k]].push_back(t[(k + 1) % m]);
      adj[t[(k + 1) % m]].push_back(t[k]);
    }
  }
  for (auto& a : adj) {
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
  }
  // The graph Laplacian of the free nodes, solved for u and v together.
  std::vector<int> row(n, -1);
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (fixed[i]) continue;
    if (adj[i].empty()) return -1;  // a node no triangle uses
    row[i] = m++;
  }
  if (m > 0) {
    SparseRows lap{};
    if (!create_sparse_rows(lap, m)) return -1;
    std::vector<double> bu(m, 0.0), bv(m, 0.0), xu(m, 0.0), xv(m, 0.0);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
      if (fixed[i]) continue;
      ok = add_sparse_entry(lap, row[i], row[i], static_cast<double>(adj[i].size()));
      for (int j : adj[i]) {
        if (fixed[j]) {
          bu[row[i]] += u[j];
          bv[row[i]] += v[j];
        } else {
          ok = ok && add_sparse_entry(lap, row[i], row[j], -1.0);
        }
      }
    }
    const int solved =
        ok ? cg_solve2_progress(lap.cols, lap.vals, m, bu.data(), bv.data(), 1e-10, xu.data(), xv.data()) : -1;
    free_sparse_rows(lap);
    if (solved != 0) return -1;
    for (int i = 0; i < n; ++i)
      if (row[i] >= 0) u[i] = xu[row[i]], v[i] = xv[row[i]];
  }
  for (int i = 0; i < n; ++i) {
    mesh->mNodeUV[2 * i] = static_cast<float>(u[i]);
    mesh->mNodeUV[2 * i + 1] = static_cast<float>(v[i]);
  }
  return 0;
}

int check_map_mesh(MapMesh* mesh, DynArray* bdy_loop) {
  std::vector<std::vector<int>> loops;
  int result = find_mesh_boundary_loops(mesh, loops);
  if (result == 0) {
    if (check_map_mesh_connected(mesh, loops) != 0) {
      add_msg_line("BAD MESH CONNECTIVITY, CAN NOT MAP");
      result = -1;
    } else {
      result = param_map_mesh(mesh, loops);
    }
  }
  if (bdy_loop) {
    clear_dyn_array(bdy_loop);
    // The loop laid on the unit circle: the longest, whatever its entry count.
    if (!loops.empty())
      for (int k : loops[0]) append_dyn_array_int(bdy_loop, k);
  }
  return result;
}
