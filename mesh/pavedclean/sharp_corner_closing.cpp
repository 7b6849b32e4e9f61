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

namespace {
// The closing at either end, written for the start: the corner C with its
// link LC, the dropped neighbour D (P at the start) beside it on one side
// and the kept one K (b) on the other; DD, DDD and KK, KKK the next nodes
// outward. At the end every role mirrors (C = b, D = Q, K = a) and the
// front runs the other way, so each segment and link pair is reversed.
int close_sharp_corner(PaveRun& r, double h, ElemNode* a, ElemNode* b, FrontLink* La, FrontLink* Lb, bool at_end,
                       int& err) {
  ElemNode* P = La->prev;
  ElemNode* Q = Lb->next;
  FrontLink* LC = at_end ? Lb : La;
  if (LC->turn < 1 || double(LC->cos) < 0.5 || !P || !Q || P == Q) return 0;
  ElemNode* C = at_end ? b : a;
  ElemNode* D = at_end ? Q : P;
  ElemNode* K = at_end ? a : b;
  FrontLink* LK = at_end ? La : Lb;
  if (D->loop_tag > 0 || K->loop_tag > 0 || !link_once(r.table, K) || !link_once(r.table, D)) return 0;
  // The link of n toward x along the front as seen from the start, and the
  // neighbour of a link away from the corner.
  auto toward = [&](ElemNode* n, ElemNode* x) {
    return at_end ? find_link_with_prev(r.table, n->slot, x) : find_link_with_next(r.table, n->slot, x);
  };
  auto from = [&](ElemNode* n, ElemNode* x) {
    return at_end ? find_link_with_next(r.table, n->slot, x) : find_link_with_prev(r.table, n->slot, x);
  };
  auto outer = [&](const FrontLink* l, bool d_side) -> ElemNode* {
    if (!l) return nullptr;
    return d_side != at_end ? l->prev : l->next;
  };
  FrontLink* LD = toward(D, C);
  FrontLink* LKK = from(at_end ? P : Q, K);
  ElemNode* DD = outer(LD, true);
  ElemNode* KK = at_end ? P : Q;
  ElemNode* KKK = outer(LKK, false);
  FrontLink* LDD = DD ? toward(DD, D) : nullptr;
  ElemNode* DDD = outer(LDD, true);
  if (!DD || !KKK || !DDD) {
    err = 1;
    return 0;
  }
  const double c = LC->cos;
  const float dcd = dist(node_xyz(C), node_xyz(D)), dck = dist(node_xyz(C), node_xyz(K));
  const bool k_side_short = at_end ? dcd <= dck : dck <= dcd;
  const float w = k_side_short ? closest_point_on_segment(node_xyz(K), node_xyz(C), node_xyz(D))
                               : closest_point_on_segment(node_xyz(D), node_xyz(C), node_xyz(K));
  if (!sharp_corner_shape_fits(c, at_end ? dck : dcd, at_end ? dcd : dck, h, w, at_end)) return 0;
  const float M[3] = {(node_xyz(D)[0] + node_xyz(K)[0]) / 2, (node_xyz(D)[1] + node_xyz(K)[1]) / 2,
                      (node_xyz(D)[2] + node_xyz(K)[2]) / 2};
  const double t = reach_limit(c, h, at_end);
  if (dist(M, node_xyz(DD)) > t || dist(M, node_xyz(KK)) > t) return 0;
  CornerPlan plan;
  plan.K = K, plan.D = D;
  if (!plan_merge(r, plan)) return 0;

  // From here on the front changes: a failure fails the run.
  err = 1;
  FrontLink* LP = at_end ? LKK : LD;
  FrontLink* LQ = at_end ? LD : LKK;
  if (DD == KK || D == KKK) {
    // The front was the loop P, a, b, Q: it goes entirely.
    if (!remove_front_seg(r, P, a) || !remove_front_seg(r, b, Q) || !remove_front_seg(r, Q, P)) return 0;
    remove_front_link(r.table[a->slot].links, La);
    remove_front_link(r.table[b->slot].links, Lb);
    remove_front_link(r.table[P->slot].links, LP);
    remove_front_link(r.table[Q->slot].links, LQ);
    if (!absorb(r, plan)) return 0;
    err = 0;
    return 1;
  }
  // Segment x -> y as seen from the start.
  auto oriented = [&](auto fn, ElemNode* x, ElemNode* y) { return at_end ? fn(y, x) : fn(x, y); };
  auto remove = [&](ElemNode* x, ElemNode* y) { return remove_front_seg(r, x, y); };
  if (!oriented(remove, D, C)) return 0;
  remove_front_link(r.table[C->slot].links, LC);
  remove_front_link(r.table[D->slot].links, LD);
  // The segments at the merged pair go off the front until K has moved.
  PaveFrontSegment kk, dd;
  auto take_kk = [&](ElemNode* x, ElemNode* y) { return take_front_seg(r, x, y, kk); };
  auto take_dd = [&](ElemNode* x, ElemNode* y) { return take_front_seg(r, x, y, dd); };
  if (!oriented(take_kk, K, KK) || !oriented(take_dd, DD, D) || !absorb(r, plan)) return 0;
  auto angle = [&](ElemNode* n, FrontLink* l, ElemNode* partner) {
    return [&r, n, l, partner](ElemNode* x, ElemNode* y) { return reangle_front_link(r, n, l, x, y, partner); };
  };
  if (!oriented(angle(K, LK, KK), DD, KK) || !oriented(angle(KK, LKK, K), K, KKK) ||
      !oriented(angle(DD, LDD, K), DDD, K))
    return 0;
  auto put_kk = [&](ElemNode* x, ElemNode* y) { return put_front_seg(r, kk, x, y); };
  auto put_dd = [&](ElemNode* x, ElemNode* y) { return put_front_seg(r, dd, x, y); };
  auto refresh = [&](ElemNode* x, ElemNode* y) { return refresh_front_seg(r, x, y); };
  if (!oriented(put_kk, K, KK) || !oriented(put_dd, DD, K)) return 0;
  if (!oriented(refresh, KK, KKK) || !oriented(refresh, DDD, DD)) return 0;
  err = 0;
  return 1;
}
}  // namespace

int close_sharp_corner_at_start(PaveRun& r, double h, const PaveFrontSegment& seg, ElemNode* a, ElemNode* b,
                                FrontLink* La, FrontLink* Lb, int& err) {
  err = 0;
  if (!seg.st || !a || !b || !La || !Lb) {
    err = 1;
    return 0;
  }
  return close_sharp_corner(r, h, a, b, La, Lb, false, err);
}

int close_sharp_corner_at_end(PaveRun& r, double h, const PaveFrontSegment& seg, ElemNode* a, ElemNode* b,
                              FrontLink* La, FrontLink* Lb, int& err) {
  err = 0;
  if (!seg.st || !a || !b || !La || !Lb) {
    err = 1;
    return 0;
  }
  return close_sharp_corner(r, h, a, b, La, Lb, true, err);
}
