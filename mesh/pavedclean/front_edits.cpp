#include "mesh/pavedclean/front_edits.h"

#include <initializer_list>

#include "geometry/bdy_records.h"
#include "mesh/pavedclean/paved_mesh_edit.h"
#include "mesh/quadpaver/front_links.h"

namespace {
constexpr float EDIT_TOL = 5e-4f;

bool front_node_normal(const PaveSurface& ps, const ElemNode* N, const ElemNode* M, const ElemNode* M2, float* n) {
  if (N->normal_state == 1) {
    for (int k = 0; k < 3; ++k) n[k] = N->n[k];
    return true;
  }
  for (const ElemNode* t : {M, M2}) {
    if (!t) continue;
    int st = 1;
    calc_normal_toward(ps, N->u, N->v, t->u, t->v, n, st);
    if (st == 0) return true;
  }
  return false;
}

bool tangent_unit(const float* n, const ElemNode* from, const ElemNode* to, float* d) {
  sub3(node_xyz(to), node_xyz(from), d);
  project_to_tangent_plane(n, d);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(d, len, flag, EDIT_TOL);
  return flag == 1;
}

bool link_angle(PaveRun& r, ElemNode* N, ElemNode* left, ElemNode* right, const ElemNode* M, const ElemNode* M2,
                float& cos, int& turn, int& cls, int& type) {
  float n[3], vl[3], vr[3];
  if (!left || !right || !front_node_normal(r.ps, N, M, M2, n)) return false;
  if (!tangent_unit(n, N, left, vl) || !tangent_unit(n, N, right, vr)) return false;
  calc_link_cos_turn(n, vl, vr, EDIT_TOL, cos, turn);
  calc_link_class(cos, turn, cls);
  calc_link_type(cos, turn, type);
  return true;
}

bool seg_class(PaveRun& r, const ElemNode* x, const ElemNode* y, int& kind) {
  const FrontLink* lx = find_link_with_next(r.table, x->slot, y);
  const FrontLink* ly = find_link_with_prev(r.table, y->slot, x);
  if (!lx || !ly) return false;
  calc_segment_kind(lx->type, ly->type, kind);
  return true;
}

bool seg_direction(PaveFrontSegment& s) {
  sub3(node_xyz(s.en), node_xyz(s.st), s.d);
  int flag = 0;
  normalize_3d_vector(s.d, s.length, flag, EDIT_TOL);
  return flag == 1;
}

int seg_slot(PaveRun& r, const ElemNode* x, const ElemNode* y) {
  int st = 0;
  const SegmentHashEntry* e = x && y ? find_segment_in_hash(r.hash, x, y, st) : nullptr;
  return e ? e->position : 0;
}
}  // namespace

bool reangle_front_link(PaveRun& r, ElemNode* N, FrontLink* L, ElemNode* left, ElemNode* right, const ElemNode* M,
                        const ElemNode* M2) {
  if (!N || !L) return false;
  float cos = 0;
  int turn = 0, cls = 0, type = 0;
  if (!link_angle(r, N, left, right, M, M2, cos, turn, cls, type)) return false;
  L->prev = left, L->next = right, L->cos = cos, L->turn = turn, L->cls = cls, L->type = type;
  return true;
}

bool add_new_front_link(PaveRun& r, ElemNode* N, ElemNode* left, ElemNode* right, const ElemNode* M,
                        const ElemNode* M2) {
  float cos = 0;
  int turn = 0, cls = 0, type = 0;
  if (!N || !link_angle(r, N, left, right, M, M2, cos, turn, cls, type)) return false;
  FrontLink* l = create_front_link(left, right, cos, turn, cls, type);
  if (!l) return false;
  push_front_link(r.table[N->slot].links, l);
  return true;
}

bool split_front_node(PaveRun& r, ElemNode* N, const ElemNode* a, const ElemNode* b, ElemNode* first_left,
                      ElemNode* second_right, const ElemNode* M, const ElemNode* M2) {
  if (!N || !a || !b) return false;
  FrontLink* c = choose_link_containing(r.ps, r.table[N->slot].links, N, node_xyz(N), node_xyz(a), node_xyz(b));
  if (!c || !c->prev || !c->next) return false;
  ElemNode* U = c->prev;
  ElemNode* V = c->next;
  remove_front_link(r.table[N->slot].links, c);
  return add_new_front_link(r, N, first_left, V, M, M2) && add_new_front_link(r, N, U, second_right, M, M2);
}

bool remove_front_seg(PaveRun& r, const ElemNode* x, const ElemNode* y) {
  const int pos = seg_slot(r, x, y);
  if (!pos) return false;
  int st = 0;
  delete_front_segment(r.heap, r.hash, r.fst, r.f3d, pos, st);
  return st == 0;
}

bool refresh_front_seg(PaveRun& r, const ElemNode* x, const ElemNode* y) {
  const int pos = seg_slot(r, x, y);
  int kind = 0;
  if (!pos || !seg_class(r, x, y, kind)) return false;
  if (r.heap.slot[pos].kind == kind) return true;
  PaveFrontSegment copy = r.heap.slot[pos];
  copy.kind = kind;
  int st = 0;
  delete_front_segment(r.heap, r.hash, r.fst, r.f3d, pos, st);
  if (st) return false;
  insert_front_segment(r.heap, r.hash, r.fst, r.f3d, copy, st);
  return st == 0;
}

bool add_new_front_seg(PaveRun& r, ElemNode* x, ElemNode* y, ElemRec* e, int level) {
  PaveFrontSegment s;
  s.st = x, s.en = y, s.elem = e, s.level = level;
  if (!x || !y || !seg_direction(s) || !seg_class(r, x, y, s.kind)) return false;
  int st = 0;
  insert_front_segment(r.heap, r.hash, r.fst, r.f3d, s, st);
  return st == 0;
}

bool take_front_seg(PaveRun& r, const ElemNode* x, const ElemNode* y, PaveFrontSegment& copy) {
  const int pos = seg_slot(r, x, y);
  if (!pos) return false;
  copy = r.heap.slot[pos];
  int st = 0;
  delete_front_segment(r.heap, r.hash, r.fst, r.f3d, pos, st);
  return st == 0;
}

bool put_front_seg(PaveRun& r, PaveFrontSegment copy, ElemNode* nx, ElemNode* ny) {
  copy.st = nx, copy.en = ny;
  if (!nx || !ny || !seg_direction(copy) || !seg_class(r, nx, ny, copy.kind)) return false;
  int st = 0;
  insert_front_segment(r.heap, r.hash, r.fst, r.f3d, copy, st);
  return st == 0;
}
