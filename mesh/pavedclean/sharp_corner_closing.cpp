#include <cmath>

#include "geometry/bdy_edge_geom.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/pavedclean/corner_steps.h"
#include "mesh/pavedclean/front_edits.h"
#include "mesh/pavedclean/node_move_tests.h"
#include "mesh/pavedclean/paved_mesh_edit.h"
#include "mesh/quadpaver/front_links.h"
#include "model/kernel_utils.h"
#include "model/store.h"

void absorb_paver_node(PaveSurface* surf, NodeSlot* table, ElemList* list, ElemNode* keep, ElemNode* drop,
                       const ElemNode& record, const float* point, int& err) {
  err = 1;
  if (!keep || !drop || keep == drop || table[keep->slot].node != keep || table[drop->slot].node != drop) return;
  keep->node = record.node, keep->loop_tag = record.loop_tag, keep->slot = record.slot;
  keep->normal_state = record.normal_state, keep->u = record.u, keep->v = record.v;
  for (int k = 0; k < 3; ++k) keep->n[k] = record.n[k];
  keep->E = record.E, keep->F = record.F, keep->G = record.G;
  for (int k = 0; k < 3; ++k) NODXYZ[keep->node][k] = point[k];
  merge_paver_nodes(surf, table, list, keep, drop, 0, err);
}

namespace {
// The corner tests and the merge common to both ends. The corner is at
// C with link LC; D is merged into K; the reach is measured from the
// midpoint of D and K to R1 and R2.
struct CornerPlan {
  ElemNode* K = nullptr;  // kept (gets the merged position)
  ElemNode* D = nullptr;  // dropped
  float X[3] = {0, 0, 0};
  ElemNode record;
};

bool link_once(const NodeSlot* table, const ElemNode* n) {
  const FrontLink* l = table[n->slot].links;
  return l && !l->link;
}

float dist(const float* a, const float* b) {
  float d = 0;
  DIST3D(a, b, d);
  return d;
}

}  // namespace

bool sharp_corner_shape_fits(double c, float d1, float d2, double h, float w, bool at_end) {
  if (d1 < 0.001f || d2 < 0.001f) return false;
  const double ratio = double(d1) / d2;
  if (c > 0.707169) {
    if (!(ratio > 0.4 && ratio < 1.6)) return false;
  } else {
    if (!(ratio > 0.7 && ratio < 1.3)) return false;
    if (c <= 0.573576 && d1 > h && d2 > h) return false;
  }
  const double f = c > 0.819152 ? 1.0 : c > (at_end ? 0.707169 : 0.766044) ? 0.95 : c > 0.573576 ? 0.9 : 0.85;
  return w <= h * f;
}

namespace {
double reach_limit(double c, double h, bool at_end) {
  return h * (c > 0.819152 ? 1.55 : c > (at_end ? 0.766044 : 0.707169) ? 1.5 : c > 0.573576 ? 1.45 : 1.4);
}

// Projection of the midpoint of D and K onto the surface from K, the move
// tests and the merged record; false when the corner is left alone.
bool plan_merge(PaveRun& r, CornerPlan& p) {
  const float* xd = node_xyz(p.D);
  const float* xk = node_xyz(p.K);
  const float M[3] = {(xd[0] + xk[0]) / 2, (xd[1] + xk[1]) / 2, (xd[2] + xk[2]) / 2};
  float u = 0, v = 0;
  int st = 0;
  project_point_onto_surf(r.ps.surface, r.ps.net, r.ps.weights, r.ps.bin, M, p.K->u, p.K->v, xk, p.X, u, v, st);
  if (st) return false;
  if (!can_move_paver_node(r.table, p.D, p.X, u, v) || !can_move_paver_node(r.table, p.K, p.X, u, v)) return false;
  p.record = *p.K;
  p.record.normal_state = 1, p.record.u = u, p.record.v = v;
  float S[3], Su[3], Sv[3];
  get_surf_point_and_tangents(r.ps.surface, r.ps.net, r.ps.weights, r.ps.bin, u, v, S, Su, Sv, st);
  if (st) return false;
  get_unit_normal_from_tangents(Su, Sv, p.record.n, st, 0.002);
  if (st) return false;
  get_metric_from_tangents(Su, Sv, p.record.E, p.record.F, p.record.G, st);
  return st == 0;
}

bool absorb(PaveRun& r, CornerPlan& p) {
  int err = 0;
  absorb_paver_node(&r.ps, r.table, &r.elems, p.K, p.D, p.record, p.X, err);
  return err == 0;
}
}  // namespace

int close_sharp_corner_at_start(PaveRun& r, double h, const PaveFrontSegment& seg, ElemNode* a, ElemNode* b,
                                FrontLink* La, FrontLink* Lb, int& err) {
  err = 0;
  if (!seg.st || !a || !b || !La || !Lb) {
    err = 1;
    return 0;
  }
  ElemNode* P = La->prev;
  ElemNode* Q = Lb->next;
  if (La->turn < 1 || double(La->cos) < 0.5 || !P || !Q || P == Q) return 0;
  if (P->loop_tag > 0 || b->loop_tag > 0 || !link_once(r.table, b) || !link_once(r.table, P)) return 0;
  FrontLink* LP = find_link_with_next(r.table, P->slot, a);
  FrontLink* LQ = find_link_with_prev(r.table, Q->slot, b);
  ElemNode* PP = LP ? LP->prev : nullptr;
  ElemNode* QQ = LQ ? LQ->next : nullptr;
  FrontLink* LPP = PP ? find_link_with_next(r.table, PP->slot, P) : nullptr;
  ElemNode* PPP = LPP ? LPP->prev : nullptr;
  if (!PP || !QQ || !PPP) {
    err = 1;
    return 0;
  }
  const double c = La->cos;
  const float d1 = dist(node_xyz(a), node_xyz(P)), d2 = dist(node_xyz(a), node_xyz(b));
  const float w = d2 <= d1 ? closest_point_on_segment(node_xyz(b), node_xyz(a), node_xyz(P))
                           : closest_point_on_segment(node_xyz(P), node_xyz(a), node_xyz(b));
  if (!sharp_corner_shape_fits(c, d1, d2, h, w, false)) return 0;
  const float M[3] = {(node_xyz(P)[0] + node_xyz(b)[0]) / 2, (node_xyz(P)[1] + node_xyz(b)[1]) / 2,
                      (node_xyz(P)[2] + node_xyz(b)[2]) / 2};
  const double t = reach_limit(c, h, false);
  if (dist(M, node_xyz(PP)) > t || dist(M, node_xyz(Q)) > t) return 0;
  CornerPlan p;
  p.K = b, p.D = P;
  if (!plan_merge(r, p)) return 0;

  err = 1;
  if (PP == Q || P == QQ) {
    if (!remove_front_seg(r, P, a) || !remove_front_seg(r, b, Q) || !remove_front_seg(r, Q, P)) return 0;
    remove_front_link(r.table[a->slot].links, La);
    remove_front_link(r.table[b->slot].links, Lb);
    remove_front_link(r.table[P->slot].links, LP);
    remove_front_link(r.table[Q->slot].links, LQ);
    if (!absorb(r, p)) return 0;
    err = 0;
    return 1;
  }
  if (!remove_front_seg(r, P, a)) return 0;
  remove_front_link(r.table[a->slot].links, La);
  remove_front_link(r.table[P->slot].links, LP);
  // The segments at the merged pair go off the front until b has moved.
  PaveFrontSegment bq, pp;
  if (!take_front_seg(r, b, Q, bq) || !take_front_seg(r, PP, P, pp) || !absorb(r, p)) return 0;
  if (!reangle_front_link(r, b, Lb, PP, Q, Q) || !reangle_front_link(r, Q, LQ, b, QQ, b) ||
      !reangle_front_link(r, PP, LPP, PPP, b, b))
    return 0;
  if (!put_front_seg(r, bq, b, Q) || !put_front_seg(r, pp, PP, b)) return 0;
  if (!refresh_front_seg(r, Q, QQ) || !refresh_front_seg(r, PPP, PP)) return 0;
  err = 0;
  return 1;
}

int close_sharp_corner_at_end(PaveRun& r, double h, const PaveFrontSegment& seg, ElemNode* a, ElemNode* b,
                              FrontLink* La, FrontLink* Lb, int& err) {
  err = 0;
  if (!seg.st || !a || !b || !La || !Lb) {
    err = 1;
    return 0;
  }
  ElemNode* P = La->prev;
  ElemNode* Q = Lb->next;
  if (Lb->turn < 1 || double(Lb->cos) < 0.5 || !P || !Q || P == Q) return 0;
  if (Q->loop_tag > 0 || a->loop_tag > 0 || !link_once(r.table, a) || !link_once(r.table, Q)) return 0;
  FrontLink* LP = find_link_with_next(r.table, P->slot, a);
  FrontLink* LQ = find_link_with_prev(r.table, Q->slot, b);
  ElemNode* PP = LP ? LP->prev : nullptr;
  ElemNode* QQ = LQ ? LQ->next : nullptr;
  FrontLink* LQQ = QQ ? find_link_with_prev(r.table, QQ->slot, Q) : nullptr;
  ElemNode* QQQ = LQQ ? LQQ->next : nullptr;
  if (!PP || !QQ || !QQQ) {
    err = 1;
    return 0;
  }
  const double c = Lb->cos;
  const float d1 = dist(node_xyz(b), node_xyz(a)), d2 = dist(node_xyz(b), node_xyz(Q));
  const float w = d2 <= d1 ? closest_point_on_segment(node_xyz(a), node_xyz(b), node_xyz(Q))
                           : closest_point_on_segment(node_xyz(Q), node_xyz(b), node_xyz(a));
  if (!sharp_corner_shape_fits(c, d1, d2, h, w, true)) return 0;
  const float M[3] = {(node_xyz(a)[0] + node_xyz(Q)[0]) / 2, (node_xyz(a)[1] + node_xyz(Q)[1]) / 2,
                      (node_xyz(a)[2] + node_xyz(Q)[2]) / 2};
  const double t = reach_limit(c, h, true);
  if (dist(M, node_xyz(P)) > t || dist(M, node_xyz(QQ)) > t) return 0;
  CornerPlan p;
  p.K = a, p.D = Q;
  if (!plan_merge(r, p)) return 0;

  err = 1;
  if (PP == Q || P == QQ) {
    if (!remove_front_seg(r, P, a) || !remove_front_seg(r, b, Q) || !remove_front_seg(r, Q, P)) return 0;
    remove_front_link(r.table[a->slot].links, La);
    remove_front_link(r.table[b->slot].links, Lb);
    remove_front_link(r.table[P->slot].links, LP);
    remove_front_link(r.table[Q->slot].links, LQ);
    if (!absorb(r, p)) return 0;
    err = 0;
    return 1;
  }
  if (!remove_front_seg(r, b, Q)) return 0;
  remove_front_link(r.table[b->slot].links, Lb);
  remove_front_link(r.table[Q->slot].links, LQ);
  PaveFrontSegment pa, qq;
  if (!take_front_seg(r, P, a, pa) || !take_front_seg(r, Q, QQ, qq) || !absorb(r, p)) return 0;
  if (!reangle_front_link(r, a, La, P, QQ, QQ) || !reangle_front_link(r, P, LP, PP, a, a) ||
      !reangle_front_link(r, QQ, LQQ, a, QQQ, a))
    return 0;
  if (!put_front_seg(r, pa, P, a) || !put_front_seg(r, qq, a, QQ)) return 0;
  if (!refresh_front_seg(r, PP, P) || !refresh_front_seg(r, QQ, QQQ)) return 0;
  err = 0;
  return 1;
}
