#include "mesh/front3d/front_crossing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "mesh/afront_trees.h"
#include "mesh/bdy2d_tree.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_metric.h"
#include "model/kernel_utils.h"
#include "model/store.h"

using namespace front_vec;

namespace {

bool interior(const ElemNode* n) { return n->loop_tag <= 0; }

float area(double a1, double a2, double b1, double b2, double c1, double c2) {
  return twice_signed_area(a1, a2, b1, b2, c1, c2);
}

// The unit surface normal at the single-precision mean of two parameter
// points.
bool mid_normal(const FrontSurfData& sd, float u1, float v1, float u2, float v2, float* n) {
  const float um = (u1 + u2) / 2, vm = (v1 + v2) / 2;
  int err = 0;
  calc_nurbs_surface_normal(sd.s, sd.net, sd.w, sd.bin, um, vm, n, err, 0.002);
  return err == 0;
}

// The third corner of a proposed triangle: an existing node or a new point.
struct Third {
  const ElemNode* node = nullptr;  // null for a new point
  float u = 0, v = 0;
  float xyz[3] = {0, 0, 0};
};

struct Box2 {
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  void add(const float* p) {
    for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
};

// The segment s1-s2 meets the box grown by tol.
bool seg_meets_box(const Box2& b, const float* s1, const float* s2, double tol) {
  return seg_box_overlap_2d(b.lo[0], b.hi[0], b.lo[1], b.hi[1], double(s1[0]) - s2[0], double(s1[1]) - s2[1], s1[0],
                            s1[1], s2[0], s2[1], tol) == 1;
}

bool sides_cross(const float* p, const float* q, const float* s1, const float* s2, double box_tol, double tf,
                 double te, double tt) {
  Box2 b;
  b.add(p), b.add(q);
  if (!seg_meets_box(b, s1, s2, box_tol)) return false;
  return check_seg_intersection(double(q[0]) - p[0], double(q[1]) - p[1], double(s1[0]) - s2[0],
                                double(s1[1]) - s2[1], p[0], p[1], q[0], q[1], s1[0], s1[1], s2[0], s2[1], 0, tf,
                                te, tt) == 1;
}

bool inside(const float* s, const float* a, const float* b, const float* c) {
  return is_pt_in_triangle(s[0], s[1], a[0], a[1], b[0], b[1], c[0], c[1]) == 1;
}

// 1 when the triangle (A, B, K) crosses or covers a front segment.
int front_crossing(const FrontContext& c, const ElemNode* A, const ElemNode* B, const Third& K, const float* P1,
                   const float* M, const float* P2, int mismatch) {
  if (!c.heap || c.heap->count < 1) return 1;
  const bool point = K.node == nullptr;
  const bool Ai = interior(A), Bi = interior(B), Ki = point || interior(K.node);
  const bool step2 = point ? (Ai && Bi) : (Ai && Bi && Ki);
  if ((step2 || mismatch == 1) && area(A->u, A->v, B->u, B->v, K.u, K.v) <= -1e-6f) return 1;

  // Parameter corners with the pole rule.
  const PoleData& pole = c.pole;
  const int ci = (pole.side % 2 == 1) ? 0 : 1;
  const float kp[2] = {K.u, K.v};
  float a[2] = {A->u, A->v}, b[2] = {B->u, B->v}, kak[2] = {K.u, K.v}, kkb[2] = {K.u, K.v};
  if (pole.flag == 1) {
    if (A->node == pole.node) a[ci] = kp[ci];
    if (B->node == pole.node) b[ci] = kp[ci];
    if (!point && K.node->node == pole.node) {
      kak[ci] = ci == 0 ? A->u : A->v;
      kkb[ci] = ci == 0 ? B->u : B->v;
    }
  }
  Box2 tri;
  tri.add(a), tri.add(kak), tri.add(kkb), tri.add(b);
  // The triangle box is the union of the boxes of its sides at A and B.
  Box2 tbox;
  tbox.add(a), tbox.add(kak), tbox.add(kkb), tbox.add(b);

  // The triangle's own plane.
  bool frame = false;
  float X[3], Y[3], Z[3], a2[2], b2[2], k2[2];
  if (mismatch == 0) {
    sub(P2, M, X);
    float qm[3];
    sub(K.xyz, M, qm);
    if (unit(X, 5e-4)) {
      const float d = DOTPROD(qm, X);
      for (int k = 0; k < 3; ++k) Y[k] = qm[k] - d * X[k];
      if (unit(Y, 5e-4)) {
        CROSSPROD(X, Y, Z);
        frame = unit(Z, 5e-4);
      }
    }
  }
  auto plane = [&](const float* p, float* out) {
    float q[3] = {p[0], p[1], p[2]}, r[3];
    project_pt_onto_plane(M, Z, q);
    sub(q, M, r);
    out[0] = DOTPROD(r, X), out[1] = DOTPROD(r, Y);
  };
  if (frame) plane(P1, a2), plane(K.xyz, k2), plane(P2, b2);

  const double du = std::max(0.2 * std::fabs(double(tbox.hi[0]) - tbox.lo[0]), 0.001);
  const double dv = std::max(0.2 * std::fabs(double(tbox.hi[1]) - tbox.lo[1]), 0.001);
  IntNumber* list = nullptr;
  search_front_segments_in_box(c.tree2d, &list, tbox.lo[0] - du, tbox.lo[1] - dv, tbox.hi[0] + du, tbox.hi[1] + dv);
  const double tf = point ? 1e-6 : 8e-7;
  const float* pside[3][2] = {{a, kak}, {kkb, b}, {a, b}};
  const bool side_int[3] = {point ? Ai : (Ai || Ki), point ? Bi : (Ki || Bi), Ai || Bi};
  int hit = 0;
  for (IntNumber* it = list; it && !hit; it = it->next) {
    if (it->value < 1 || it->value > c.heap->count) continue;
    const FrontSeg& s = c.heap->slot[it->value];
    const ElemNode *S1 = s.first, *S2 = s.second;
    if (!S1 || !S2) continue;
    if (!point) {
      const int n1 = S1->node, n2 = S2->node, na = A->node, nb = B->node, nk = K.node->node;
      if ((n1 == na && n2 == nk) || (n1 == nk && n2 == nb) || (n1 == nk && n2 == na) || (n1 == nb && n2 == nk))
        continue;
    }
    float s1[2] = {S1->u, S1->v}, s2[2] = {S2->u, S2->v};
    if (pole.flag == 1) {
      if (S1->node == pole.node) s1[ci] = s2[ci];
      if (S2->node == pole.node) s2[ci] = s1[ci];
    }
    const bool seg_int = interior(S1) || interior(S2);
    bool in_params = !frame;
    if (!in_params) {
      float n[3];
      if (mid_normal(c.sd, s1[0], s1[1], s2[0], s2[1], n) && DOTPROD(n, Z) <= 0.3f) in_params = true;
    }
    if (!in_params && Ai && Bi && interior(S1) && interior(S2) && (point || Ki)) in_params = true;
    if (in_params) {
      if (!seg_meets_box(tri, s1, s2, 0.001)) continue;
      for (int i = 0; i < 3 && !hit; ++i)
        if (sides_cross(pside[i][0], pside[i][1], s1, s2, 0.001, tf, 1e-5, 1e-5)) hit = 1;
      if (!hit && (inside(s1, a, b, kak) || inside(s2, a, b, kak))) hit = 1;
    } else {
      float p1[2], p2[2];
      plane(NODXYZ[S1->node], p1), plane(NODXYZ[S2->node], p2);
      const float* qside[3][2] = {{a2, k2}, {k2, b2}, {a2, b2}};
      for (int i = 0; i < 3 && !hit; ++i) {
        if (side_int[i] && seg_int && sides_cross(pside[i][0], pside[i][1], s1, s2, 0.001, tf, 1e-5, 1e-5)) hit = 1;
        else if (sides_cross(qside[i][0], qside[i][1], p1, p2, 0.005, 1e-4, 0.001, 5e-4)) hit = 1;
      }
      if (!hit && (inside(p1, a2, b2, k2) || inside(p2, a2, b2, k2))) hit = 1;
    }
  }
  free_linked_list(list);
  return hit;
}

// Steps 3 and 4 of the validity tests: the normal mismatch, then the side
// test; 0 when the corner is refused, else 1 with m set.
int side_and_mismatch(const FrontContext& c, const FrontSegFrame& f, float ku, float kv, const float* q,
                      int metric, const float* kn, bool is_pole, int& m) {
  m = 0;
  if (!is_pole && metric == 1) {
    if (f.behind == 0) {
      m = DOTPROD(kn, f.N) <= 0.3f ? 1 : 0;
    } else {
      float n[3];
      if (mid_normal(c.sd, f.n1->u, f.n1->v, f.n2->u, f.n2->v, n)) m = DOTPROD(kn, n) <= 0.3f ? 1 : 0;
    }
  }
  if (f.behind == 1 || m == 1) {
    if (area(f.n1->u, f.n1->v, f.n2->u, f.n2->v, ku, kv) < 1e-6f) return 0;
  } else if (is_point_left_of_segment(f.N, f.T, f.P1, q) == 0) {
    return 0;
  }
  return 1;
}

}  // namespace

int is_point_left_of_segment(const float* n, const float* d, const float* a, const float* p) {
  float w[3], c[3];
  sub(p, a, w);
  CROSSPROD(d, w, c);
  if (!unit(c, 0.001)) return 0;
  return DOTPROD(c, n) > 0.2999f ? 1 : 0;
}

int check_adjacent_front_angle(const FrontSegFrame& f, const ElemNode* h, int mode) {
  if (!h || !f.n1 || !f.n2 || (mode != 1 && mode != 2) || h->node <= 0 || f.L < 0.001) return 0;
  const float* Q = NODXYZ[h->node];
  const float* n = nullptr;
  if (f.normal_flag == 1) n = f.N;
  else if (mode == 1 && f.n1->normal_state == 1) n = f.n1->n;
  else if (mode == 2 && f.n2->normal_state == 1) n = f.n2->n;
  if (n) {
    float w[3], c[3];
    float mt[3] = {-f.T[0], -f.T[1], -f.T[2]};
    if (mode == 1) {
      sub(Q, f.P1, w);
      if (!unit(w, 0.001)) return 0;
      CROSSPROD(f.T, w, c);
    } else {
      sub(Q, f.P2, w);
      if (!unit(w, 0.001)) return 0;
      CROSSPROD(w, mt, c);
    }
    if (!unit(c, 0.001)) return 0;
    if (DOTPROD(c, n) < 0) return 0;
    return DOTPROD(w, mode == 1 ? f.T : mt) >= 0.258819f ? 1 : 0;
  }
  const double d1 = dist(Q, f.P1), d2 = dist(Q, f.P2), L = f.L;
  if (d1 < 0.001 || d2 < 0.001) return 0;
  const double cs = mode == 1 ? (L * L + d1 * d1 - d2 * d2) / (2 * L * d1) : (L * L + d2 * d2 - d1 * d1) / (2 * L * d2);
  return cs >= 0.258819 ? 1 : 0;
}

int check_front_crossing_for_node(const FrontContext& c, const ElemNode* a, const ElemNode* b, const ElemNode* k,
                                  const float* P1, const float* M, const float* P2, int mismatch) {
  Third t;
  t.node = k, t.u = k->u, t.v = k->v;
  std::copy(NODXYZ[k->node], NODXYZ[k->node] + 3, t.xyz);
  return front_crossing(c, a, b, t, P1, M, P2, mismatch);
}

int check_front_crossing_for_point(const FrontContext& c, const ElemNode* a, const ElemNode* b,
                                   const OffsetPoint* p, const float* P1, const float* M, const float* P2,
                                   int mismatch) {
  Third t;
  t.u = p->u, t.v = p->v, t.xyz[0] = p->x, t.xyz[1] = p->y, t.xyz[2] = p->z;
  return front_crossing(c, a, b, t, P1, M, P2, mismatch);
}

int is_valid_node_candidate(const FrontContext& c, const FrontSegFrame& f, const ElemNode* k) {
  if (!c.heap || c.heap->count < 1 || !f.n1 || !f.n2 || !k || k->node < 1) return 0;
  const ElemNode *A = f.n1, *B = f.n2;
  if (c.pole.flag == 0 && f.behind == 0 &&
      ((interior(A) && interior(B)) || ((interior(A) || interior(B)) && interior(k))) &&
      area(A->u, A->v, B->u, B->v, k->u, k->v) <= -1e-5f)
    return 0;
  int m = 0;
  if (!side_and_mismatch(c, f, k->u, k->v, NODXYZ[k->node], k->normal_state, k->n, k->node == c.pole.node, m))
    return 0;
  return check_front_crossing_for_node(c, A, B, k, f.P1, f.M, f.P2, m) == 0 ? 1 : 0;
}

int is_valid_offset_candidate(const FrontContext& c, const FrontSegFrame& f, const OffsetPoint* p) {
  if (!c.heap || c.heap->count < 1 || !f.n1 || !f.n2 || !p) return 0;
  const ElemNode *A = f.n1, *B = f.n2;
  if ((interior(A) || interior(B)) && area(A->u, A->v, B->u, B->v, p->u, p->v) <= -1e-5f) return 0;
  const float q[3] = {p->x, p->y, p->z};
  int m = 0;
  if (!side_and_mismatch(c, f, p->u, p->v, q, p->state, p->normal, false, m)) return 0;
  return check_front_crossing_for_point(c, A, B, p, f.P1, f.M, f.P2, m) == 0 ? 1 : 0;
}

void get_adjacent_valid_front_nodes(const FrontSegHeap* heap, const IntNumber* near, const ElemNode* n1,
                                    const ElemNode* n2, ElemNodeLink*& list, int& err) {
  err = 0;
  list = nullptr;
  auto push = [&](ElemNode* x) {
    ElemNodeLink* cell = create_elem_node_doub_ptr(x);
    if (!cell) {
      std::printf("get_adjacent_valid_front_nodes: out of memory.\n");
      err = 1;
      return false;
    }
    push_elem_node_link(&list, cell);
    return true;
  };
  for (const IntNumber* it = near; it; it = it->next) {
    if (it->value < 1 || it->value > heap->count) continue;
    const FrontSeg& s = heap->slot[it->value];
    for (ElemNode* x : {s.first, s.second}) {
      if (!x || x == n1 || x == n2) continue;
      ElemNode* e = find_linked_node_by_number(list, x);
      if (!e) {
        if (!push(x)) return;
        continue;
      }
      if (is_same_uv_point(e->u, e->v, x->u, x->v)) continue;
      const float sx = area(n1->u, n1->v, n2->u, n2->v, x->u, x->v);
      const float se = area(n1->u, n1->v, n2->u, n2->v, e->u, e->v);
      bool replace = sx > 1e-6f && se < -1e-6f;
      if (!replace && sx * se > 0) {
        const float a[2] = {n1->u, n1->v}, b[2] = {n2->u, n2->v};
        const float px[2] = {x->u, x->v}, pe[2] = {e->u, e->v};
        replace = pt_seg_distance_2d(pe, a, b) > pt_seg_distance_2d(px, a, b);
      }
      if (replace) {
        remove_elem_node_links(&list, e);
        if (!push(x)) return;
      }
    }
  }
}

ElemNode* get_best_adjacent_front_node(const FrontContext& c, const FrontSegFrame& f, ElemNodeLink* list) {
  ElemNode* result = nullptr;
  float best = 2.0f;
  for (ElemNodeLink* it = list; it; it = it->next) {
    ElemNode* k = it->node;
    if (!k || k->node < 1 || !is_valid_node_candidate(c, f, k)) continue;
    const float t = get_subtended_angle_cos(f.P1, NODXYZ[k->node], f.P2);
    if (t < best) result = k, best = t;
  }
  return result;
}

ElemNode* get_candidate_from_adjacent_fronts(const FrontContext& c, const FrontSegFrame& f,
                                             const ElemNodeSlot* table, int rows, int& err) {
  err = 0;
  ElemNodeLink* local = nullptr;
  int count = 0;
  auto scan = [&](const ElemNode* end, int mode) {
    const int r = end->slot;
    if (r < 0 || r >= rows || !table[r].node || table[r].node->node != end->node) return false;
    if (table[r].link_count < 1) return true;
    for (ElemNodeLink* it = table[r].links; it; it = it->next) {
      ElemNode* k = it->node;
      if (!k) continue;
      if (check_adjacent_front_angle(f, k, mode) != 1 || is_valid_node_candidate(c, f, k) != 1) continue;
      ElemNodeLink* cell = create_elem_node_doub_ptr(k);
      if (!cell) {
        std::printf("get_candidate_from_adjacent_fronts: out of memory.\n");
        err = 1;
        return false;
      }
      push_elem_node_link(&local, cell);
      ++count;
    }
    return true;
  };
  ElemNode* result = nullptr;
  if (scan(f.n1, 1) && scan(f.n2, 2)) {
    if (count == 1) {
      result = local->node;
    } else if (count > 1) {
      float best = 2.0f;
      for (ElemNodeLink* it = local; it; it = it->next) {
        if (it->node->node < 1) continue;
        const float t = get_subtended_angle_cos(f.P1, NODXYZ[it->node->node], f.P2);
        if (!result || t < best) result = it->node, best = t;
      }
    }
  }
  if (err) result = nullptr;
  free_elem_node_links(&local);
  return result;
}

float get_subtended_angle_cos(const float* P1, const float* P, const float* P2) {
  float a[3], b[3];
  sub(P1, P, a), sub(P2, P, b);
  if (!unit(a, 0.001) || !unit(b, 0.001)) return 1.0f;
  return DOTPROD(a, b);
}

float get_elem_quality_for_size(const float* P1, const float* P, const float* P2, double h) {
  float e1[3], e2[3], n[3];
  sub(P2, P1, e1), sub(P2, P, e2);
  CROSSPROD(e1, e2, n);
  const float nn = DOTPROD(n, n);
  if (nn < 1e-10f) return 0;
  const float l1 = get_squared_distance(P1, P), l2 = get_squared_distance(P, P2), l3 = get_squared_distance(P2, P1);
  const float S = l1 + l2 + l3;
  if (S < 1e-9f) return 0;
  const float q = std::sqrt(nn) / S * 3.4641016f;
  if (h < 1e-6) return q;
  const double d = (std::fabs(std::sqrt(l1) - h) + std::fabs(std::sqrt(l2) - h) + std::fabs(std::sqrt(l3) - h)) / h;
  return float(q * std::exp(-d / 3));
}

int is_point_near_front_seg(const FrontSurfData& sd, const OffsetPoint* q, const ElemNode* a, const ElemNode* b,
                            double clear) {
  if (!q || !a || !b || a->node < 1 || b->node < 1) return 0;
  const float t = std::max(float(0.333 * clear), 0.05f);
  const float Q[3] = {q->x, q->y, q->z};
  const float *Pa = NODXYZ[a->node], *Pb = NODXYZ[b->node];
  auto along = [&](int ok, float E, float F, float G, float u, float v) {
    float D = 0;
    get_surf_curve_length(sd.s, sd.net, sd.w, sd.bin, q->state, ok, q->E, q->F, q->G, E, F, G, q->u, q->v, u, v, D,
                          t);
    return D > clear ? 0 : 1;
  };
  auto to_node = [&](const ElemNode* n) {
    if (dist(Q, NODXYZ[n->node]) > clear) return 0;
    return along(n->normal_state, n->E, n->F, n->G, n->u, n->v);
  };
  float d[3];
  sub(Pb, Pa, d);
  if (DOTPROD(d, d) < 1e-8f) return to_node(a);
  const float k = std::sqrt(DOTPROD(d, d));
  const float w[3] = {d[0] / k, d[1] / k, d[2] / k};
  float qa[3];
  sub(Q, Pa, qa);
  const float s = DOTPROD(qa, w);
  if (s < 0) return to_node(a);
  if (s > k) return to_node(b);
  const float perp[3] = {qa[0] - s * w[0], qa[1] - s * w[1], qa[2] - s * w[2]};
  if (std::sqrt(DOTPROD(perp, perp)) > clear) return 0;
  const float r = std::clamp(s / k, 0.0f, 1.0f);
  const float uf = a->u + r * (b->u - a->u), vf = a->v + r * (b->v - a->v);
  float E = 0, F = 0, G = 0;
  int err = 0;
  get_surf_metric(sd.s, sd.net, sd.w, sd.bin, uf, vf, E, F, G, err);
  return along(err ? -1 : 1, E, F, G, uf, vf);
}

int check_new_point_clearance(const FrontContext& c, const FrontSegFrame& f, const IntNumber* near, double clear,
                              const OffsetPoint* q) {
  if (!is_valid_offset_candidate(c, f, q)) return 0;
  for (const IntNumber* it = near; it; it = it->next) {
    if (it->value < 1 || it->value > c.heap->count) continue;
    const FrontSeg& s = c.heap->slot[it->value];
    if (is_point_near_front_seg(c.sd, q, s.first, s.second, clear)) return 0;
  }
  return 1;
}
