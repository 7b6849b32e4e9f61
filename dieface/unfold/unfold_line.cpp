#include "dieface/unfold/unfold_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

LoopSurface* find_surf(const std::vector<LoopSurface*>& set, int n) {
  for (LoopSurface* s : set)
    if (s && s->model_surface == n) return s;
  return nullptr;
}

int edge_count(const SurfLoop& loop) { return std::max(0, int(loop.corners.size()) - 1); }

// Whether every point of the edge lies within tol of the loop, and its
// middle point too (so that an edge does not count as shared when only
// its ends touch).
bool edge_on_loop(const std::vector<UnfoldPt>& edge, const SurfLoop& loop, float tol) {
  if (edge.size() < 2 || loop.pts.size() < 2) return false;
  for (const UnfoldPt& p : edge)
    if (dist_to_polyline(p.data(), loop.pts) > tol) return false;
  for (std::size_t k = 1; k < edge.size(); ++k) {
    float mid[3];
    for (int c = 0; c < 3; ++c) mid[c] = 0.5f * (edge[k - 1][c] + edge[k][c]);
    if (dist_to_polyline(mid, loop.pts) > tol) return false;
  }
  return true;
}

struct Edge {
  std::vector<UnfoldPt> pts;
  int owner = 0;  // surface whose loop holds the edge
  int tag = 0;    // base surface (shared edges)
  bool used = false;
};

// Chains edges end to end, starting with the first; the corners of the
// chain at every joint. Returns false when an edge cannot be joined.
bool chain_edges(std::vector<Edge>& edges, SetContour& out, float tol) {
  out = SetContour();
  if (edges.empty()) return false;
  edges[0].used = true;
  out.pts = edges[0].pts;
  out.corners = {0, int(out.pts.size()) - 1};
  out.owners = {edges[0].owner, edges[0].owner};
  for (;;) {
    int best = -1;
    bool reversed = false;
    float bd = 1e8f;
    for (std::size_t k = 0; k < edges.size(); ++k) {
      if (edges[k].used) continue;
      const float a = pt_dist(out.pts.back().data(), edges[k].pts.front().data());
      const float b = pt_dist(out.pts.back().data(), edges[k].pts.back().data());
      if (a < bd) bd = a, best = int(k), reversed = false;
      if (b < bd) bd = b, best = int(k), reversed = true;
    }
    if (best < 0) break;
    if (bd > tol) return false;
    Edge& e = edges[std::size_t(best)];
    e.used = true;
    std::vector<UnfoldPt> p = e.pts;
    if (reversed) std::reverse(p.begin(), p.end());
    out.pts.insert(out.pts.end(), p.begin() + 1, p.end());
    out.corners.push_back(int(out.pts.size()) - 1);
    out.owners.push_back(e.owner);
  }
  // Closed: the last point onto the first.
  if (pt_dist(out.pts.front().data(), out.pts.back().data()) > tol) return false;
  out.pts.back() = out.pts.front();
  return true;
}

}  // namespace

std::vector<UnfoldPt> loop_edge_pts(const SurfLoop& loop, int e) {
  if (e < 0 || e >= edge_count(loop)) return {};
  const int n = int(loop.pts.size());
  int a = loop.corners[std::size_t(e)], b = loop.corners[std::size_t(e) + 1];
  if (b == 0 || b < a) b = n - 1;
  a = std::clamp(a, 0, n - 1), b = std::clamp(b, 0, n - 1);
  return std::vector<UnfoldPt>(loop.pts.begin() + a, loop.pts.begin() + b + 1);
}

int trace_set_contour(const std::vector<LoopSurface*>& set, const std::vector<int>& subset, SetContour& out,
                      std::vector<int>& owners_out, float tol) {
  owners_out.clear();
  std::vector<Edge> edges;
  for (int n : subset) {
    LoopSurface* s = find_surf(set, n);
    if (!s) return 0;
    if (s->loops.empty()) continue;
    const SurfLoop& loop = s->loops[0];
    for (int e = 0; e < edge_count(loop); ++e) {
      Edge edge;
      edge.pts = loop_edge_pts(loop, e);
      edge.owner = n;
      if (edge.pts.size() < 2) continue;
      bool internal = false;
      for (int m : subset) {
        LoopSurface* o = m == n ? nullptr : find_surf(set, m);
        if (o && !o->loops.empty() && edge_on_loop(edge.pts, o->loops[0], tol)) internal = true;
      }
      if (!internal) edges.push_back(std::move(edge));
    }
  }
  if (edges.empty() || !chain_edges(edges, out, std::max(tol, 0.01f))) return 0;
  for (int o : out.owners)
    if (!contains(owners_out, o)) owners_out.push_back(o);
  return 1;
}

int find_unfold_line(const std::vector<LoopSurface*>& set, const std::vector<int>& flange, float tol, int keep_base,
                     UnfoldLine& line) {
  line.closed = line.inner = 0;
  line.pts.clear();
  line.tags.clear();
  // Shared edges: edges of the flange's first loops that lie on a loop of a
  // surface outside the flange.
  std::vector<Edge> shared;
  std::vector<int> bases;
  for (int n : flange) {
    LoopSurface* s = find_surf(set, n);
    if (!s) return 0;
    if (s->loops.empty()) continue;
    const SurfLoop& loop = s->loops[0];
    for (int e = 0; e < edge_count(loop); ++e) {
      std::vector<UnfoldPt> pts = loop_edge_pts(loop, e);
      for (LoopSurface* o : set) {
        if (!o || contains(flange, o->model_surface)) continue;
        if (keep_base && !contains(line.base, o->model_surface)) continue;
        for (std::size_t l = 0; l < o->loops.size(); ++l) {
          if (!edge_on_loop(pts, o->loops[l], tol)) continue;
          shared.push_back({pts, n, o->model_surface, false});
          if (!contains(bases, o->model_surface)) bases.push_back(o->model_surface);
          if (l > 0) line.inner = 1;
          l = o->loops.size();
        }
        if (!shared.empty() && shared.back().pts == pts) break;
      }
    }
  }
  if (shared.empty()) return 0;
  if (!keep_base) line.base = bases;

  std::vector<int> owners;
  if (!trace_set_contour(set, line.base, line.base_contour, owners, tol) || owners.empty()) {
    line.base.clear();
    return 0;
  }
  line.base = owners;

  // The line: the first shared edge, then the nearest unused edge at either
  // end, until none is left.
  auto push = [&](const UnfoldPt& p, int tag, bool force) {
    if (!force && !line.pts.empty() && pt_dist(line.pts.back().data(), p.data()) < 0.015f) return;
    line.pts.push_back(p);
    line.tags.push_back(tag);
  };
  std::size_t first = 0;
  while (first < shared.size() && !contains(line.base, shared[first].tag)) ++first;
  if (first == shared.size()) return 0;
  shared[first].used = true;
  for (std::size_t k = 0; k < shared[first].pts.size(); ++k)
    push(shared[first].pts[k], shared[first].tag, k + 1 == shared[first].pts.size());
  for (;;) {
    int best = -1;
    float bd = 1e8f;
    bool at_start = false, from_back = false;
    for (std::size_t k = 0; k < shared.size(); ++k) {
      if (shared[k].used) continue;
      const auto& e = shared[k].pts;
      const float d[4] = {pt_dist(line.pts.back().data(), e.front().data()),
                          pt_dist(line.pts.back().data(), e.back().data()),
                          pt_dist(line.pts.front().data(), e.front().data()),
                          pt_dist(line.pts.front().data(), e.back().data())};
      for (int c = 0; c < 4; ++c)
        if (d[c] < bd) bd = d[c], best = int(k), at_start = c >= 2, from_back = c == 1 || c == 3;
    }
    if (best < 0 || bd > tol) break;
    if (at_start) {
      std::reverse(line.pts.begin(), line.pts.end());
      std::reverse(line.tags.begin(), line.tags.end());
    }
    Edge& e = shared[std::size_t(best)];
    e.used = true;
    std::vector<UnfoldPt> p = e.pts;
    if (from_back) std::reverse(p.begin(), p.end());
    for (std::size_t k = 1; k < p.size(); ++k) push(p[k], e.tag, k + 1 == p.size());
  }
  if (line.pts.size() > 2 && pt_dist(line.pts.front().data(), line.pts.back().data()) < 0.03f) line.closed = 1;

  std::vector<int> flange_owners;
  if (!trace_set_contour(set, flange, line.flange_contour, flange_owners, tol)) return 0;
  return 1;
}

int count_surf_groups(const std::vector<LoopSurface*>& surfs, float gap) {
  const std::size_t n = surfs.size();
  std::vector<int> group(n, -1);
  int groups = 0;
  auto touch = [&](const LoopSurface* a, const LoopSurface* b) {
    if (a->loops.empty() || b->loops.empty() || !intersect_boxes(a->box, b->box, gap)) return false;
    for (const UnfoldPt& p : a->loops[0].pts)
      if (dist_to_polyline(p.data(), b->loops[0].pts) <= gap) return true;
    return false;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (group[i] >= 0) continue;
    group[i] = groups;
    std::vector<std::size_t> todo = {i};
    while (!todo.empty()) {
      const std::size_t a = todo.back();
      todo.pop_back();
      for (std::size_t b = 0; b < n; ++b)
        if (group[b] < 0 && (touch(surfs[a], surfs[b]) || touch(surfs[b], surfs[a])))
          group[b] = groups, todo.push_back(b);
    }
    ++groups;
  }
  return groups;
}
