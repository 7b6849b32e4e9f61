#include "mesh/front3d/front_advance.h"

#include <cstdio>

#include "mesh/element_appenders.h"
#include "mesh/front3d/front_heap.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_utils.h"
#include "model/store.h"

using namespace front_vec;

namespace {

bool same_elem_nodes(const int* last, int a, int b, int c) {
  auto in = [&](int x) { return x == last[0] || x == last[1] || x == last[2]; };
  return in(a) && in(b) && in(c);
}

// The corner of t with the model node number of n, or null.
ElemNode* node_of(const SurfElem* t, const ElemNode* n) {
  for (ElemNode* c : t->corner)
    if (c && c->node == n->node) return c;
  return nullptr;
}

bool push_seg(const FrontAdvance& fa, ElemNode* a, ElemNode* b, SurfElem* t, int side, int level) {
  FrontSeg s;
  s.first = a, s.second = b, s.element = t, s.side = side, s.level = level;
  s.length = dist(NODXYZ[a->node], NODXYZ[b->node]);
  int status = 0;
  insert_front_seg_into_heap(fa.heap, fa.hash, fa.tree2d, fa.tree3d, fa.table, fa.rows, s, status);
  return status == 0;
}

// Finds the front segment (a, b) in either orientation and removes it;
// seg receives it (element null when not found). false: fallback.
bool take_seg(const FrontAdvance& fa, const ElemNode* a, const ElemNode* b, bool& found, FrontSeg& seg) {
  int empty = 0;
  found = false;
  SegHashEntry* h = find_segment_in_hash_table(fa.hash, a, b, empty);
  if (empty == 1) return false;
  if (!h) return true;
  found = true;
  seg = fa.heap->slot[h->label];
  int status = 0;
  delete_front_seg_from_heap(fa.heap, fa.hash, fa.tree2d, fa.tree3d, fa.table, fa.rows, h->label, status);
  return status == 0;
}

void link_behind(SurfElem* behind, int side, SurfElem* t) {
  if (behind && side >= 0 && side < 3) behind->neighbour[side] = t;
}

}  // namespace

void create_elem_and_advance_front_1(const FrontAdvance& fa, int e, ElemNode* k, ElemNode* n1, ElemNode* n2,
                                     SurfElem* behind, int side, int level, int& fallback, int& status) {
  fallback = status = 0;
  if (!k || !n1 || !n2) {
    fallback = 1;
    return;
  }
  if (e >= 2 && same_elem_nodes(fa.last, n1->node, k->node, n2->node)) {
    fallback = 1;
    return;
  }
  fa.last[0] = n1->node, fa.last[1] = k->node, fa.last[2] = n2->node;
  bool f1 = false, f2 = false;
  FrontSeg s1, s2;
  if (!take_seg(fa, n1, k, f1, s1) || !take_seg(fa, k, n2, f2, s2)) {
    fallback = 1;
    return;
  }
  SurfElem* e1 = f1 ? s1.element : nullptr;
  SurfElem* e2 = f2 ? s2.element : nullptr;
  const int i1 = s1.side, i2 = s2.side;
  ElemNode *c0 = nullptr, *c1 = nullptr, *c2 = nullptr;
  SurfElem* nb[3] = {nullptr, nullptr, nullptr};
  if (e1) {
    if (i1 < 0 || i1 > 2) {
      fallback = 1;
      return;
    }
    ElemNode *a = e1->corner[i1], *b = e1->corner[(i1 + 1) % 3];
    if (a->node == n1->node && b->node == k->node) std::swap(a, b);
    else if (!(b->node == n1->node && a->node == k->node)) {
      fallback = 1;
      return;
    }
    c0 = b, c1 = a;
    nb[0] = e1;
    if (e2) {
      c2 = node_of(e2, n2);
      nb[1] = e2;
      nb[2] = behind;
    } else if (behind) {
      c2 = node_of(behind, n2);
      nb[2] = behind;
    } else {
      c2 = n2;
    }
    if (!c2) {
      fallback = 1;
      return;
    }
  } else if (e2) {
    if (i2 < 0 || i2 > 2) {
      fallback = 1;
      return;
    }
    ElemNode *c = e2->corner[i2], *d = e2->corner[(i2 + 1) % 3];
    if (c->node == k->node && d->node == n2->node) std::swap(c, d);
    else if (!(d->node == k->node && c->node == n2->node)) {
      fallback = 1;
      return;
    }
    c1 = d, c2 = c;
    nb[1] = e2;
    if (behind) {
      c0 = node_of(behind, n1);
      nb[2] = behind;
    } else {
      c0 = n1;
    }
    if (!c0) {
      fallback = 1;
      return;
    }
  } else if (behind) {
    c0 = behind->corner[side], c1 = k, c2 = behind->corner[(side + 1) % 3];
    nb[2] = behind;
  } else {
    c0 = n1, c1 = k, c2 = n2;
  }
  SurfElem* t = create_new_surf_elem(c0, c1, c2);
  if (!t) {
    std::printf("create_elem_and_advance_front... 1: out of memory\n");
    status = 1;
    return;
  }
  for (int i = 0; i < 3; ++i) t->neighbour[i] = nb[i];
  if (e1) e1->neighbour[i1] = t;
  if (e2) e2->neighbour[i2] = t;
  if (nb[2]) link_behind(behind, side, t);
  add_surf_elem_to_list(fa.elems, t);
  if (!f1 && !push_seg(fa, n1, k, t, 0, level + 1)) {
    fallback = 1;
    return;
  }
  if (!f2 && !push_seg(fa, k, n2, t, 1, level + 1)) fallback = 1;
}

void create_elem_and_advance_front_2(const FrontAdvance& fa, int /*e*/, const OffsetPoint* q, ElemNode* n1,
                                     ElemNode* n2, SurfElem* behind, int side, int level, int& fallback,
                                     int& status) {
  fallback = status = 0;
  if (!n1 || !n2 || !q) {
    fallback = 1;
    return;
  }
  // A full node table ends the front like a full heap: the region then
  // goes to the domain triangulation instead of stopping the whole run.
  if (*fa.rows >= ELEM_NODE_ROWS) {
    std::printf("record_elem_node_data: current nodes exceed limit.\n");
    fallback = 1;
    return;
  }
  int node = 0, st = 0;
  ADDNODE(q->x, q->y, q->z, node, st);
  if (st == 2) {
    status = 1;
    return;
  }
  ElemNode* k = create_new_elem_node(q->u, q->v, node, 0, *fa.rows);
  if (!k) {
    std::printf("create_elem_and_advance_front... 2: out of memory\n");
    status = 1;
    return;
  }
  int err = 0;
  record_elem_node_data(fa.table, fa.rows, k, err);
  if (err) {
    delete k;
    status = 1;
    return;
  }
  if (q->state == 1) {
    for (int c = 0; c < 3; ++c) k->n[c] = q->normal[c];
    k->E = q->E, k->F = q->F, k->G = q->G;
    k->normal_state = 1;
  }
  fa.last[0] = n1->node, fa.last[1] = node, fa.last[2] = n2->node;
  SurfElem* t = behind && side >= 0 && side < 3
                    ? create_new_surf_elem(behind->corner[side], k, behind->corner[(side + 1) % 3])
                    : create_new_surf_elem(n1, k, n2);
  if (!t) {
    std::printf("create_elem_and_advance_front... 2: out of memory\n");
    status = 1;
    return;
  }
  if (behind && side >= 0 && side < 3) t->neighbour[2] = behind, behind->neighbour[side] = t;
  add_surf_elem_to_list(fa.elems, t);
  if (!push_seg(fa, n1, k, t, 0, level + 1) || !push_seg(fa, k, n2, t, 1, level + 1)) fallback = 1;
}

void swap_surf_elem_diagonal(SurfElem* t, SurfElem* n) {
  int i = 0;
  while (i < 3 && t->neighbour[i] != n) ++i;
  if (i == 3 || !n) return;
  ElemNode *a = t->corner[i], *b = t->corner[(i + 1) % 3], *c = t->corner[(i + 2) % 3];
  SurfElem *tb = t->neighbour[(i + 1) % 3], *tc = t->neighbour[(i + 2) % 3];
  int j = 0;
  while (j < 3 && n->corner[j]->node != b->node) ++j;
  if (j == 3) return;
  const int k = (j + 1) % 3, m = (j + 2) % 3;
  if (n->corner[k]->node != a->node) return;
  ElemNode* d = n->corner[m];
  SurfElem *nk = n->neighbour[k], *nm = n->neighbour[m];
  t->corner[0] = c, t->corner[1] = a, t->corner[2] = d;
  t->neighbour[0] = tc, t->neighbour[1] = nk, t->neighbour[2] = n;
  n->corner[0] = c, n->corner[1] = d, n->corner[2] = b;
  n->neighbour[0] = t, n->neighbour[1] = nm, n->neighbour[2] = tb;
  if (nk)
    for (auto& x : nk->neighbour)
      if (x == n) x = t;
  if (tb)
    for (auto& x : tb->neighbour)
      if (x == t) x = n;
}

int get_opposite_node_index(const SurfElem* t, const SurfElem* n) {
  for (int i = 0; i < 3; ++i)
    if (t->neighbour[i] == n) return (i + 2) % 3;
  return -1;
}

int get_surf_elem_normal(const SurfElem* t, float* n) {
  const float *p0 = NODXYZ[t->corner[0]->node], *p1 = NODXYZ[t->corner[1]->node], *p2 = NODXYZ[t->corner[2]->node];
  float u[3], w[3];
  for (int k = 0; k < 3; ++k) u[k] = p1[k] - p0[k], w[k] = p1[k] - p2[k];
  float tol = 0.001f, len = 0;
  int flag = 0;
  UNITVECTOL(u, flag, len, tol);
  if (flag < 0) return -1;
  UNITVECTOL(w, flag, len, tol);
  if (flag < 0) return -1;
  CROSSPROD(u, w, n);
  UNITVECTOL(n, flag, len, tol);
  return flag;
}

void add_surf_elems_to_model(const int* type, const int* part, SurfElem** head, int* status) {
  static int buf[4];
  for (SurfElem* t = *head; t; t = t->next) {
    buf[0] = t->corner[0]->node, buf[1] = t->corner[1]->node, buf[2] = buf[3] = t->corner[2]->node;
    int st = 0;
    ADDSHELLELEM(buf, *type, *part, 3, ELEMTYPE2D, st);
    if (st == 1) {
      std::printf("Number of elems exceeds NASIZE\n");
      *status = 1;
      return;
    }
  }
}
