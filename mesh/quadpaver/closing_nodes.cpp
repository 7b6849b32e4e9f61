// Existing front nodes that can close an element: the node list of the
// segments near an edge (one copy of each model node) and the choosers
// (widest angle, best quad, best quad with bounded edges).
#include <cmath>
#include <new>
#include <unordered_map>

#include "mesh/afront_records.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/quadpaver/front_checks.h"
#include "mesh/quadpaver/front_tests.h"
#include "mesh/quadpaver/paving_points.h"
#include "mesh/quadpaver/quality.h"
#include "model/store.h"

using front_vec::unit_from;

namespace {
const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }

bool append(NodeList& l, ElemNode* n) {
  auto* e = new (std::nothrow) NodeListEntry;
  if (!e) return false;
  e->node = n, e->prev = l.tail;
  if (l.tail) l.tail->next = e;
  else l.head = e;
  l.tail = e;
  return true;
}

// The cosine of the angle at p between the directions to x and to y; 2
// when either fails.
float angle_cos(const float* p, const float* x, const float* y) {
  float a[3], b[3];
  if (!unit_from(p, x, a, 1e-4) || !unit_from(p, y, b, 1e-4)) return 2;
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
}  // namespace

void remove_node_from_list(NodeList& l, NodeListEntry* e) {
  if (!e) return;
  if (e->prev) e->prev->next = e->next;
  else l.head = e->next;
  if (e->next) e->next->prev = e->prev;
  else l.tail = e->prev;
  delete e;
}

void free_node_list(NodeList& l) {
  for (NodeListEntry* e = l.head; e;) {
    NodeListEntry* n = e->next;
    delete e;
    e = n;
  }
  l.head = l.tail = nullptr;
}

void create_edge_scratch(EdgeScratch& es, int& error) {
  error = 0;
  es.a = new (std::nothrow) EdgeEnd;
  es.b = es.a ? new (std::nothrow) EdgeEnd : nullptr;
  if (!es.b) {
    free_edge_scratch(es);
    error = 1;
  }
}

void free_edge_scratch(EdgeScratch& es) {
  delete es.a;
  delete es.b;
  es.a = es.b = nullptr;
}

void set_edge_scratch(EdgeScratch& es, const EdgeEnd& a, const EdgeEnd& b) {
  *es.a = a, *es.b = b;
  for (int k = 0; k < 3; ++k) es.m[k] = 0.5f * (a.x[k] + b.x[k]);
}

void calc_normal_at_segment_middle(const PaveSurface& ps, const EdgeScratch* es, float* normal, int& found) {
  found = 0;
  if (es && es->a && es->b) calc_normal_between_params(ps, es->a->u, es->a->v, es->b->u, es->b->v, normal, found);
}

void collect_segment_nodes(const SegmentHeap& heap, const IntNumber* list, const ElemNode* x1, const ElemNode* x2,
                           double ua, double va, double ub, double vb, NodeList& out, int& error) {
  error = 0;
  out.head = out.tail = nullptr;
  std::unordered_map<int, NodeListEntry*> by_node;  // model node -> its entry
  const double ea[2] = {ua, va}, eb[2] = {ub, vb};
  auto offer = [&](ElemNode* n) {
    if (!n || n == x1 || n == x2) return true;
    auto it = by_node.find(n->node);
    if (it == by_node.end()) {
      if (!append(out, n)) return false;
      by_node[n->node] = out.tail;
      return true;
    }
    const ElemNode* o = it->second->node;
    if (same_point_2d(o->u, o->v, n->u, n->v)) return true;
    const float g = twice_signed_area(ua, va, ub, vb, o->u, o->v), k = twice_signed_area(ua, va, ub, vb, n->u, n->v);
    bool take = g < -1e-6f && k > 1e-6f;
    if (!take && ((g > 0 && k > 0) || (g < 0 && k < 0))) {
      const double po[2] = {o->u, o->v}, pn[2] = {n->u, n->v};
      take = dist_point_to_segment_2d(po, ea, eb) > dist_point_to_segment_2d(pn, ea, eb);
    }
    if (!take) return true;
    remove_node_from_list(out, it->second);
    if (!append(out, n)) return false;
    it->second = out.tail;
    return true;
  };
  for (const IntNumber* i = list; i; i = i->next) {
    if (i->value < 1 || i->value > heap.count) continue;
    const PaveFrontSegment& s = heap.slot[i->value];
    if (!offer(s.st) || !offer(s.en)) {
      error = 1;
      return;
    }
  }
}

NodeListEntry* choose_widest_apex_node(const FrontView& f, IntNumber*& list, const NodeList& nodes,
                                       const EdgeScratch& es, const float* normal, const float* dir, int a3d,
                                       const EdgeTestSwitches& sw, int reuse) {
  NodeListEntry* best = nullptr;
  float bc = 2;
  for (NodeListEntry* e = nodes.head; e; e = e->next) {
    if (!e->node || e->node->node < 1) continue;
    if (!is_valid_apex_node(f, list, es, e->node, normal, dir, a3d, sw, reuse)) continue;
    const float c = angle_cos(xyz(e->node), es.a->x, es.b->x);
    if (c < bc) bc = c, best = e;
  }
  return best;
}

ElemNode* take_widest_apex_over(const FrontView& f, NodeList& nodes, ElemNode* a, ElemNode* b) {
  float d[3], n[3];
  if (!unit_from(xyz(a), xyz(b), d, 0.001)) return nullptr;
  EdgeScratch s;
  int err = 0, found = 0;
  create_edge_scratch(s, err);
  if (err) return nullptr;
  set_edge_scratch(s, edge_end_of(a), edge_end_of(b));
  calc_normal_at_segment_middle(f.ps, &s, n, found);
  IntNumber* l = nullptr;
  NodeListEntry* e = choose_widest_apex_node(f, l, nodes, s, n, d, found, EdgeTestSwitches{1, 1, 0}, 0);
  free_edge_scratch(s);
  if (!e) return nullptr;
  ElemNode* r = e->node;
  remove_node_from_list(nodes, e);
  return r;
}

bool gather_nodes_near_edge(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en, double h,
                            NodeList& nodes, int& error) {
  error = 0;
  nodes = NodeList{};
  IntNumber* boxes = nullptr;
  if (!search_front_3d_around(f, es.m, 2 * h, boxes)) {
    error = 1;
    return false;
  }
  if (!boxes) return false;
  collect_segment_nodes(f.heap, boxes, st, en, st->u, st->v, en->u, en->v, nodes, error);
  free_linked_list(boxes);
  if (!error) return true;
  free_node_list(nodes);
  return false;
}

void find_closing_nodes(const FrontView& f, ElemNode* st, ElemNode* en, const EdgeScratch& es, const float* normal,
                        const float* dir, int a3d, double h, ElemNode*& first, ElemNode*& second, int& count,
                        int& error) {
  error = 0, first = second = nullptr, count = -1;
  NodeList nodes;
  if (!gather_nodes_near_edge(f, es, st, en, h, nodes, error) || !nodes.head) return;
  IntNumber* list = nullptr;
  NodeListEntry* e1 = choose_widest_apex_node(f, list, nodes, es, normal, dir, a3d, EdgeTestSwitches{1, 1, 1}, 0);
  if (!e1) {
    free_node_list(nodes);
    return;
  }
  ElemNode* n1 = e1->node;
  remove_node_from_list(nodes, e1);
  const FrontLink* lst = find_link_with_next(f.table, st->slot, en);
  const FrontLink* len = find_link_with_prev(f.table, en->slot, st);
  first = n1, count = 0;
  if (!nodes.head || !lst || !lst->prev || !len || !len->next) {
    free_node_list(nodes);
    return;
  }
  auto over = [&](ElemNode* a, ElemNode* b) { return take_widest_apex_over(f, nodes, a, b); };
  ElemNode* J = lst->prev != n1 ? over(st, n1) : nullptr;
  ElemNode* L = nodes.head && len->next != n1 ? over(n1, en) : nullptr;
  free_node_list(nodes);
  auto q = [&](const ElemNode* p1, const ElemNode* p2, const ElemNode* p3, const ElemNode* p4) {
    return calc_quad_quality(xyz(p1), xyz(p2), xyz(p3), xyz(p4), normal, a3d, h);
  };
  if (J && L) {
    const float qJ = q(st, en, n1, J), qL = q(st, en, L, n1);
    if (qJ < 0.001f && qL < 0.001f) return;
    count = 1;
    if (qJ > qL) first = J, second = n1;
    else first = n1, second = L;
  } else if (J) {
    if (q(st, en, n1, J) > 0.001f) count = 1, first = J, second = n1;
  } else if (L) {
    if (q(st, en, L, n1) > 0.001f) count = 1, first = n1, second = L;
  }
}

void sort_by_quality_desc(float* q, float* e, ElemNode** n, int count) {
  for (int i = 1; i < count; ++i) {
    const float qi = q[i], ei = e[i];
    ElemNode* ni = n[i];
    int j = i - 1;
    for (; j >= 0 && q[j] < qi; --j) q[j + 1] = q[j], e[j + 1] = e[j], n[j + 1] = n[j];
    q[j + 1] = qi, e[j + 1] = ei, n[j + 1] = ni;
  }
}

ElemNode* choose_widest_node(ElemNode* const* nodes, const float* x, const float* y, int count) {
  ElemNode* best = nullptr;
  float bc = 2;
  for (int i = 0; i < count; ++i) {
    if (!nodes[i] || nodes[i]->node < 1) continue;
    const float c = angle_cos(xyz(nodes[i]), x, y);
    if (c < bc) bc = c, best = nodes[i];
  }
  return best;
}

ElemNode* choose_quad_apex_node(const FrontView& f, IntNumber*& list, const FrontLink* lst, const FrontLink* len,
                                const NodeList& nodes, const EdgeScratch& es, const float* normal, const float* dir,
                                int a3d, const EdgeTestSwitches& sw, const PointCheckParams& cp, int reuse,
                                int prefer, double h, const float* c1, const float* c2, const float* c3) {
  constexpr int CAP = 500;
  float q[CAP], e[CAP];
  ElemNode* n[CAP];
  int k = 0;
  for (NodeListEntry* x = nodes.head; x && k < CAP; x = x->next) {
    if (!x->node || x->node->node < 1) continue;
    if (!is_valid_apex_node(f, list, es, x->node, normal, dir, a3d, sw, reuse)) continue;
    float longest = 0;
    const float qq = calc_quad_quality_and_longest_edge(c1, c2, c3, xyz(x->node), normal, a3d, h, longest);
    if (qq > 1e-4f && double(longest) < 1.5 * h) q[k] = qq, e[k] = longest, n[k] = x->node, ++k;
  }
  if (k == 0) return nullptr;
  if (k == 1) return n[0];
  sort_by_quality_desc(q, e, n, k);
  const float q0 = q[0], e0 = e[0], c = float(1.414 * h);
  if (c > e0 && q0 > 0.3f) return n[0];
  const float fq = q0 - 0.15f;
  if (prefer == 1) {
    const ElemNode* want = cp.side == 1 ? (lst ? lst->prev : nullptr) : (len ? len->next : nullptr);
    for (int i = 0; i < k; ++i)
      if (n[i] == want) {
        if (e[i] < c && e[i] < 0.9f * e0 && q[i] > fq) return n[i];
        break;
      }
  }
  if (q0 < 0.3f) return choose_widest_node(n, c1, c3, k);
  for (int i = 1; i < k; ++i)
    if (e[i] < c) return e[i] < 0.8f * e0 && q[i] > fq ? n[i] : n[0];
  return n[0];
}
