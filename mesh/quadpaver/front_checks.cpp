#include "mesh/quadpaver/front_checks.h"

#include <algorithm>
#include <cmath>

#include "mesh/afront_records.h"
#include "mesh/front3d/front_crossing.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/quadpaver/front_tests.h"
#include "model/store.h"

using front_vec::unit;

namespace {
const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Box2 {
  float lo[2], hi[2];
};
Box2 box_of(const double* p, const double* q, float grow) {
  Box2 b;
  for (int k = 0; k < 2; ++k) {
    b.lo[k] = float(std::min(p[k], q[k])) - grow;
    b.hi[k] = float(std::max(p[k], q[k])) + grow;
  }
  return b;
}
bool meet(const Box2& a, const Box2& b) {
  return a.lo[0] <= b.hi[0] && a.hi[0] >= b.lo[0] && a.lo[1] <= b.hi[1] && a.hi[1] >= b.lo[1];
}

// The local frame of the edge A-B with apex T: e1 along M -> B, e2 towards
// T, e3 their normal.
struct LocalFrame {
  bool ok = false;
  float e1[3], e2[3], e3[3], m[3];
  double a[2], b[2], t[2];
  void project(const float* p, double* out) const {
    float d[3] = {p[0] - m[0], p[1] - m[1], p[2] - m[2]};
    const float c = dot(d, e3);
    if (std::fabs(c) > 1e-8f)
      for (int k = 0; k < 3; ++k) d[k] -= c * e3[k];
    out[0] = dot(d, e1), out[1] = dot(d, e2);
  }
};
LocalFrame local_frame(const EdgeScratch& es, const EdgeEnd& t) {
  LocalFrame f;
  for (int k = 0; k < 3; ++k) f.m[k] = es.m[k], f.e1[k] = es.b->x[k] - es.m[k];
  float hb = 0;
  DIST3D(es.b->x, es.m, hb);
  if (!unit(f.e1, 5e-4)) return f;
  float tm[3] = {t.x[0] - es.m[0], t.x[1] - es.m[1], t.x[2] - es.m[2]};
  const float c = dot(tm, f.e1);
  for (int k = 0; k < 3; ++k) f.e2[k] = tm[k] - c * f.e1[k];
  if (!unit(f.e2, 5e-4)) return f;
  CROSSPROD(f.e1, f.e2, f.e3);
  if (!unit(f.e3, 5e-4)) return f;
  f.ok = true;
  f.a[0] = -hb, f.a[1] = 0, f.b[0] = hb, f.b[1] = 0;
  const float perp[3] = {tm[0] - c * f.e1[0], tm[1] - c * f.e1[1], tm[2] - c * f.e1[2]};
  f.t[0] = c, f.t[1] = std::sqrt(dot(perp, perp));
  return f;
}
}  // namespace

float signed_area_2d(const EdgeEnd& a, const EdgeEnd& b, double u, double v) {
  return twice_signed_area(a.u, a.v, b.u, b.v, u, v);
}

EdgeEnd edge_end_of(const ElemNode* n) {
  EdgeEnd e;
  e.node = n->node, e.loop_tag = n->loop_tag, e.u = n->u, e.v = n->v;
  for (int k = 0; k < 3; ++k) e.x[k] = xyz(n)[k];
  return e;
}

EdgeEnd edge_end_of(const PavingPoint* p) {
  EdgeEnd e;
  e.u = p->u, e.v = p->v, e.x[0] = p->x, e.x[1] = p->y, e.x[2] = p->z;
  return e;
}

int check_triangle_against_front(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const EdgeEnd& t,
                                 const EdgeTestSwitches& sw, int plane_only, int reuse) {
  if (reuse == 1 && !list) return 0;
  if (f.heap.count < 1) return 1;
  const EdgeEnd &A = *es.a, &B = *es.b;
  if ((A.loop_tag == 0 && B.loop_tag == 0 && t.loop_tag == 0) || plane_only == 1)
    if (signed_area_2d(A, B, t.u, t.v) <= -1e-5f) return 1;

  // Parameters of the three edges (A-T, T-B, A-B) with the pole's free
  // coordinate unified.
  double a[2] = {A.u, A.v}, b[2] = {B.u, B.v}, ta[2] = {t.u, t.v}, tb[2] = {t.u, t.v};
  const PaveSurface& ps = f.ps;
  const int fc = ps.pole_side % 2 == 1 ? 0 : 1;
  const bool pole = ps.pole == 1;
  if (pole) {
    if (A.node == ps.pole_node) a[fc] = ta[fc];
    if (B.node == ps.pole_node) b[fc] = ta[fc];
    if (t.node == ps.pole_node) ta[fc] = a[fc], tb[fc] = b[fc];
  }
  const double* P[3] = {a, tb, a};
  const double* Q[3] = {ta, b, b};
  const short on[3] = {sw.at, sw.bt, sw.ab};
  Box2 ebox[3];
  for (int k = 0; k < 3; ++k) ebox[k] = box_of(P[k], Q[k], 1e-4f);

  if (reuse != 1) {
    Box2 q = ebox[0];
    for (int k = 0; k < 2; ++k) {
      q.lo[k] = std::min(q.lo[k], ebox[1].lo[k]), q.hi[k] = std::max(q.hi[k], ebox[1].hi[k]);
      const float g = std::max(0.2f * (q.hi[k] - q.lo[k]), 1e-4f);
      q.lo[k] -= g, q.hi[k] += g;
    }
    if (A.loop_tag > 0 && B.loop_tag > 0) {
      if (std::fabs(A.u - t.u) < 1e-5f && std::fabs(B.u - t.u) < 1e-5f)
        q.lo[0] = CURSURF.u0 - 1e-4f, q.hi[0] = CURSURF.u1 + 1e-4f;
      if (std::fabs(A.v - t.v) < 1e-5f && std::fabs(B.v - t.v) < 1e-5f)
        q.lo[1] = CURSURF.v0 - 1e-4f, q.hi[1] = CURSURF.v1 + 1e-4f;
    }
    free_linked_list(list);
    search_front_segments_in_box(f.fst, &list, q.lo[0], q.lo[1], q.hi[0], q.hi[1]);
    if (!list) return 0;
  }

  LocalFrame lf;
  if (plane_only != 1) lf = local_frame(es, t);
  const double* lP[3] = {lf.a, lf.t, lf.a};
  const double* lQ[3] = {lf.t, lf.b, lf.b};
  Box2 lbox[3];
  if (lf.ok)
    for (int k = 0; k < 3; ++k) lbox[k] = box_of(lP[k], lQ[k], 5e-4f);
  const bool edge_bdy[3] = {A.loop_tag > 0 && t.loop_tag > 0, t.loop_tag > 0 && B.loop_tag > 0,
                            A.loop_tag > 0 && B.loop_tag > 0};

  int hit = 0;
  for (const IntNumber* i = list; i && !hit; i = i->next) {
    if (i->value < 1 || i->value > f.heap.count) continue;
    const PaveFrontSegment& s = f.heap.slot[i->value];
    const ElemNode *n1 = s.st, *n2 = s.en;
    if (!n1 || !n2) continue;
    auto is = [&](int x, int y) { return (n1->node == x && n2->node == y) || (n1->node == y && n2->node == x); };
    if (is(A.node, t.node) || is(B.node, t.node)) continue;
    const bool local = lf.ok && !(n1->normal_state == 1 && dot(n1->n, lf.e3) <= 0.3f) &&
                       !(n2->normal_state == 1 && dot(n2->n, lf.e3) <= 0.3f);
    double r[2] = {n1->u, n1->v}, sp[2] = {n2->u, n2->v};
    if (pole) {
      if (n1->node == ps.pole_node) r[fc] = sp[fc];
      else if (n2->node == ps.pole_node) sp[fc] = r[fc];
    }
    double lr[2] = {0, 0}, ls[2] = {0, 0};
    if (local) {
      auto loc = [&](const ElemNode* n, double* out) {
        if (n->node == A.node) out[0] = lf.a[0], out[1] = lf.a[1];
        else if (n->node == B.node) out[0] = lf.b[0], out[1] = lf.b[1];
        else lf.project(xyz(n), out);
      };
      loc(n1, lr), loc(n2, ls);
    }
    const Box2 sbox = box_of(r, sp, 0), slbox = box_of(lr, ls, 0);
    const bool seg_bdy = n1->loop_tag > 0 && n2->loop_tag > 0;
    for (int k = 0; k < 3 && !hit; ++k) {
      if (!on[k]) continue;
      if (local && meet(slbox, lbox[k])) {
        const double d1[2] = {lQ[k][0] - lP[k][0], lQ[k][1] - lP[k][1]}, d2[2] = {lr[0] - ls[0], lr[1] - ls[1]};
        if (segments_intersect_2d(d1, d2, lP[k], lQ[k], lr, ls, 1e-5, 1e-4, 5e-5)) hit = 1;
      }
      if (hit || (local && (edge_bdy[k] || seg_bdy))) continue;
      if (meet(sbox, ebox[k])) {
        const double d1[2] = {Q[k][0] - P[k][0], Q[k][1] - P[k][1]}, d2[2] = {r[0] - sp[0], r[1] - sp[1]};
        if (segments_intersect_2d(d1, d2, P[k], Q[k], r, sp, 8e-7, 1e-6, 1e-6)) hit = 1;
      }
    }
    for (int e = 0; e < 2 && !hit; ++e) {
      const ElemNode* n = e == 0 ? n1 : n2;
      if (n->node == t.node || n->node == A.node || n->node == B.node) continue;
      if (local) hit = point_strictly_in_triangle_2d(e == 0 ? lr : ls, lf.a, lf.b, lf.t);
      else hit = point_strictly_in_triangle_2d(e == 0 ? r : sp, a, b, ta);
    }
  }
  if (reuse != 1) free_linked_list(list);
  return hit;
}

namespace {
int valid_apex(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const EdgeEnd& t, int state,
               const float* tn, bool may_incline, bool area_test, const float* normal, const float* dir, int a3d,
               const EdgeTestSwitches& sw, int reuse) {
  if (f.heap.count <= 0) return 0;
  const EdgeEnd &A = *es.a, &B = *es.b;
  if (area_test && signed_area_2d(A, B, t.u, t.v) <= -1e-5f) return 0;
  const bool inclined = may_incline && state == 1 && a3d == 1 && dot(tn, normal) <= 0.3f;
  if (a3d != 1 || inclined) {
    if (signed_area_2d(A, B, t.u, t.v) < 1e-6f) return 0;
  } else if (!is_point_left_of_segment(normal, dir, A.x, t.x)) {
    return 0;
  }
  return check_triangle_against_front(f, list, es, t, sw, inclined ? 1 : 0, reuse) ? 0 : 1;
}
}  // namespace

int is_valid_apex_node(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const ElemNode* n,
                       const float* normal, const float* dir, int a3d, const EdgeTestSwitches& sw, int reuse) {
  if (!n) return 0;
  const EdgeEnd &A = *es.a, &B = *es.b;
  const bool area = f.ps.pole == 0 && a3d == 1 &&
                    ((A.loop_tag == 0 && B.loop_tag == 0) || ((A.loop_tag == 0 || B.loop_tag == 0) && n->loop_tag == 0));
  return valid_apex(f, list, es, edge_end_of(n), n->normal_state, n->n, n->node != f.ps.pole_node, area, normal, dir,
                    a3d, sw, reuse);
}

int is_valid_apex_point(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const PavingPoint* p,
                        const float* normal, const float* dir, int a3d, const EdgeTestSwitches& sw, int reuse) {
  if (!p) return 0;
  EdgeEnd t = edge_end_of(p);
  t.node = -10;
  const bool area = es.a->loop_tag == 0 || es.b->loop_tag == 0;
  return valid_apex(f, list, es, t, p->valid, p->n, true, area, normal, dir, a3d, sw, reuse);
}

int is_point_near_segment(const PaveSurface& ps, const PavingPoint& p, const ElemNode* n1, const ElemNode* n2,
                          double d) {
  const double step = std::max(0.05, 0.333 * d);
  const float P[3] = {p.x, p.y, p.z};
  const float *a = xyz(n1), *b = xyz(n2);
  float s[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, q[3] = {P[0] - a[0], P[1] - a[1], P[2] - a[2]};
  const float l2 = dot(s, s);
  const float l = std::sqrt(l2), t = l2 < 1e-8f ? -1 : dot(q, s) / l;
  float length = 0;
  if (l2 < 1e-8f || t < 0 || t > l) {
    const ElemNode* n = l2 < 1e-8f || t < 0 ? n1 : n2;
    float dd = 0;
    DIST3D(P, xyz(n), dd);
    if (dd > d) return 0;
    get_surf_curve_length(ps.surface, ps.net, ps.weights, ps.bin, p.valid, n->normal_state, p.E, p.F, p.G, n->E,
                          n->F, n->G, p.u, p.v, n->u, n->v, length, step);
  } else {
    const float perp = std::sqrt(std::max(0.0f, dot(q, q) - t * t));
    if (perp > d) return 0;
    const float f = std::clamp(t / l, 0.0f, 1.0f);
    const double u = n1->u + (n2->u - n1->u) * f, v = n1->v + (n2->v - n1->v) * f;
    float E = 1, F = 0, G = 1;
    int err = 0;
    get_surf_metric(ps.surface, ps.net, ps.weights, ps.bin, u, v, E, F, G, err);
    get_surf_curve_length(ps.surface, ps.net, ps.weights, ps.bin, p.valid, err ? -1 : 1, p.E, p.F, p.G, E, F, G,
                          p.u, p.v, u, v, length, step);
  }
  return length <= d ? 1 : 0;
}

int is_point_near_segments(const PaveSurface& ps, const SegmentHeap& heap, const IntNumber* list,
                           const PavingPoint& p, double d) {
  for (const IntNumber* i = list; i; i = i->next) {
    if (i->value < 1 || i->value > heap.count) continue;
    const PaveFrontSegment& s = heap.slot[i->value];
    if (s.st && s.en && is_point_near_segment(ps, p, s.st, s.en, d)) return 1;
  }
  return 0;
}

bool search_front_3d_around(const FrontView& f, const float* c, double w, IntNumber*& list) {
  list = nullptr;
  double q[6];  // the tree clips it to the surface's box
  for (int k = 0; k < 3; ++k) {
    q[k] = double(c[k]) - w;
    q[k + 3] = double(c[k]) + w;
  }
  bool ok = true;
  search_front_3d_box(f.f3d, q, [&](int p) {
    if (!ok || p > f.heap.count) return;
    IntNumber* r = creat_int_number(p);
    if (!r) ok = false;
    else insert_int_number(list, r);
  });
  if (!ok) free_linked_list(list);
  return ok;
}
