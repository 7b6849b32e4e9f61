#include "mesh/pavedclean/corner_steps.h"
#include <initializer_list>
#include "mesh/pavedclean/front_edits.h"
#include "mesh/paver_services.h"
#include "mesh/quadpaver/front_links.h"

namespace {
FrontLink* with_next(PaveRun& r, const ElemNode* n, const ElemNode* x) {
  FrontLink* l = n && x ? find_link_with_next(r.table, n->slot, x) : nullptr;
  return l && l->prev && l->next ? l : nullptr;
}
FrontLink* with_prev(PaveRun& r, const ElemNode* n, const ElemNode* x) {
  FrontLink* l = n && x ? find_link_with_prev(r.table, n->slot, x) : nullptr;
  return l && l->prev && l->next ? l : nullptr;
}
void drop_link(PaveRun& r, ElemNode* n, FrontLink* l) { remove_front_link(r.table[n->slot].links, l); }
}  // namespace

void add_quad_two_front_nodes(PaveRun& r, const PaveFrontSegment& seg, ElemNode* Ta, ElemNode* Tb, int& err) {
  err = 1;
  ElemNode* a = seg.st;
  ElemNode* b = seg.en;
  if (!Ta || !Tb || !a || !b) return;
  ElemRec* e = creat_paver_elem(4, a, b, Tb, Ta);
  if (!e) return;
  append_paver_elem(&r.elems, e);
  FrontLink* La = with_next(r, a, b);
  FrontLink* Lb = with_prev(r, b, a);
  if (!La || !Lb) return;
  ElemNode* P = La->prev;
  ElemNode* Q = Lb->next;
  const int level = seg.level + 1;
  bool ok = false;
  if (P == Ta && Q == Tb) {
    FrontLink* LTa = with_next(r, Ta, a);  // (W, a)
    FrontLink* LTb = with_prev(r, Tb, b);  // (b, Z)
    if (!LTa || !LTb) return;
    if (LTa->prev == Tb) {
      // A1a: the front was the loop Ta, a, b, Tb.
      if (LTb->next != Ta) return;
      drop_link(r, a, La), drop_link(r, b, Lb), drop_link(r, Tb, LTb), drop_link(r, Ta, LTa);
      ok = remove_front_seg(r, Ta, a) && remove_front_seg(r, b, Tb) && remove_front_seg(r, Tb, Ta);
    } else {
      // A1b: the quad cuts a corner of two segments off the front.
      if (LTb->next == Ta) return;
      ok = reangle_front_link(r, Ta, LTa, LTa->prev, Tb, Tb) && reangle_front_link(r, Tb, LTb, Ta, LTb->next, Ta);
      if (!ok) return;
      drop_link(r, a, La), drop_link(r, b, Lb);
      ok = remove_front_seg(r, Ta, a) && remove_front_seg(r, b, Tb) && add_new_front_seg(r, Ta, Tb, e, level);
    }
  } else if (P == Ta) {
    FrontLink* LTa = with_next(r, Ta, a);
    if (!LTa) return;
    if (LTa->prev == Tb) {
      // A2a: ... Y, Tb, Ta, a, b, Q ...
      FrontLink* LY = with_next(r, Tb, Ta);
      if (!LY) return;
      ElemNode* Y = LY->prev;
      ok = reangle_front_link(r, Tb, LY, Y, b, b) && reangle_front_link(r, b, Lb, Tb, Q, Tb);
      if (!ok) return;
      drop_link(r, a, La), drop_link(r, Ta, LTa);
      ok = remove_front_seg(r, Ta, a) && remove_front_seg(r, Tb, Ta) && refresh_front_seg(r, Y, Tb) &&
           add_new_front_seg(r, Tb, b, e, level) && refresh_front_seg(r, b, Q);
    } else {
      // A2b: Tb elsewhere on the front.
      ElemNode* W = LTa->prev;
      ok = reangle_front_link(r, Ta, LTa, W, Tb, Tb) && split_front_node(r, Tb, a, b, Ta, b, Ta, b) &&
           reangle_front_link(r, b, Lb, Tb, Q, Tb);
      if (!ok) return;
      drop_link(r, a, La);
      ok = remove_front_seg(r, Ta, a) && refresh_front_seg(r, W, Ta) && add_new_front_seg(r, Ta, Tb, e, level) &&
           add_new_front_seg(r, Tb, b, e, level) && refresh_front_seg(r, b, Q);
    }
  } else if (Q == Tb) {
    FrontLink* LTb = with_prev(r, Tb, b);
    if (!LTb) return;
    if (LTb->next == Ta) {
      // B1a: ... P, a, b, Tb, Ta, Z ...
      FrontLink* LZ = with_prev(r, Ta, Tb);
      if (!LZ) return;
      ElemNode* Z = LZ->next;
      ok = reangle_front_link(r, Ta, LZ, a, Z, a) && reangle_front_link(r, a, La, P, Ta, Ta);
      if (!ok) return;
      drop_link(r, Tb, LTb), drop_link(r, b, Lb);
      ok = remove_front_seg(r, b, Tb) && remove_front_seg(r, Tb, Ta) && refresh_front_seg(r, Ta, Z) &&
           add_new_front_seg(r, a, Ta, e, level) && refresh_front_seg(r, P, a);
    } else {
      // B1b: Ta elsewhere on the front.
      ElemNode* X = LTb->next;
      ok = reangle_front_link(r, Tb, LTb, Ta, X, Ta) && split_front_node(r, Ta, a, b, a, Tb, Tb, a) &&
           reangle_front_link(r, a, La, P, Ta, Ta);
      if (!ok) return;
      drop_link(r, b, Lb);
      ok = remove_front_seg(r, b, Tb) && refresh_front_seg(r, Tb, X) && add_new_front_seg(r, Ta, Tb, e, level) &&
           add_new_front_seg(r, a, Ta, e, level) && refresh_front_seg(r, P, a);
    }
  } else {
    FrontLink* LY = with_next(r, Tb, Ta);
    if (!LY) {
      // B2a: both top nodes elsewhere and apart; the front splits or two
      // loops join.
      ok = reangle_front_link(r, a, La, P, Ta, Ta) && split_front_node(r, Ta, a, b, a, Tb, Tb, a) &&
           split_front_node(r, Tb, a, b, Ta, b, Ta, b) && reangle_front_link(r, b, Lb, Tb, Q, Tb);
      if (!ok) return;
      ok = refresh_front_seg(r, P, a) && add_new_front_seg(r, a, Ta, e, level) &&
           add_new_front_seg(r, Ta, Tb, e, level) && add_new_front_seg(r, Tb, b, e, level) &&
           refresh_front_seg(r, b, Q);
    } else {
      // B2b: ... P, a, b, Q ... and ... Y, Tb, Ta, Z ...
      FrontLink* LZ = with_prev(r, Ta, Tb);
      if (!LZ) return;
      ElemNode* Y = LY->prev;
      ElemNode* Z = LZ->next;
      ok = reangle_front_link(r, a, La, P, Ta, Ta) && reangle_front_link(r, Ta, LZ, a, Z, Tb) &&
           reangle_front_link(r, Tb, LY, Y, b, Ta) && reangle_front_link(r, b, Lb, Tb, Q, Tb);
      if (!ok) return;
      ok = remove_front_seg(r, Tb, Ta) && refresh_front_seg(r, P, a) && add_new_front_seg(r, a, Ta, e, level) &&
           refresh_front_seg(r, Ta, Z) && refresh_front_seg(r, Y, Tb) && add_new_front_seg(r, Tb, b, e, level) &&
           refresh_front_seg(r, b, Q);
    }
  }
  if (!ok) return;
  for (ElemNode* n : {a, Ta, Tb, b}) {
    ElemRef* ref = create_elem_ref(e);
    if (!ref) return;
    push_elem_ref(r.table[n->slot].elements, ref);
  }
  err = 0;
}
