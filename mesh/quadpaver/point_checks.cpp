// The checks of a proposed new point: it stands, an existing front node
// takes its place, or neither; with the pull-back that retries the point
// ever closer to its end node.
#include <algorithm>
#include <cmath>

#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/quadpaver/front_checks.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/quadpaver/front_tests.h"
#include "mesh/quadpaver/paving_points.h"
#include "mesh/quadpaver/quality.h"
#include "model/store.h"

using front_vec::unit;

namespace {
const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }

// The nodes of the segments near r that may replace it, chosen by pick;
// the box list is freed.
template <class Pick>
ElemNode* replacing_node(const FrontView& f, IntNumber*& boxes, const ElemNode* x1, const ElemNode* x2,
                         const EdgeScratch& es, Pick&& pick) {
  NodeList nodes;
  int err = 0;
  collect_segment_nodes(f.heap, boxes, x1, x2, es.a->u, es.a->v, es.b->u, es.b->v, nodes, err);
  free_linked_list(boxes);
  ElemNode* n = err || !nodes.head ? nullptr : pick(nodes);
  free_node_list(nodes);
  return n;
}

// Pulls r back towards the base end 10 percent at a time until check
// answers 1 or 2, r comes within s of the end, or 50 pulls were made.
template <class Check>
void pull_back(const FrontView& f, const EdgeScratch& es, PavingPoint& r, const PointCheckParams& cp, int& status,
               Check&& check) {
  check(status);
  if (status != 0) return;
  const EdgeEnd& base = cp.side == 1 ? *es.a : *es.b;
  for (int i = 0; i < 50; ++i) {
    const double u = base.u + 0.9 * (double(r.u) - base.u), v = base.v + 0.9 * (double(r.v) - base.v);
    int near = 0;
    evaluate_paving_point(f.ps, base.x, cp.s, r, u, v, near);
    if (near) {
      status = 0;
      return;
    }
    check(status);
    if (status != 0) return;
  }
}
}  // namespace

namespace {
// The side check; segments touching the model node drop (when not 0) do
// not count, and the model node skip (when not 0) may not replace r.
void check_side_point_dropping(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                               const float* normal, const float* dir, int a3d, const PavingPoint& r,
                               const PointCheckParams& cp, int drop, int skip, ElemNode*& replacing, int& status) {
  status = 0, replacing = nullptr;
  const float R[3] = {r.x, r.y, r.z};
  IntNumber* boxes = nullptr;
  if (!search_front_3d_around(f, R, cp.w, boxes)) return;
  if (drop) drop_segments_touching(f.heap, boxes, drop, drop);
  IntNumber* list = nullptr;
  const EdgeTestSwitches all{1, 1, 1};
  if (is_valid_apex_point(f, list, es, &r, normal, dir, a3d, all, 0) &&
      !is_point_near_segments(f.ps, f.heap, boxes, r, cp.s)) {
    free_linked_list(boxes);
    status = 1;
    return;
  }
  replacing = replacing_node(f, boxes, st, en, es, [&](NodeList& nodes) {
    if (skip) remove_node_from_candidates(nodes, skip);
    return choose_aligned_node(f, list, nodes, es, normal, dir, a3d, st, en, r, cp, all, 0);
  });
  if (replacing) status = 2;
}
}  // namespace

void drop_segments_touching(const SegmentHeap& heap, IntNumber*& list, int a, int b) {
  for (IntNumber** p = &list; *p;) {
    const PaveFrontSegment& s = heap.slot[(*p)->value];
    auto hit = [&](const ElemNode* n) { return n && (n->node == a || n->node == b); };
    if (hit(s.st) || hit(s.en)) {
      IntNumber* d = *p;
      *p = d->next;
      delete d;
    } else {
      p = &(*p)->next;
    }
  }
}

void remove_node_from_candidates(NodeList& nodes, int model_node) {
  for (NodeListEntry* e = nodes.head; e;) {
    NodeListEntry* next = e->next;
    if (e->node && e->node->node == model_node) remove_node_from_list(nodes, e);
    e = next;
  }
}

void check_side_point(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en, const float* normal,
                      const float* dir, int a3d, const PavingPoint& r, const PointCheckParams& cp,
                      ElemNode*& replacing, int& status) {
  check_side_point_dropping(f, es, st, en, normal, dir, a3d, r, cp, 0, 0, replacing, status);
}

void check_start_top_point(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                           const float* normal, const float* dir, int a3d, const PavingPoint& r, int wrap_node,
                           int sharp_node, const PointCheckParams& cp, ElemNode*& replacing, int& status) {
  check_side_point_dropping(f, es, st, en, normal, dir, a3d, r, cp, sharp_node, wrap_node, replacing, status);
}

void check_start_top_point_with_pullback(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                                         const float* normal, const float* dir, int a3d, PavingPoint& r,
                                         int wrap_node, int sharp_node, const PointCheckParams& cp,
                                         ElemNode*& replacing, int& status) {
  pull_back(f, es, r, cp, status, [&](int& s) {
    check_start_top_point(f, es, st, en, normal, dir, a3d, r, wrap_node, sharp_node, cp, replacing, s);
  });
}

void check_side_point_with_pullback(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                                    const float* normal, const float* dir, int a3d, PavingPoint& r,
                                    const PointCheckParams& cp, ElemNode*& replacing, int& status) {
  pull_back(f, es, r, cp, status,
            [&](int& s) { check_side_point(f, es, st, en, normal, dir, a3d, r, cp, replacing, s); });
}

ElemNode* choose_aligned_node(const FrontView& f, IntNumber*& list, const NodeList& nodes, const EdgeScratch& es,
                              const float* normal, const float* dir, int a3d, const ElemNode* st,
                              const ElemNode* en, const PavingPoint& r, const PointCheckParams& cp,
                              const EdgeTestSwitches& sw, int reuse) {
  if (!nodes.head) return nullptr;
  const ElemNode* K = cp.side == 1 ? st : en;
  const ElemNode* O = cp.side == 1 ? en : st;
  const float* Z = cp.side == 1 ? es.a->x : es.b->x;
  float N[3], E = 0, F = 0, G = 0;
  int ok = 0;
  if (K->normal_state == 1) {
    for (int k = 0; k < 3; ++k) N[k] = K->n[k];
    E = K->E, F = K->F, G = K->G, ok = 1;
  } else {
    int failed = 0;
    calc_normal_along_params(f.ps, K->u, K->v, O->u, O->v, N, failed);
    if (failed) return nullptr;
  }
  float t[3] = {r.x - Z[0], r.y - Z[1], r.z - Z[2]};
  project_to_tangent_plane(N, t);
  if (!unit(t, 1e-4)) return nullptr;
  const double step = std::max(0.05, 0.333 * cp.p);
  ElemNode* best = nullptr;
  float bd = -1;
  for (NodeListEntry* e = nodes.head; e; e = e->next) {
    ElemNode* n = e->node;
    if (!n || !is_valid_apex_node(f, list, es, n, normal, dir, a3d, sw, reuse)) continue;
    float path = 0;
    get_surf_curve_length(f.ps.surface, f.ps.net, f.ps.weights, f.ps.bin, ok, n->normal_state, E, F, G, n->E, n->F,
                          n->G, K->u, K->v, n->u, n->v, path, step);
    if (path > cp.p) continue;
    float d[3] = {xyz(n)[0] - Z[0], xyz(n)[1] - Z[1], xyz(n)[2] - Z[2]};
    project_to_tangent_plane(N, d);
    if (!unit(d, 1e-4)) continue;
    const float c = d[0] * t[0] + d[1] * t[1] + d[2] * t[2];
    if (c > bd) bd = c, best = n;
  }
  return best;
}

void check_top_point(const FrontView& f, const FrontLink* lst, const FrontLink* len, const EdgeScratch& es,
                     const ElemNode* x1, const ElemNode* x2, const float* normal, const float* dir, int a3d,
                     const PavingPoint& r, const PointCheckParams& cp, double h, const float* c1, const float* c2,
                     const float* c3, ElemNode*& replacing, int& status) {
  status = 0, replacing = nullptr;
  const float R[3] = {r.x, r.y, r.z};
  IntNumber* boxes = nullptr;
  if (!search_front_3d_around(f, R, cp.w, boxes)) return;
  IntNumber* list = nullptr;
  const EdgeTestSwitches sw{1, 1, 0};
  const int valid = is_valid_apex_point(f, list, es, &r, normal, dir, a3d, sw, 0);
  const int near = valid ? is_point_near_segments(f.ps, f.heap, boxes, r, cp.s) : 0;
  if (valid && !near && calc_quad_quality(c1, c2, c3, R, normal, a3d, h) > 0.001f) {
    free_linked_list(boxes);
    status = 1;
    return;
  }
  int prefer = 0;
  if (valid && near) {
    const FrontLink* l = cp.side == 1 ? lst : len;
    const float* a = cp.side == 1 ? c2 : c1;
    const float* b = cp.side == 1 ? c3 : c2;
    if (l && l->turn > 0 && double(l->cos) >= -0.939693 && dist_point_to_segment_3d(R, a, b) <= cp.s) prefer = 1;
  }
  replacing = replacing_node(f, boxes, x1, x2, es, [&](const NodeList& nodes) {
    return choose_quad_apex_node(f, list, lst, len, nodes, es, normal, dir, a3d, sw, cp, 0, prefer, h, c1, c2, c3);
  });
  if (replacing) status = 2;
}

void check_top_point_with_pullback(const FrontView& f, const FrontLink* lst, const FrontLink* len,
                                   const EdgeScratch& es, const ElemNode* x1, const ElemNode* x2,
                                   const float* normal, const float* dir, int a3d, PavingPoint& r,
                                   const PointCheckParams& cp, double h, const float* c1, const float* c2,
                                   const float* c3, ElemNode*& replacing, int& status) {
  pull_back(f, es, r, cp, status, [&](int& s) {
    check_top_point(f, lst, len, es, x1, x2, normal, dir, a3d, r, cp, h, c1, c2, c3, replacing, s);
  });
}
