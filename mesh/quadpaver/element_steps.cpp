#include "mesh/quadpaver/element_steps.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "geometry/bdy_records.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/front_records.h"
#include "mesh/paver_services.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/quadpaver/paver_entry.h"
#include "model/store.h"

namespace {
constexpr float DIR_TOL = 5e-4f;
using Toward = std::initializer_list<const ElemNode*>;

const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }

// The node's own normal, else the first found toward one of the nodes.
bool node_normal(const PaveSurface& ps, const ElemNode* x, Toward toward, float* N) {
  if (x->normal_state == 1) {
    for (int k = 0; k < 3; ++k) N[k] = x->n[k];
    return true;
  }
  for (const ElemNode* t : toward) {
    if (!t) continue;
    int st = 1;
    calc_normal_toward(ps, x->u, x->v, t->u, t->v, N, st);
    if (st == 0) return true;
  }
  return false;
}

// Unit direction from a to b in the tangent plane of normal N.
bool tangent_dir(const float* N, const float* a, const float* b, float* d) {
  for (int k = 0; k < 3; ++k) d[k] = b[k] - a[k];
  project_to_tangent_plane(N, d);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(d, len, flag, DIR_TOL);
  return flag == 1;
}

// Cosine, turn, class and type of x's link from its prev and next.
bool set_link_geometry(const PaveSurface& ps, ElemNode* x, FrontLink* l, Toward toward) {
  float N[3], p[3], t[3];
  if (!node_normal(ps, x, toward, N)) return false;
  if (!tangent_dir(N, xyz(x), xyz(l->prev), p) || !tangent_dir(N, xyz(x), xyz(l->next), t)) return false;
  calc_link_cos_turn(N, p, t, DIR_TOL, l->cos, l->turn);
  calc_link_class(l->cos, l->turn, l->cls);
  calc_link_type(l->cos, l->turn, l->type);
  return true;
}

bool add_link(const PaveRun& r, ElemNode* x, ElemNode* prev, ElemNode* next, Toward toward) {
  FrontLink* l = create_front_link(prev, next, 0, 0, 0, 0);
  if (!l) return false;
  if (!set_link_geometry(r.ps, x, l, toward)) {
    delete l;
    return false;
  }
  push_front_link(r.table[x->slot].links, l);
  return true;
}

// A model node and a paving node at the point.
ElemNode* new_top_node(PaveRun& r, const PavingPoint& p) {
  int node = 0, st = 0;
  ADDNODE(p.x, p.y, p.z, node, st);
  if (st) return nullptr;
  ElemNode* n = create_new_elem_node(p.u, p.v, node, 0, r.count);
  if (!n) return nullptr;
  add_node_to_table(r.table, r.count, n, st);
  if (st) {
    delete n;
    return nullptr;
  }
  if (p.valid) {
    for (int k = 0; k < 3; ++k) n->n[k] = p.n[k];
    n->E = p.E, n->F = p.F, n->G = p.G, n->normal_state = 1;
  }
  return n;
}

bool insert_segment(PaveRun& r, ElemNode* a, ElemNode* b, ElemRec* e, int level) {
  const FrontLink* la = find_link_with_next(r.table, a->slot, b);
  const FrontLink* lb = find_link_with_prev(r.table, b->slot, a);
  if (!la || !lb) return false;
  PaveFrontSegment s;
  s.st = a, s.en = b, s.elem = e, s.level = level;
  for (int k = 0; k < 3; ++k) s.d[k] = xyz(b)[k] - xyz(a)[k];
  int flag = 0;
  normalize_3d_vector(s.d, s.length, flag, DIR_TOL);
  if (flag != 1) return false;
  calc_segment_kind(la->type, lb->type, s.kind);
  int st = 0;
  insert_front_segment(r.heap, r.hash, r.fst, r.f3d, s, st);
  return st == 0;
}

bool delete_segment(PaveRun& r, const ElemNode* a, const ElemNode* b) {
  int st = 0;
  const SegmentHashEntry* e = find_segment_in_hash(r.hash, a, b, st);
  if (!e) return false;
  delete_front_segment(r.heap, r.hash, r.fst, r.f3d, e->position, st);
  return st == 0;
}

// Brings the kind of segment a -> b up to date from a's link with next b
// and b's link with prev a (looked up when not given); a segment whose
// kind changed goes out of the heap and in again.
bool rerank_segment(PaveRun& r, const ElemNode* a, const ElemNode* b, const FrontLink* la, const FrontLink* lb) {
  if (!a || !b) return false;
  if (!la) la = find_link_with_next(r.table, a->slot, b);
  if (!lb) lb = find_link_with_prev(r.table, b->slot, a);
  if (!la || !lb) return false;
  int st = 0;
  const SegmentHashEntry* e = find_segment_in_hash(r.hash, a, b, st);
  if (!e) return false;
  int kind = 0;
  calc_segment_kind(la->type, lb->type, kind);
  const int pos = e->position;
  if (r.heap.slot[pos].kind == kind) return true;
  PaveFrontSegment copy = r.heap.slot[pos];
  copy.kind = kind;
  delete_front_segment(r.heap, r.hash, r.fst, r.f3d, pos, st);
  if (st) return false;
  insert_front_segment(r.heap, r.hash, r.fst, r.f3d, copy, st);
  return st == 0;
}

bool add_refs(const PaveRun& r, ElemRec* e) {
  for (int k = 0; k < e->count; ++k) {
    ElemRef* ref = create_elem_ref(e);
    if (!ref) return false;
    push_elem_ref(r.table[e->nodes[k]->slot].elements, ref);
  }
  return true;
}

// A proposed top node: a new point or an existing front node.
struct Top {
  const PavingPoint* point = nullptr;
  ElemNode* node = nullptr;
};

// The element over base with m top nodes (1: triangle st, en, A; 2: quad
// st, en, B, A), and the front moved across it.
void element_step(PaveRun& r, const PaveFrontSegment& base, const Top* tops, int m, int& status) {
  status = 1;
  ElemNode* st = base.st;
  ElemNode* en = base.en;
  if (!st || !en) return;
  FrontLink* ls = find_link_with_next(r.table, st->slot, en);
  FrontLink* le = find_link_with_prev(r.table, en->slot, st);
  if (!ls || !le) return;
  for (int i = 0; i < m; ++i)
    if (!tops[i].point && !tops[i].node) return;
  ElemNode* T[2] = {nullptr, nullptr};
  bool fresh[2] = {false, false};
  for (int i = 0; i < m; ++i) {
    fresh[i] = tops[i].point != nullptr;
    T[i] = fresh[i] ? new_top_node(r, *tops[i].point) : tops[i].node;
    if (!T[i]) return;
  }
  ElemNode* A = T[0];
  ElemNode* B = T[m - 1];
  ElemRec* e = m == 2 ? creat_paver_elem(4, st, en, B, A) : creat_paver_elem(3, st, en, A, nullptr);
  if (!e) return;
  append_paver_elem(&r.elems, e);
  const int level = base.level + 1;
  const bool left_adj = !fresh[0] && A == ls->prev;
  const bool right_adj = !fresh[m - 1] && B == le->next;

  // A front of three nodes closed by a triangle, or of four by a quad.
  FrontLink* lab = left_adj ? find_link_with_next(r.table, A->slot, st) : nullptr;
  if (left_adj && right_adj && (m == 1 || (lab && lab->prev == B))) {
    FrontLink* lbb = find_link_with_prev(r.table, B->slot, en);
    if (!lab || !lbb) return;
    if (!delete_segment(r, A, st) || !delete_segment(r, en, B)) return;
    if (m == 2 && !delete_segment(r, B, A)) return;
    remove_front_link(r.table[st->slot].links, ls);
    remove_front_link(r.table[en->slot].links, le);
    remove_front_link(r.table[A->slot].links, lab);
    if (m == 2) remove_front_link(r.table[B->slot].links, lbb);
    status = add_refs(r, e) ? 0 : 1;
    return;
  }

  // Two existing top nodes already joined by the front segment B -> A:
  // the quad's top edge closes that stretch, leaving the two nodes with a
  // link that only turns back (B -> A -> B and A -> B -> A). Those links
  // and the segment B -> A go, and A -> B is not made.
  const bool top_edge_on_front = m == 2 && !fresh[0] && !fresh[1] &&
                                 find_link_with_next(r.table, B->slot, A) &&
                                 find_link_with_prev(r.table, A->slot, B);
  ElemNode* after_a = m == 2 ? B : en;   // A's next on the new front
  ElemNode* before_b = m == 2 ? A : st;  // B's prev on the new front
  const ElemNode* left_a = nullptr;
  const ElemNode* left_b = nullptr;
  const FrontLink* left_link = nullptr;
  if (left_adj) {
    if (!lab || !delete_segment(r, A, st)) return;
    lab->next = after_a;
    if (!set_link_geometry(r.ps, A, lab, {after_a})) return;
    remove_front_link(r.table[st->slot].links, ls);
    left_a = lab->prev, left_b = A, left_link = lab;
  } else {
    ls->next = A;
    if (!set_link_geometry(r.ps, st, ls, {A})) return;
    left_a = ls->prev, left_b = st, left_link = ls;
  }
  const ElemNode* right_a = nullptr;
  const ElemNode* right_b = nullptr;
  const FrontLink* right_link = nullptr;
  if (right_adj) {
    FrontLink* lbb = find_link_with_prev(r.table, B->slot, en);
    if (!lbb || !delete_segment(r, en, B)) return;
    lbb->prev = before_b;
    if (!set_link_geometry(r.ps, B, lbb, {before_b})) return;
    remove_front_link(r.table[en->slot].links, le);
    right_a = B, right_b = lbb->next, right_link = lbb;
  } else {
    le->prev = B;
    if (!set_link_geometry(r.ps, en, le, {B})) return;
    right_a = en, right_b = le->next, right_link = le;
  }

  // Links of the top nodes that are not an adjacent front node: a new one
  // gets one link; an existing one has the link whose wedge holds the
  // base split in two, so that the front is cut or two loops join.
  ElemNode* path[4] = {st, A, B, en};
  if (m == 1) path[2] = en;
  for (int i = 0; i < m; ++i) {
    if ((i == 0 && left_adj) || (i == m - 1 && right_adj)) continue;
    ElemNode* t = T[i];
    ElemNode* prev = path[i];
    ElemNode* next = path[i + 2];
    const ElemNode* other = m == 2 ? T[1 - i] : nullptr;
    const ElemNode* own_end = i == 0 ? st : en;
    if (fresh[i]) {
      const bool ok = m == 2 ? add_link(r, t, prev, next, {other, own_end}) : add_link(r, t, prev, next, {st, en});
      if (!ok) return;
      continue;
    }
    FrontLink* c = choose_link_containing(r.ps, r.table[t->slot].links, t, xyz(t), xyz(st), xyz(en));
    if (!c) return;
    ElemNode* P = c->prev;
    ElemNode* N = c->next;
    remove_front_link(r.table[t->slot].links, c);
    const bool ok = m == 2 ? add_link(r, t, prev, N, {other, own_end}) && add_link(r, t, P, next, {other, own_end})
                           : add_link(r, t, prev, N, {st, en}) && add_link(r, t, P, next, {en, st});
    if (!ok) return;
  }

  auto on_top_edge = [&](const ElemNode* a, const ElemNode* b) { return top_edge_on_front && a == B && b == A; };

  // Segments: the neighbour before, the new ones along the path, the
  // neighbour after.
  if (!on_top_edge(left_a, left_b) && !rerank_segment(r, left_a, left_b, nullptr, left_link)) return;
  const int n = m + 2;
  for (int j = 0; j + 1 < n; ++j) {
    if ((j == 0 && left_adj) || (j == n - 2 && right_adj)) continue;
    if (top_edge_on_front && j == 1) continue;
    if (!insert_segment(r, path[j], path[j + 1], e, level)) return;
  }
  if (!on_top_edge(right_a, right_b) && !rerank_segment(r, right_a, right_b, right_link, nullptr)) return;
  if (top_edge_on_front) {
    if (!delete_segment(r, B, A)) return;
    if (!remove_front_link_by_nodes(r.table[A->slot].links, B, B)) return;
    if (!remove_front_link_by_nodes(r.table[B->slot].links, A, A)) return;
  }
  status = add_refs(r, e) ? 0 : 1;
}
}  // namespace

FrontLink* choose_link_containing(const PaveSurface& ps, FrontLink* links, const ElemNode* t, const float* pt,
                                  const float* q1, const float* q2) {
  if (!links || !t) return nullptr;
  if (!links->link) return links;
  for (FrontLink* l = links; l; l = l->link) {
    if (!l->prev || !l->next) continue;
    float N[3];
    if (t->normal_state == 1) {
      for (int k = 0; k < 3; ++k) N[k] = t->n[k];
    } else {
      float a[3], b[3];
      int sa = 1, sb = 1;
      calc_normal_toward(ps, t->u, t->v, l->prev->u, l->prev->v, a, sa);
      calc_normal_toward(ps, t->u, t->v, l->next->u, l->next->v, b, sb);
      if (sa == 0 && sb == 0) {
        for (int k = 0; k < 3; ++k) N[k] = a[k] + b[k];
        float len = 0;
        int flag = 0;
        normalize_3d_vector(N, len, flag, DIR_TOL);
        if (flag != 1)
          for (int k = 0; k < 3; ++k) N[k] = b[k];
      } else if (sb == 0 || sa == 0) {
        for (int k = 0; k < 3; ++k) N[k] = sb == 0 ? b[k] : a[k];
      } else {
        continue;
      }
    }
    float x[3], y[3];
    if (!tangent_dir(N, pt, xyz(l->next), x)) continue;
    y[0] = N[1] * x[2] - N[2] * x[1], y[1] = N[2] * x[0] - N[0] * x[2], y[2] = N[0] * x[1] - N[1] * x[0];
    float len = 0;
    int flag = 0;
    normalize_3d_vector(y, len, flag, DIR_TOL);
    if (flag != 1) continue;
    float cx, cy, ax, ay, bx, by;
    calc_local_plane_coords(pt, x, y, N, xyz(l->prev), cx, cy);
    normalize_2d_vector(cx, cy);
    calc_local_plane_coords(pt, x, y, N, q1, ax, ay);
    normalize_2d_vector(ax, ay);
    calc_local_plane_coords(pt, x, y, N, q2, bx, by);
    normalize_2d_vector(bx, by);
    if (angle_not_beyond(cx, cy, ax, ay) && angle_not_beyond(cx, cy, bx, by)) return l;
  }
  return nullptr;
}

void add_tri_elem_new_top(PaveRun& r, const PaveFrontSegment& base, const PavingPoint* a, int& status) {
  const Top t[1] = {{a, nullptr}};
  status = 1;
  if (a) element_step(r, base, t, 1, status);
}
void add_tri_elem_old_top(PaveRun& r, const PaveFrontSegment& base, ElemNode* a, int& status) {
  const Top t[1] = {{nullptr, a}};
  status = 1;
  if (a) element_step(r, base, t, 1, status);
}
void add_quad_elem_new_new(PaveRun& r, const PaveFrontSegment& base, const PavingPoint* a, const PavingPoint* b,
                           int& status) {
  const Top t[2] = {{a, nullptr}, {b, nullptr}};
  status = 1;
  if (a && b) element_step(r, base, t, 2, status);
}
void add_quad_elem_old_new(PaveRun& r, const PaveFrontSegment& base, ElemNode* a, const PavingPoint* b,
                           int& status) {
  const Top t[2] = {{nullptr, a}, {b, nullptr}};
  status = 1;
  if (a && b) element_step(r, base, t, 2, status);
}
void add_quad_elem_new_old(PaveRun& r, const PaveFrontSegment& base, const PavingPoint* a, ElemNode* b,
                           int& status) {
  const Top t[2] = {{a, nullptr}, {nullptr, b}};
  status = 1;
  if (a && b) element_step(r, base, t, 2, status);
}
