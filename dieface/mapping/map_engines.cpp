#include "dieface/mapping/map_engines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/progress.h"
#include "dieface/mapping/map_records.h"
#include "dieface/mapping/map_topology.h"
#include "geometry/line_surface.h"
#include "mesh/node_elem_helpers.h"
#include "model/compaction.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

double LAST_MAP_DISTANCE = 0.5;

namespace {

constexpr int MSG_LARGEST_DEVIATION = 104701;
constexpr int MSG_PROJECTING = 104708;
constexpr int MSG_MAPPING = 104709;

// Closest point of triangle (a, b, c) to p: the point and its weights.
void closest_on_triangle(const double* p, const double* a, const double* b, const double* c, double* q, double* w) {
  double ab[3], ac[3], ap[3];
  for (int k = 0; k < 3; ++k) ab[k] = b[k] - a[k], ac[k] = c[k] - a[k], ap[k] = p[k] - a[k];
  auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  auto set = [&](double u, double v, double t) {
    w[0] = u, w[1] = v, w[2] = t;
    for (int k = 0; k < 3; ++k) q[k] = u * a[k] + v * b[k] + t * c[k];
  };
  if (d1 <= 0 && d2 <= 0) return set(1, 0, 0);
  double bp[3], cp[3];
  for (int k = 0; k < 3; ++k) bp[k] = p[k] - b[k], cp[k] = p[k] - c[k];
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return set(0, 1, 0);
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    const double t = d1 / (d1 - d3);
    return set(1 - t, t, 0);
  }
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return set(0, 0, 1);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    const double t = d2 / (d2 - d6);
    return set(1 - t, 0, t);
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    const double t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return set(0, 1 - t, t);
  }
  const double den = 1 / (va + vb + vc);
  const double v = vb * den, t = vc * den;
  set(1 - v - t, v, t);
}

}  // namespace

void project_verts_to_map_mesh(const MapMesh* target, DynArray* verts, int show) {
  const int n = get_dyn_array_count(verts);
  if (!target || target->mNumNode < 1 || target->mNumElem < 1 || n < 1) return;
  if (show == 1) {
    print_msg(MSG_PROJECTING, "");
    IABORT = -1;
    set_progress_text("Projecting surface points......");
  }
  for (int i = 0; i < n; ++i) {
    auto* v = static_cast<MapVertex*>(get_dyn_array_ptr(verts, i));
    if (!v) continue;
    const double p[3] = {NODXYZ[v->node][0], NODXYZ[v->node][1], NODXYZ[v->node][2]};
    double best = -1;
    for (int e = 0; e < target->mNumElem; ++e) {
      const int* t = target->mElem + 4 * e;
      double x[3][3];
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) x[k][c] = target->mNode[3 * t[k] + c];
      double q[3], w[3];
      closest_on_triangle(p, x[0], x[1], x[2], q, w);
      const double d = (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]);
      if (best >= 0 && d >= best) continue;
      best = d;
      v->tri = e;
      for (int k = 0; k < 3; ++k) v->pos[k] = q[k], v->weights[k] = w[k];
    }
    if (show == 1) SHOWPROGRESS(n, i + 1);
  }
  if (show == 1) close_progress();
}

void build_surf_loop_lists(const int* surfs, int count, const DynArray* loops, DynArray* surf_loops) {
  for (int i = 0; i < count; ++i) {
    auto* s = new SurfLoopList;
    s->surf = surfs[i];
    for (int j = 0; j < get_dyn_array_count(loops); ++j) {
      const auto* l = static_cast<const MapLoop*>(get_dyn_array_ptr(loops, j));
      if (l && (l->surf1 == surfs[i] || l->surf2 == surfs[i])) append_dyn_array_int(&s->loops, j);
    }
    append_dyn_array_ptr(surf_loops, s);
  }
}

void build_map_chains(const DynArray* loops, DynArray* chains) {
  // The surfaces of every segment, by its vertex pair (lower first).
  std::map<std::pair<int, int>, std::vector<int>> sides;
  const int nl = get_dyn_array_count(loops);
  auto seg_key = [](int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); };
  for (int j = 0; j < nl; ++j) {
    const auto* l = static_cast<const MapLoop*>(get_dyn_array_ptr(loops, j));
    for (int k = 0; k + 1 < get_dyn_array_count(&l->verts); ++k) {
      auto& s = sides[seg_key(get_dyn_array_int(&l->verts, k), get_dyn_array_int(&l->verts, k + 1))];
      if (std::find(s.begin(), s.end(), l->surf1) == s.end()) s.push_back(l->surf1);
    }
  }
  std::map<std::pair<int, int>, bool> done;
  for (int j = 0; j < nl; ++j) {
    const auto* l = static_cast<const MapLoop*>(get_dyn_array_ptr(loops, j));
    const int segs = get_dyn_array_count(&l->verts) - 1;
    if (segs < 1) continue;
    auto key_of = [&](int k) { return seg_key(get_dyn_array_int(&l->verts, k), get_dyn_array_int(&l->verts, k + 1)); };
    // The sides of segment k: (own surface, -1) on a free edge, else the
    // two surfaces, lower first.
    auto pair_of = [&](int k) {
      int other = -1;
      for (int x : sides[key_of(k)])
        if (x != l->surf1) other = x;
      return other == -1 ? std::make_pair(l->surf1, -1) : std::make_pair(std::min(l->surf1, other), std::max(l->surf1, other));
    };
    // Start where the side pair changes so that no chain wraps around.
    int start = 0;
    bool whole = true;
    for (int k = 0; k < segs; ++k)
      if (pair_of(k) != pair_of((k + segs - 1) % segs)) {
        start = k;
        whole = false;
        break;
      }
    MapChain* c = nullptr;
    for (int s = 0; s < segs; ++s) {
      const int k = (start + s) % segs;
      const auto key = key_of(k);
      const auto pr = pair_of(k);
      if (done[key]) {
        whole = false;
        c = nullptr;
        continue;
      }
      done[key] = true;
      if (!c || c->surf1 != pr.first || c->surf2 != pr.second) {
        c = new MapChain;
        c->surf1 = pr.first;
        c->surf2 = pr.second;
        append_dyn_array_ptr(chains, c);
        append_dyn_array_int(&c->verts, get_dyn_array_int(&l->verts, k));
      }
      append_dyn_array_int(&c->verts, get_dyn_array_int(&l->verts, k + 1));
    }
    if (whole && c) c->closed = 1;
  }
}

void remove_temporary_elems(int elem_mark, int node_mark) {
  elem_mark = std::max(elem_mark, 0);
  const bool any = NELEM > elem_mark;
  for (int e = NELEM; e > elem_mark; --e) {
    ELEMREC[e][0] = 0;
    std::fill(ELCODE[e], ELCODE[e] + ELCODE_BYTES, 0);
    mark_elem_deleted(e);
  }
  set_msg_output(0);
  if (any) COMPACTEL();
  // The nodes made since node_mark go when no element uses them; the
  // nodes that were in the model before stay, even those that are free.
  if (node_mark >= 0 && NNODE > node_mark) {
    bool used = false;
    for (int e = 1; e <= NELEM && !used; ++e) {
      int n = 0, nodes[8] = {};
      if (get_elem_nodes(e, n, nodes) < 0) continue;
      for (int k = 0; k < n; ++k) used = used || nodes[k] > node_mark;
    }
    if (!used) NNODE = node_mark;
  }
  COMPACTSURFS();
  set_msg_output(1);
}

int map_surfs_by_projection(const int* surfs, int count, MapMesh* target, double* deviations, int node_count,
                            DynArray* bdy_loop) {
  DynArray verts, loops, surf_loops, chains;
  init_dyn_array(&verts, DYN_PTR);
  init_dyn_array(&loops, DYN_PTR);
  init_dyn_array(&surf_loops, DYN_PTR);
  init_dyn_array(&chains, DYN_PTR);
  int part = 0;
  GETPART(part, "NEWSURFS");
  if (surfs && count > 0) {
    build_map_topology(surfs, count, &verts, &loops);
    project_verts_to_map_mesh(target, &verts, 1);
    build_surf_loop_lists(surfs, count, &loops, &surf_loops);
    build_map_chains(&loops, &chains);
    split_closed_chains(&verts, &chains);
  }
  // The target's outer loop closed for the fitting.
  if (bdy_loop && get_dyn_array_count(bdy_loop) > 0 &&
      get_dyn_array_int(bdy_loop, 0) != get_dyn_array_int(bdy_loop, get_dyn_array_count(bdy_loop) - 1))
    append_dyn_array_int(bdy_loop, get_dyn_array_int(bdy_loop, 0));
  std::printf(" mapping: %d vertices, %d loops, %d chains\n", get_dyn_array_count(&verts), get_dyn_array_count(&loops),
              get_dyn_array_count(&chains));
  print_msg(MSG_MAPPING, "");
  fit_mapped_surfs(surfs, count, target, &verts, &loops, &surf_loops, &chains, part, deviations);
  double largest = 0.0;
  for (int i = 0; deviations && i < node_count; ++i) largest = std::max(largest, deviations[i]);
  char text[64];
  std::snprintf(text, sizeof text, "%f", largest);
  print_msg(MSG_LARGEST_DEVIATION, text);
  free_chain_list(&chains);
  free_surf_loop_lists(&surf_loops);
  free_loop_list(&loops);
  free_vertex_list(&verts);
  return 0;
}
