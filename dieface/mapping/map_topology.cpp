#include "dieface/mapping/map_topology.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "base/messages.h"
#include "dieface/mapping/map_records.h"
#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/surf_set_boxes.h"
#include "model/store.h"

namespace {

constexpr int MSG_NORMAL_FAILED = 104706;
constexpr int MSG_MESHING_BOUNDARIES = 104707;
constexpr int LOOP_CAP = 100000;
constexpr int POINT_CAP = 400000;

// Unit normal of the surface at (u, v) from central differences of its
// points; -1 when it cannot be evaluated or degenerates.
int surf_unit_normal(const NurbsSurface* s, double u, double v, double* n) {
  const double hu = std::max(1e-6, 1e-4 * std::fabs(s->u_end - s->u_start));
  const double hv = std::max(1e-6, 1e-4 * std::fabs(s->v_end - s->v_start));
  const double u0 = std::max(s->u_start, u - hu), u1 = std::min(s->u_end, u + hu);
  const double v0 = std::max(s->v_start, v - hv), v1 = std::min(s->v_end, v + hv);
  double a[3], b[3], c[3], d[3];
  if (eval_nurbs_surf_pt(s, u0, v, a) || eval_nurbs_surf_pt(s, u1, v, b) || eval_nurbs_surf_pt(s, u, v0, c) ||
      eval_nurbs_surf_pt(s, u, v1, d))
    return -1;
  const double tu[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double tv[3] = {d[0] - c[0], d[1] - c[1], d[2] - c[2]};
  n[0] = tu[1] * tv[2] - tu[2] * tv[1];
  n[1] = tu[2] * tv[0] - tu[0] * tv[2];
  n[2] = tu[0] * tv[1] - tu[1] * tv[0];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len < 1e-12) return -1;
  for (int k = 0; k < 3; ++k) n[k] /= len;
  return 0;
}

struct PointEntry {
  int node;
  int point;
  int surf_pos;
};

}  // namespace

int build_map_topology(const int* surfs, int count, DynArray* verts, DynArray* loops) {
  if (!surfs || count <= 0 || !loops) return 0;
  int status = 0;
  ALLOCWORK6M(status);
  if (status < 1) return 0;
  print_msg(MSG_MESHING_BOUNDARIES, "");
  set_msg_output(0);

  // The set driver sorts its list by box: run it on a copy and find each
  // caller's surface in the sorted order afterwards.
  std::vector<int> sorted(surfs, surfs + count), ends(count, -1), last_point(LOOP_CAP, 0), node(POINT_CAP, 0);
  std::vector<float> pu(POINT_CAP, 0.f), pv(POINT_CAP, 0.f);
  BdySetOutput out{ends.data(), {node.data(), pu.data(), pv.data(), last_point.data(), POINT_CAP, LOOP_CAP},
                   1.0f, 0.5f};
  int error = 0;
  const double gap = 2.5;
  mesh_surf_set_boundaries(count, sorted.data(), &out, gap, error);
  set_msg_output(1);
  if (error != 0) {
    std::printf(" surface boundary meshing failed: %d\n", error);
    FREEWORK6M();
    return 0;
  }

  // Loops [first, last] of each caller position.
  std::vector<int> first_loop(count, 0), last_loop(count, -1);
  std::vector<char> taken(count, 0);
  for (int k = 0; k < count; ++k) {
    const int lo = k == 0 ? 0 : ends[k - 1] + 1;
    for (int i = 0; i < count; ++i)
      if (!taken[i] && surfs[i] == sorted[k]) {
        taken[i] = 1;
        first_loop[i] = lo;
        last_loop[i] = ends[k];
        break;
      }
  }
  // Points [first, end) of loop j.
  auto loop_first = [&](int j) { return j == 0 ? 0 : last_point[j - 1]; };
  auto kept = [&](int j) { return last_point[j] - loop_first(j) > 3; };

  std::vector<NurbsSurface> nurbs(count);
  std::vector<char> loaded(count, 0);
  for (int i = 0; i < count; ++i) {
    init_nurbs_surf(&nurbs[i]);
    loaded[i] = load_db_surf_nurbs(&nurbs[i], surfs[i]) == 0;
  }
  std::vector<PointEntry> entries;
  for (int i = 0; i < count; ++i)
    for (int j = first_loop[i]; j <= last_loop[i]; ++j)
      if (kept(j))
        for (int p = loop_first(j); p < last_point[j]; ++p) entries.push_back({node[p], p, i});
  std::stable_sort(entries.begin(), entries.end(), [](const PointEntry& a, const PointEntry& b) { return a.node < b.node; });

  // Normal at a node: the normals of every boundary point on it, each
  // turned to the side of the sum so far.
  auto node_normal = [&](int n, int i, int p, double* out_n) {
    double sum[3] = {0, 0, 0};
    int used = 0;
    auto add = [&](const PointEntry& e, bool downward) {
      double nn[3];
      if (!loaded[e.surf_pos] || surf_unit_normal(&nurbs[e.surf_pos], pu[e.point], pv[e.point], nn)) {
        if (downward) print_msg(MSG_NORMAL_FAILED, "");
        return;
      }
      if (used++ == 0) {
        for (int k = 0; k < 3; ++k) sum[k] = nn[k];
        return;
      }
      const double dot = sum[0] * nn[0] + sum[1] * nn[1] + sum[2] * nn[2];
      const double sign = dot < -1e-6 ? -1.0 : 1.0;
      for (int k = 0; k < 3; ++k) sum[k] += sign * nn[k];
    };
    const auto at = std::lower_bound(entries.begin(), entries.end(), n,
                                     [](const PointEntry& e, int v) { return e.node < v; });
    for (auto it = at; it != entries.end() && it->node == n; ++it) add(*it, false);
    for (auto it = at; it != entries.begin() && (it - 1)->node == n; --it) add(*(it - 1), true);
    out_n[0] = 0, out_n[1] = 0, out_n[2] = 1;
    if (used == 0) return;
    const double len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    if (len < 1e-6) {
      double own[3];
      if (loaded[i] && surf_unit_normal(&nurbs[i], pu[p], pv[p], own) == 0)
        for (int k = 0; k < 3; ++k) out_n[k] = own[k];
      return;
    }
    for (int k = 0; k < 3; ++k) out_n[k] = sum[k] / len;
  };

  std::unordered_map<int, int> made;  // model node -> vertex index
  auto find_vertex = [&](int n) {
    const auto it = made.find(n);
    return it == made.end() ? -1 : it->second;
  };
  int id = 0;
  for (int i = 0; i < count; ++i)
    for (int j = first_loop[i]; j <= last_loop[i]; ++j) {
      if (!kept(j)) continue;
      auto* loop = new MapLoop;
      loop->id = id++;
      loop->surf1 = surfs[i];
      for (int p = loop_first(j); p < last_point[j]; ++p) {
        const int n = node[p];
        append_dyn_array_int(&loop->verts, n);
        if (find_vertex(n) >= 0 || !verts) continue;
        auto* v = new MapVertex;
        v->node = n;
        for (int k = 0; k < 3; ++k) v->pos[k] = NODXYZ[n][k];
        node_normal(n, i, p, v->normal);
        made[n] = append_dyn_array_ptr(verts, v);
      }
      append_dyn_array_ptr(loops, loop);
    }

  for (int i = 0; i < count; ++i) free_nurbs_surf(&nurbs[i]);
  FREEWORK6M();

  // Loop lists from model nodes to vertex indices.
  for (int j = 0; j < get_dyn_array_count(loops); ++j) {
    auto* loop = static_cast<MapLoop*>(get_dyn_array_ptr(loops, j));
    for (int k = 0; k < get_dyn_array_count(&loop->verts); ++k)
      set_dyn_array_int(&loop->verts, k, find_vertex(get_dyn_array_int(&loop->verts, k)));
  }
  return 0;
}

namespace {

MapChain* chain_at(DynArray* chains, int i) { return static_cast<MapChain*>(get_dyn_array_ptr(chains, i)); }

// A new open chain of entries first..last of `from` with its sides.
void append_piece(DynArray* chains, const MapChain& from, const std::vector<int>& ids, int first, int last) {
  auto* c = new MapChain;
  c->surf1 = from.surf1;
  c->surf2 = from.surf2;
  c->carried = from.carried;
  for (int k = first; k <= last; ++k) append_dyn_array_int(&c->verts, ids[k]);
  append_dyn_array_ptr(chains, c);
}

// The chain keeps entries first..last of ids, its closed flag cleared.
void keep_piece(MapChain* c, const std::vector<int>& ids, int first, int last) {
  clear_dyn_array(&c->verts);
  for (int k = first; k <= last; ++k) append_dyn_array_int(&c->verts, ids[k]);
  c->closed = 0;
}

std::vector<int> chain_ids(const MapChain* c) {
  std::vector<int> ids(get_dyn_array_count(&c->verts));
  for (size_t k = 0; k < ids.size(); ++k) ids[k] = get_dyn_array_int(&c->verts, static_cast<int>(k));
  return ids;
}

}  // namespace

int split_chain_at_corners(const DynArray* verts, DynArray* chains, int chain) {
  MapChain* c = chain_at(chains, chain);
  if (!c || !verts) return -1;
  std::vector<int> ids = chain_ids(c);
  if (ids.size() < 4 || ids.front() != ids.back()) return -1;
  ids.pop_back();
  const int n = static_cast<int>(ids.size());
  auto pos = [&](int k) { return static_cast<const MapVertex*>(get_dyn_array_ptr(verts, ids[(k + n) % n]))->pos; };
  for (int k = 0; k < n; ++k)
    if (!get_dyn_array_ptr(verts, ids[k])) return -1;
  const double cos100 = std::cos(100.0 * M_PI / 180.0);
  std::vector<int> corners;
  for (int k = 0; k < n; ++k) {
    const double *p = pos(k - 1), *q = pos(k), *r = pos(k + 1);
    double a[3], b[3], la = 0, lb = 0, dot = 0;
    for (int i = 0; i < 3; ++i) {
      a[i] = p[i] - q[i], b[i] = r[i] - q[i];
      la += a[i] * a[i], lb += b[i] * b[i], dot += a[i] * b[i];
    }
    if (la < 1e-20 || lb < 1e-20) continue;
    if (dot / std::sqrt(la * lb) > cos100) corners.push_back(k);
  }
  if (corners.size() < 2) return -1;
  // Rotated to start at the first corner and closed again.
  std::vector<int> r;
  for (int k = 0; k <= n; ++k) r.push_back(ids[(corners[0] + k) % n]);
  std::vector<int> cut;
  for (int k : corners) cut.push_back(k - corners[0]);
  cut.push_back(n);
  const MapChain copy = *c;
  for (size_t k = 1; k + 1 < cut.size(); ++k) append_piece(chains, copy, r, cut[k], cut[k + 1]);
  keep_piece(chain_at(chains, chain), r, 0, cut[1]);
  return 0;
}

void split_closed_chains(const DynArray* verts, DynArray* chains) {
  const int present = get_dyn_array_count(chains);
  for (int i = 0; i < present; ++i) {
    MapChain* c = chain_at(chains, i);
    if (!c || !c->closed) continue;
    const std::vector<int> ids = chain_ids(c);
    const int n = static_cast<int>(ids.size());
    if (n < 4) continue;
    const MapChain sides = *c;
    if (n <= 5) {
      for (int k = 1; k + 1 < n; ++k) append_piece(chains, sides, ids, k, k + 1);
      keep_piece(c, ids, 0, 1);
    } else if (split_chain_at_corners(verts, chains, i) == 0) {
      continue;
    } else if (n <= 12) {
      append_piece(chains, sides, ids, 0, n / 2);
      keep_piece(chain_at(chains, i), ids, n / 2, n - 1);
    } else {
      const int q[5] = {0, n / 4, n / 2, 3 * n / 4, n - 1};
      for (int k = 1; k < 4; ++k) append_piece(chains, sides, ids, q[k], q[k + 1]);
      keep_piece(chain_at(chains, i), ids, q[0], q[1]);
    }
  }
}
