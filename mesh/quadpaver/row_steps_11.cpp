// The row step over a segment whose two ends are corners: the shape of the
// front around the segment picks a closure of a three-, five- or six-node
// front, the closing-node search where the front folds back on itself, or
// the corner step (a narrow pocket closed with its own nodes, or a wide
// strip end turned by one quad with one new point).
#include <algorithm>
#include <cmath>

#include "mesh/afront_records.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/quadpaver/front_tests.h"
#include "mesh/quadpaver/offset_point.h"
#include "mesh/quadpaver/paving_loop.h"
#include "mesh/quadpaver/paving_points.h"
#include "mesh/quadpaver/quality.h"
#include "mesh/quadpaver/row_step_state.h"
#include "mesh/quadpaver/row_steps.h"
#include "model/store.h"

using front_vec::unit;
using front_vec::unit_from;

namespace {
const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

int normal_turns_sharply(const float* n, int a3d, const ElemNode* a, const ElemNode* b) {
  if (a3d != 1) return 0;
  auto turns = [&](const ElemNode* x) { return x && x->normal_state == 1 && dot(x->n, n) <= 0.3f; };
  return turns(a) || turns(b) ? 1 : 0;
}

int is_node_near_chord(const ElemNode* x, const ElemNode* st, const ElemNode* p2, const ElemNode* p3, double h,
                       int side) {
  const ElemNode* base = side == 0 ? p2 : p3;
  const float *B = xyz(base), *F = xyz(side == 0 ? p3 : p2), *X = xyz(x);
  float w[3] = {F[0] - B[0], F[1] - B[1], F[2] - B[2]}, v[3] = {X[0] - B[0], X[1] - B[1], X[2] - B[2]};
  if (base->normal_state == 1) project_to_tangent_plane(base->n, w), project_to_tangent_plane(base->n, v);
  const float L = std::sqrt(dot(w, w));
  if (L <= 0.001f) return 0;
  for (float& c : w) c /= L;
  const float t = dot(v, w);
  if (!(t > 0 && t < L)) return 0;
  const float foot[3] = {B[0] + t * w[0], B[1] + t * w[1], B[2] + t * w[2]};
  float d = 0;
  DIST3D(X, foot, d);
  if (d > 5.0f || double(d) > 0.15 * h) return 0;
  if (!unit(v, 0.001) || double(dot(v, w)) < 0.965926) return 0;
  float ds = 0, d3 = 0;
  DIST3D(X, xyz(st), ds);
  DIST3D(X, xyz(p3), d3);
  return double(ds) <= 1.5 * h && double(d3) <= 1.5 * h ? 1 : 0;
}

void classify_front_around_segment(NodeSlot* table, const PaveFrontSegment& base, double h, int& code) {
  code = -1;
  ElemNode *st = base.st, *en = base.en;
  if (!st || !en) return;
  const FrontLink* lst = find_link_with_next(table, st->slot, en);
  const FrontLink* len = find_link_with_prev(table, en->slot, st);
  if (!lst || !len || !lst->prev || !len->next) return;
  ElemNode *p2 = lst->prev, *p3 = len->next;
  if (p2 == p3) {
    code = 1;
    return;
  }
  const FrontLink* l2 = find_link_with_next(table, p2->slot, st);
  const FrontLink* l3 = find_link_with_prev(table, p3->slot, en);
  if (!l2 || !l3 || !l2->prev || !l3->next) return;
  ElemNode *p4 = l2->prev, *p5 = l3->next;
  if (l2->turn >= 0 && l3->turn >= 0) {
    if (p4 == p3 && p5 == p2) {
      code = 2;
      return;
    }
    const FrontLink* l4 = find_link_with_next(table, p4->slot, p2);
    const FrontLink* l5 = find_link_with_prev(table, p5->slot, p3);
    if (!l4 || !l5 || !l4->prev || !l5->next) return;
    if (p4 == p5 && l4->turn >= 0) {
      code = 3;
      return;
    }
    if (l4->prev == p5 && l5->next == p4) {
      code = 4;
      return;
    }
  }
  if (l2->type * lst->type >= 2 && is_node_near_chord(p4, st, p2, p3, h, 0)) code = 5;
  else if (l3->type * len->type >= 2 && is_node_near_chord(p5, st, p2, p3, h, 1)) code = 6;
  else code = 0;
}

// The corner top point: the new point r over the diagonal edge of the
// scratch, accepted (1), replaced by an existing node (2) or neither (0).
ElemNode* choose_quad_top_node(const FrontView& f, IntNumber*& list, const NodeList& nodes, const EdgeScratch& es,
                               const float* n, const float* v, int a3d, const EdgeTestSwitches& sw, int reuse,
                               double h, const float* pa, const float* pb, const float* pc) {
  ElemNode* chosen = nullptr;
  float qb = 0, lb = 0, cb = 2;
  const float H = float(1.5 * h);
  for (NodeListEntry* e = nodes.head; e; e = e->next) {
    ElemNode* x = e->node;
    if (!x || !is_valid_apex_node(f, list, es, x, n, v, a3d, sw, reuse)) continue;
    float L = 0;
    const float q = calc_quad_quality_and_longest_edge(pa, pb, pc, xyz(x), n, a3d, h, L);
    float ua[3], ub[3];
    const float c = unit_from(xyz(x), es.a->x, ua, 1e-4) && unit_from(xyz(x), es.b->x, ub, 1e-4) ? dot(ua, ub) : 2;
    bool take;
    if (!chosen) take = q > 0.001f;
    else if (lb < H && L < H) take = q > qb;
    else if (lb > H && L < H && q > 0.05f) take = true;
    else if (L > H && lb < H && qb > 0.05f) take = false;
    else take = c < cb && q > 0.001f;
    if (take) chosen = x, qb = q, lb = L, cb = c;
  }
  return chosen;
}

void check_corner_top_point(const FrontView& f, const EdgeScratch& es, const ElemNode* a, const ElemNode* b,
                            const float* n, const float* v, int a3d, const PavingPoint& r, const PointCheckParams& cp,
                            double h, const float* pa, const float* pb, const float* pc, int st_node, int en_node,
                            ElemNode*& out, int& result) {
  result = 0, out = nullptr;
  const float R[3] = {r.x, r.y, r.z};
  IntNumber* boxes = nullptr;
  if (!search_front_3d_around(f, R, cp.w, boxes)) return;
  // Segments touching st or en never block the point.
  if (st_node || en_node) drop_segments_touching(f.heap, boxes, st_node, en_node);
  const EdgeTestSwitches sw{1, 1, 0};
  IntNumber* list = nullptr;
  if (is_valid_apex_point(f, list, es, &r, n, v, a3d, sw, 0) && !is_point_near_segments(f.ps, f.heap, boxes, r, cp.s) &&
      calc_quad_quality(pa, pb, pc, R, n, a3d, h) > 1e-5f) {
    free_linked_list(boxes);
    result = 1;
    return;
  }
  NodeList nodes;
  int err = 0;
  collect_segment_nodes(f.heap, boxes, a, b, es.a->u, es.a->v, es.b->u, es.b->v, nodes, err);
  free_linked_list(boxes);
  if (!err && nodes.head) out = choose_quad_top_node(f, list, nodes, es, n, v, a3d, sw, 0, h, pa, pb, pc);
  free_node_list(nodes);
  if (out) result = 2;
}

void check_corner_top_point_with_pullback(const FrontView& f, const EdgeScratch& es, const ElemNode* a,
                                          const ElemNode* b, const float* n, const float* v, int a3d, PavingPoint& r,
                                          const PointCheckParams& cp, double h, const float* pa, const float* pb,
                                          const float* pc, int st_node, int en_node, ElemNode*& out, int& result) {
  check_corner_top_point(f, es, a, b, n, v, a3d, r, cp, h, pa, pb, pc, st_node, en_node, out, result);
  if (result > 0) return;
  const EdgeEnd anchor = cp.side == 1 ? *es.a : *es.b;
  for (int i = 0; i < 50; ++i) {
    const double u = anchor.u + 0.9 * (double(r.u) - anchor.u), w = anchor.v + 0.9 * (double(r.v) - anchor.v);
    int near = 0;
    evaluate_paving_point(f.ps, anchor.x, cp.s, r, u, w, near);
    if (near) return;
    check_corner_top_point(f, es, a, b, n, v, a3d, r, cp, h, pa, pb, pc, st_node, en_node, out, result);
    if (result > 0) return;
  }
}

void calc_side_offset_distance(double h, double L, const ElemNode* neighbour, const float* ref, double& d) {
  d = L;
  if (neighbour) {
    float x = 0;
    DIST3D(xyz(neighbour), ref, x);
    d = (x + L) / 2;
  }
  d = 0.3 * d + 0.7 * h;
  if (std::fabs(d / h - 1) <= 0.1) d = h;
}

namespace {

// The wide corner row: the outer neighbour of the sharper corner is one top
// node, a new point aimed at the middle of P2 and P3 the other.
void corner_wide(RowStepState& c, double D, const float* m) {
  if (c.lst->turn < 1 || c.len->turn < 1) {
    c.fail();
    return;
  }
  const bool at_st = c.lst->cos >= c.len->cos;
  ElemNode* O = at_st ? c.p2 : c.p3;
  if (!c.valid_apex(O, EdgeTestSwitches{1, 1, 1})) {
    c.closing(nullptr);
    return;
  }
  c.ntop = 0;
  set_top_node(c.first, O);
  const float *P2 = xyz(c.p2), *P3 = xyz(c.p3), *ST = xyz(c.st), *EN = xyz(c.en);
  const float M[3] = {float(P2[0] + D / 2 * m[0]), float(P2[1] + D / 2 * m[1]), float(P2[2] + D / 2 * m[2])};
  float w[3];
  if (!unit_from(at_st ? EN : ST, M, w, 1e-4)) {
    c.fail();
    return;
  }
  const double x = std::clamp(at_st ? -double(dot(w, c.V)) : double(dot(w, c.V)), -1.0, 1.0);
  const double theta = float(std::acos(x));
  double dist = 0;
  calc_side_offset_distance(c.h, c.base.length, at_st ? c.p3 : c.p2, at_st ? EN : ST, dist);
  float u = 0, v = 0, pt[3];
  int found = 0;
  if (at_st) find_right_offset_point(c.f.ps, c.st, c.en, dist, theta, u, v, pt, found);
  else find_left_offset_point(c.f.ps, c.st, c.en, dist, theta, u, v, pt, found);
  if (!found) return;  // the triangle on O
  const RowStepState::Saved saved = c.save();
  if (!c.move_end(at_st, O)) return;
  PavingPoint* r = create_paving_point(c.f.ps, u, v);
  if (!r) {
    c.fail();
    return;
  }
  PointCheckParams cp;
  cp.w = float(1.5 * c.h), cp.p = float(1.732 * c.h), cp.s = float(0.5 * c.h), cp.side = at_st ? 2 : 1;
  ElemNode* chosen = nullptr;
  int result = 0;
  check_corner_top_point_with_pullback(c.f, c.es, at_st ? O : c.st, at_st ? c.en : O, c.N, c.V, c.a3d, *r, cp, c.h,
                                       at_st ? P2 : ST, at_st ? ST : EN, at_st ? EN : P3, c.st->node, c.en->node,
                                       chosen, result);
  if (result == 1 || result == 2) {
    TopNode made;
    if (result == 1) set_top_point(made, r);
    else delete r, set_top_node(made, chosen);
    if (at_st) c.second = made;
    else c.second = c.first, c.first = made;
    c.ntop = 1;
    return;
  }
  delete r;
  c.ntop = -1;
  c.restore(saved);
  c.closing(O);
}

// The narrow pocket: the quad st, en, p3, p2, else a triangle on p2 or p3
// or the closing-node search.
void corner_narrow(RowStepState& c) {
  const EdgeTestSwitches all{1, 1, 1};
  if (c.valid_apex(c.p2, all)) {
    const RowStepState::Saved saved = c.save();
    if (!c.move_end(true, c.p2)) return;
    if (c.valid_apex(c.p3, EdgeTestSwitches{1, 1, 0})) {
      set_top_node(c.first, c.p2), set_top_node(c.second, c.p3), c.ntop = 1;
      return;
    }
    c.ntop = -1;
    c.restore(saved);
    c.closing(c.p2);
  } else if (c.valid_apex(c.p3, all)) {
    c.ntop = -1;
    c.closing(c.p3);
  } else {
    c.closing(nullptr);
  }
}

// The quad p2, st, en, p3 decides: the closing-node search when it is
// folded, else the wide or the narrow corner row.
void corner_general(RowStepState& c) {
  const float *P2 = xyz(c.p2), *P3 = xyz(c.p3);
  float n[3] = {c.N[0], c.N[1], c.N[2]};
  int a3d = c.a3d;
  if (normal_turns_sharply(c.N, c.a3d, c.p2, c.p3)) calc_normal_between_params(c.f.ps, c.p2->u, c.p2->v, c.en->u, c.en->v, n, a3d);
  const float q = calc_quad_quality(P2, xyz(c.st), xyz(c.en), P3, n, a3d, c.h);
  if (q < 0.001f) {
    c.closing(nullptr);
    return;
  }
  float m[3], D = 0;
  if (unit_from(P2, P3, m, 0, &D) && double(D) >= 1.5 * c.h) corner_wide(c, D, m);
  else corner_narrow(c);
}

}  // namespace

int is_valid_top_node_pair(const FrontView& f, const EdgeScratch& es, const float* n, const float* v, int a3d,
                           const ElemNode* a, const ElemNode* b, int& error) {
  error = 0;
  IntNumber* list = nullptr;
  if (!is_valid_apex_node(f, list, es, a, n, v, a3d, EdgeTestSwitches{1, 1, 1}, 0)) return 0;
  EdgeScratch s;
  create_edge_scratch(s, error);
  if (error) return 0;
  set_edge_scratch(s, edge_end_of(a), *es.b);
  float n2[3], v2[3];
  int f2 = 0;
  calc_normal_at_segment_middle(f.ps, &s, n2, f2);
  int r = 0;
  if (!unit_from(xyz(a), es.b->x, v2, 1e-4)) error = 1;
  else r = is_valid_apex_node(f, list, s, b, n2, v2, f2, EdgeTestSwitches{1, 1, 0}, 0);
  free_edge_scratch(s);
  return r;
}

void drop_nodes_outside_triangle(NodeList& nodes, const ElemNode* st, const ElemNode* en, const ElemNode* p2) {
  const double a[2] = {st->u, st->v}, b[2] = {en->u, en->v}, t[2] = {p2->u, p2->v};
  for (NodeListEntry* e = nodes.head; e;) {
    NodeListEntry* next = e->next;
    const ElemNode* x = e->node;
    const double p[2] = {x ? x->u : 0.0, x ? x->v : 0.0};
    if (!x || x == st || x == en || x == p2 || !point_strictly_in_triangle_2d(p, a, b, t)) remove_node_from_list(nodes, e);
    e = next;
  }
}

void find_closing_node_three_node_front(const FrontView& f, ElemNode* st, ElemNode* en, ElemNode* p2,
                                        const EdgeScratch& es, const float* n, const float* v, int a3d, double h,
                                        ElemNode*& first, ElemNode*& second, int& count, int& error) {
  error = 0, first = second = nullptr, count = -1;
  if (!p2) {
    error = 1;
    return;
  }
  IntNumber* list = nullptr;
  if (is_valid_apex_node(f, list, es, p2, n, v, a3d, EdgeTestSwitches{1, 1, 1}, 0)) {
    count = 0, first = p2;
    return;
  }
  NodeList nodes;
  if (!gather_nodes_near_edge(f, es, st, en, h, nodes, error)) return;
  drop_nodes_outside_triangle(nodes, st, en, p2);
  if (!nodes.head) {
    error = 1;
    return;
  }
  NodeListEntry* de = choose_widest_apex_node(f, list, nodes, es, n, v, a3d, EdgeTestSwitches{1, 1, 1}, 0);
  if (!de) {
    free_node_list(nodes);
    return;
  }
  ElemNode* D = de->node;
  remove_node_from_list(nodes, de);
  count = 0, first = D;
  auto over = [&](ElemNode* a, ElemNode* b) { return take_widest_apex_over(f, nodes, a, b); };
  ElemNode* L = nodes.head ? over(st, D) : nullptr;
  ElemNode* R = nodes.head ? over(D, en) : nullptr;
  free_node_list(nodes);
  auto q = [&](const ElemNode* a, const ElemNode* b, const ElemNode* c, const ElemNode* d) {
    return calc_quad_quality(xyz(a), xyz(b), xyz(c), xyz(d), n, a3d, h);
  };
  if (!L) {
    if (R && q(st, en, R, D) > 0.001f) count = 1, first = D, second = R;
  } else if (R) {
    const float U = q(st, en, D, L), W = q(st, en, R, D);
    if (U < 0.001f && W < 0.001f) return;
    count = 1;
    if (U > W) first = L, second = D;
    else first = D, second = R;
  } else if (q(st, en, D, L) > 0.001f) {
    count = 1, first = L, second = D;
  }
}

namespace {

void three_node_front(RowStepState& c) {
  const float area = twice_signed_area(c.st->u, c.st->v, c.en->u, c.en->v, c.p2->u, c.p2->v);
  if (c.lst->type == 4 && c.len->type == 4 && double(c.lst->cos) >= 0.984808 && double(c.len->cos) >= 0.984808 &&
      area > -0.0015f && area < 0.0015f) {
    set_top_node(c.first, c.p2), c.ntop = 0;
    return;
  }
  if (!c.prepare()) return;
  ElemNode *n1 = nullptr, *n2 = nullptr;
  int count = -1, err = 0;
  find_closing_node_three_node_front(c.f, c.st, c.en, c.p2, c.es, c.N, c.V, c.a3d, c.h, n1, n2, count, err);
  if (err) c.fail();
  else if (count == 0 && n1) set_top_node(c.first, n1), c.ntop = 0;
  // A good quad on two inner nodes closes the front as well.
  else if (count == 1 && n1 && n2) set_top_node(c.first, n1), set_top_node(c.second, n2), c.ntop = 1;
  else c.fail();
}

float quad_measure(const RowStepState& c, const ElemNode* a, const ElemNode* b, const ElemNode* d, const ElemNode* e,
                   bool own_normal, const ElemNode* na, const ElemNode* nb, float& longest) {
  float n[3] = {c.N[0], c.N[1], c.N[2]};
  int f = c.a3d;
  if (own_normal) calc_normal_between_params(c.f.ps, na->u, na->v, nb->u, nb->v, n, f);
  longest = 0;
  const float q = calc_quad_quality_and_longest_edge(xyz(a), xyz(b), xyz(d), xyz(e), n, f, c.h, longest);
  return double(longest) > 1.5 * c.h ? -1 : q;
}

// Tries the pair (a over st, b over en); true when it answered (or failed).
bool try_pair(RowStepState& c, ElemNode* a, ElemNode* b) {
  int err = 0;
  const int ok = is_valid_top_node_pair(c.f, c.es, c.N, c.V, c.a3d, a, b, err);
  if (err) return c.fail(), true;
  if (!ok) return false;
  set_top_node(c.first, a), set_top_node(c.second, b), c.ntop = 1;
  return true;
}

void five_node_front(RowStepState& c, ElemNode* p4) {
  const FrontLink* l4 = find_link_with_next(c.f.table, p4->slot, c.p2);
  if (c.base.length < 1e-4f || !l4 || !l4->prev) {
    c.fail();
    return;
  }
  if (!c.prepare()) return;
  const float *P2 = xyz(c.p2), *P3 = xyz(c.p3), *P4 = xyz(p4), *ST = xyz(c.st), *EN = xyz(c.en);
  if (l4->turn >= 0 && l4->cos < 0 && double(dist_point_to_segment_3d(P4, P2, P3)) < 0.3 * c.h) {
    float L = 0;
    const float t1 = calc_triangle_quality(P3, P4, EN, c.h);
    const float q1 = quad_measure(c, c.p2, c.st, c.en, p4, normal_turns_sharply(c.N, c.a3d, c.p2, p4), c.st, p4, L);
    const float s1 = t1 < 0.01f || q1 < 0.01f ? -1 : 0.4f * q1 + 0.6f * t1;
    const float t2 = calc_triangle_quality(P2, ST, P4, c.h);
    const float q2 = quad_measure(c, c.st, c.en, c.p3, p4, normal_turns_sharply(c.N, c.a3d, p4, c.p3), p4, c.en, L);
    const float s2 = t2 < 0.01f || q2 < 0.01f ? -1 : 0.4f * q2 + 0.6f * t2;
    const bool one = s1 >= s2;
    if ((one ? s1 : s2) > 0.01f && (one ? try_pair(c, c.p2, p4) : try_pair(c, p4, c.p3))) return;
  }
  corner_general(c);
}

void six_node_front(RowStepState& c, ElemNode* p4, ElemNode* p5) {
  if (c.base.length < 1e-4f) {
    c.fail();
    return;
  }
  if (!c.prepare()) return;
  const FrontLink* l2 = find_link_with_next(c.f.table, c.p2->slot, c.st);
  const FrontLink* l3 = find_link_with_prev(c.f.table, c.p3->slot, c.en);
  if (l2 && l3 && l2->turn >= 0 && l3->turn >= 0) {
    const float *P2 = xyz(c.p2), *P3 = xyz(c.p3);
    const double d4 = dist_point_to_segment_3d(xyz(p4), P2, P3), d5 = dist_point_to_segment_3d(xyz(p5), P2, P3);
    float LA1 = 0, LA2 = 0, LB1 = 0, LB2 = 0;
    const bool ta = normal_turns_sharply(c.N, c.a3d, c.p2, p4), tb = normal_turns_sharply(c.N, c.a3d, c.p3, p5);
    const float qA1 = quad_measure(c, c.p2, c.st, c.en, p4, ta, c.st, p4, LA1);
    const float qA2 = quad_measure(c, p4, c.en, c.p3, p5, ta, p4, c.p3, LA2);
    const float qB1 = quad_measure(c, c.st, c.en, c.p3, p5, tb, p5, c.en, LB1);
    const float qB2 = quad_measure(c, c.p2, c.st, p5, p4, tb, c.p2, p5, LB2);
    const double lim = 0.3 * c.h;
    if (d4 < lim && d5 < lim) {
      auto grade = [](float q1, float q2, float& score) {
        if (q1 > 0.01f && q2 > 0.01f) return score = (q1 + q2) / 2, 1;
        if (q1 > 0.01f) return score = q1, 0;
        return score = 0, -1;
      };
      float sA = 0, sB = 0;
      const int gA = grade(qA1, qA2, sA), gB = grade(qB1, qB2, sB);
      if (gA != -1 || gB != -1) {
        const bool a = gA > gB || (gA == gB && sA >= sB);
        if (a ? try_pair(c, c.p2, p4) : try_pair(c, p5, c.p3)) return;
      }
    } else if (d4 < lim) {
      if (qA1 > 0.1f && double(LA1) <= 1.5 * c.h && try_pair(c, c.p2, p4)) return;
    } else if (d5 < lim) {
      if (qB1 > 0.1f && double(LB1) <= 1.5 * c.h && try_pair(c, p5, c.p3)) return;
    }
  }
  corner_general(c);
}

}  // namespace

void create_top_nodes_for_11_mode(PaveSurface& ps, SegmentHeap& heap, SegmentHash&, FrontSegmentTreeNode* fst,
                                  Front3dSegmentTree* f3d, NodeSlot* table, int, const PaveFrontSegment& base,
                                  double h, TopNode& first, TopNode& second, int& ntop, int& status) {
  status = 0, ntop = -1, first = TopNode{}, second = TopNode{};
  int code = -1;
  classify_front_around_segment(table, base, h, code);
  if (code == -1) {
    status = 1;
    return;
  }
  RowStepState c(FrontView{ps, heap, fst, f3d, table}, base, h, first, second, ntop, status);
  c.st = base.st, c.en = base.en;
  c.lst = find_link_with_next(table, c.st->slot, c.en);
  c.len = find_link_with_prev(table, c.en->slot, c.st);
  c.p2 = c.lst->prev, c.p3 = c.len->next;
  if (code == 1) return three_node_front(c);
  const FrontLink* l2 = find_link_with_next(table, c.p2->slot, c.st);
  const FrontLink* l3 = find_link_with_prev(table, c.p3->slot, c.en);
  ElemNode *p4 = l2->prev, *p5 = l3->next;
  if (code == 3) return five_node_front(c, p4);
  if (code == 4) return six_node_front(c, p4, p5);
  if (!c.prepare()) return;
  if (code == 5 || code == 6) return c.closing(nullptr);
  corner_general(c);
}
