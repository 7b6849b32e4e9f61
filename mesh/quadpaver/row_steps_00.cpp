// The row step over a segment whose two ends continue the row: a new point
// offset from each end (or an existing front node where one sits there),
// giving a quad, or a triangle when only one top node fits.
#include <algorithm>
#include <cmath>

#include "mesh/front3d/front_vec.h"
#include "mesh/quadpaver/element_steps.h"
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

// k x m of the unit directions k and m makes a left turn about n and an
// angle of at most about 135 degrees.
bool corner_ok(const float* n, const float* k, const float* m) {
  float c[3];
  CROSSPROD(k, m, c);
  if (!unit(c, 1e-4)) return false;
  return dot(c, n) >= 0.001f && double(dot(k, m)) >= -0.707169;
}

}  // namespace

const float* top_node_position(const TopNode& t) {
  if (t.kind == 1 && t.node) return xyz(t.node);
  if (t.kind == 0 && t.point) return &t.point->x;
  return nullptr;
}

void check_quad_closure(const FrontView& f, ElemNode* st, ElemNode* en, const float* d, float* normal, int& a3d,
                        double h, ElemNode* p, ElemNode* q, int& found) {
  found = 0;
  float dq = 0;
  DIST3D(xyz(q), xyz(en), dq);
  if (dq > 1.3 * h) return;
  if (en->normal_state == 1) {
    float k[3], m[3] = {-d[0], -d[1], -d[2]};
    if (!unit_from(xyz(en), xyz(q), k, 1e-4) || !unit(m, 1e-4) || !corner_ok(en->n, k, m)) return;
  }
  if (p->normal_state == 1) {
    float k[3], m[3];
    if (!unit_from(xyz(p), xyz(st), k, 1e-4) || !unit_from(xyz(p), xyz(q), m, 1e-4) || !corner_ok(p->n, k, m))
      return;
  }
  if (a3d == 1 && ((p->normal_state == 1 && dot(p->n, normal) <= 0.3f) ||
                   (q->normal_state == 1 && dot(q->n, normal) <= 0.3f)))
    calc_normal_between_params(f.ps, p->u, p->v, q->u, q->v, normal, a3d);
  if (calc_quad_quality(xyz(q), xyz(p), xyz(st), xyz(en), normal, a3d, h) < 0.1f) return;
  EdgeScratch es;
  int err = 0;
  create_edge_scratch(es, err);
  if (err) return;
  set_edge_scratch(es, edge_end_of(p), edge_end_of(en));
  float n[3], dir[3];
  int ok = 0;
  calc_normal_at_segment_middle(f.ps, &es, n, ok);
  if (unit_from(xyz(p), xyz(en), dir, 1e-4)) {
    IntNumber* list = nullptr;
    if (is_valid_apex_node(f, list, es, q, n, dir, ok, EdgeTestSwitches{1, 1, 0}, 0)) found = 1;
    free_linked_list(list);
  }
  free_edge_scratch(es);
}

void adjust_second_offset_point(const PaveSurface& ps, const float* d, const FrontLink* len,
                                const PaveFrontSegment& base, double h, const TopNode& first, float& u, float& v,
                                float* x, int& status) {
  status = 1;
  const float* T = top_node_position(first);
  if (!T) return;
  const double L = base.length;
  const double g = std::min(0.3 * h, 0.9 * L);
  float w[3], D = 0;
  if (!unit_from(T, x, w, 1e-4, &D)) {
    status = -1;
    return;
  }
  if (D < g) {
    status = -1;
    return;
  }
  if (D < 1.5 * h) return;
  float z[3];
  for (int k = 0; k < 3; ++k) z[k] = float(T[k] + h * w[k]) - xyz(base.en)[k];
  if (!unit(z, 1e-4)) return;
  const double b = std::acos(std::clamp(-double(dot(d, z)), -1.0, 1.0));
  double dist = 0;
  calc_row_offset_distance(h, L, len ? len->next : nullptr, xyz(base.en), b, dist);
  float nu = 0, nv = 0, np[3];
  int found = 0;
  find_right_offset_point(ps, base.st, base.en, dist, b, nu, nv, np, found);
  if (found) u = nu, v = nv, x[0] = np[0], x[1] = np[1], x[2] = np[2];
}

void merge_close_top_points(const float* st, const float* en, double L, double h, TopNode& first,
                            TopNode& second, int& ntop) {
  const double c = L * (L < 0.4 * h ? 0.9 : L < 0.7 * h ? 0.8 : L < h ? 0.6 : 0.5);
  const float *T1 = &first.point->x, *T2 = &second.point->x;
  const float e1 = dist_point_to_segment_3d(T1, en, T2), e2 = dist_point_to_segment_3d(T2, st, T1);
  if (std::min(e1, e2) > c) return;
  ntop = 0;
  const float q1 = calc_triangle_quality(st, en, T1, h), q2 = calc_triangle_quality(st, en, T2, h);
  if (q1 >= q2) {
    delete second.point;
  } else {
    delete first.point;
    first.point = second.point;
  }
  second = TopNode{};
}

void create_top_nodes_for_00_mode(PaveSurface& ps, SegmentHeap& heap, SegmentHash&, FrontSegmentTreeNode* fst,
                                  Front3dSegmentTree* f3d, NodeSlot* table, int, const PaveFrontSegment& base,
                                  double h, TopNode& first, TopNode& second, int& ntop, int& status) {
  status = 0, ntop = -1, first = TopNode{}, second = TopNode{};
  ElemNode *st = base.st, *en = base.en;
  if (!st || !en) {
    status = 1;
    return;
  }
  const FrontView f{ps, heap, fst, f3d, table};
  const FrontLink* lst = find_link_with_next(table, st->slot, en);
  double a1 = 0, a2 = 0;
  int err = 0;
  if (lst) calc_link_row_angle(lst, a1, err);
  float d[3] = {base.d[0], base.d[1], base.d[2]};
  if (!lst || err || !unit(d, 1e-4)) {
    status = 1;
    return;
  }
  float normal[3];
  int a3d = 0;
  calc_normal_between_nodes(ps, st, en, normal, a3d);
  EdgeScratch es;
  create_edge_scratch(es, err);
  if (err) {
    status = 1;
    return;
  }
  set_edge_scratch(es, edge_end_of(st), edge_end_of(en));
  const double L = base.length;
  PointCheckParams cp;
  cp.w = float(1.5 * h), cp.p = float(1.732 * h), cp.s = float((0.3 * L + 0.7 * h) / 2), cp.side = 1;
  // The answer from existing nodes alone; status 1 when none is usable.
  auto closing = [&] {
    ElemNode *n1 = nullptr, *n2 = nullptr;
    int c = -1, e = 0;
    find_closing_nodes(f, st, en, es, normal, d, a3d, h, n1, n2, c, e);
    if (c == 0 && n1) set_top_node(first, n1), ntop = 0;
    else if (c == 1 && n1 && n2) set_top_node(first, n1), set_top_node(second, n2), ntop = 1;
    else status = 1;
  };
  // Checks the new point r at one end: first becomes it or its replacing
  // node (ntop 0); false when neither stands.
  auto side_point = [&](PavingPoint* r) {
    ElemNode* rep = nullptr;
    int s = 0;
    check_side_point_with_pullback(f, es, st, en, normal, d, a3d, *r, cp, rep, s);
    if (s == 1) set_top_point(first, r), ntop = 0;
    else if (s == 2) delete r, set_top_node(first, rep), ntop = 0;
    else delete r;
    return s == 1 || s == 2;
  };
  auto done = [&] { free_edge_scratch(es); };

  double d1 = 0;
  calc_row_offset_distance(h, L, lst->prev, xyz(st), a1, d1);
  float u1 = 0, v1 = 0, p1[3];
  int found = 0;
  find_left_offset_point(ps, st, en, d1, a1, u1, v1, p1, found);
  if (!found) {
    closing();
    return done();
  }
  PavingPoint* r1 = create_paving_point(ps, u1, v1);
  if (!r1) {
    status = 1;
    return done();
  }
  side_point(r1);

  if (first.kind == 1) {
    FrontLink* pl = choose_link_containing(ps, table[first.node->slot].links, first.node, xyz(first.node), xyz(st),
                                           xyz(en));
    if (pl && pl->prev) {
      int closes = 0;
      check_quad_closure(f, st, en, d, normal, a3d, h, first.node, pl->prev, closes);
      if (closes) {
        set_top_node(second, pl->prev), ntop = 1;
        return done();
      }
    }
  }

  cp.side = 2;
  const FrontLink* len = find_link_with_prev(table, en->slot, st);
  if (len) calc_link_row_angle(len, a2, err);
  if (!len || err) {
    delete first.point;
    first = TopNode{}, ntop = -1, status = 1;
    return done();
  }
  double d2 = 0;
  calc_row_offset_distance(h, L, len->next, xyz(en), a2, d2);
  float u2 = 0, v2 = 0, p2[3];
  find_right_offset_point(ps, st, en, d2, a2, u2, v2, p2, found);
  if (found && first.kind != -1) {
    int keep = 1;
    adjust_second_offset_point(ps, d, len, base, h, first, u2, v2, p2, keep);
    if (keep == -1) return done();
  }
  if (first.kind == -1) {
    if (!found) {
      closing();
      return done();
    }
    PavingPoint* r2 = create_paving_point(ps, u2, v2);
    if (!r2) {
      status = 1;
      return done();
    }
    if (!side_point(r2)) closing();
    return done();
  }
  if (!found) return done();

  // The quad: the second top node over en, checked on the edge from the
  // first top node to en.
  const float* T = top_node_position(first);
  EdgeEnd A = first.kind == 1 ? edge_end_of(first.node) : edge_end_of(first.point);
  A.node = first.kind == 1 ? first.node->node : 0;
  set_edge_scratch(es, A, edge_end_of(en));
  calc_normal_at_segment_middle(ps, &es, normal, a3d);
  float dir[3];
  PavingPoint* r3 = unit_from(T, xyz(en), dir, 1e-4) ? create_paving_point(ps, u2, v2) : nullptr;
  if (!r3) {
    delete first.point;
    first = TopNode{}, ntop = -1, status = 1;
    return done();
  }
  float c1[3] = {T[0], T[1], T[2]};
  ElemNode* rep = nullptr;
  int s = 0;
  check_top_point_with_pullback(f, lst, len, es, first.kind == 1 ? first.node : nullptr, en, normal, dir, a3d, *r3,
                                cp, h, c1, xyz(st), xyz(en), rep, s);
  if (s == 1) set_top_point(second, r3), ntop = 1;
  else if (s == 2) delete r3, set_top_node(second, rep), ntop = 1;
  else delete r3;
  if (ntop == 1 && first.kind == 0 && second.kind == 0) merge_close_top_points(xyz(st), xyz(en), L, h, first, second, ntop);
  done();
}
