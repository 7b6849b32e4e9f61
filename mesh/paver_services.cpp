#include "mesh/paver_services.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "edit/surf_side_lengths.h"
#include "mesh/front3d_services.h"
#include "mesh/front_services.h"
#include "model/store.h"

float calc_uv_distance(double ua, double va, double ub, double vb) {
  float du = float(ub - ua), dv = float(vb - va);
  float s = du * du + dv * dv;
  return float(std::sqrt(double(s)));
}

void free_paver_surface(PaveSurface** ps) {
  if (!ps || !*ps) return;
  PaveSurface* p = *ps;
  const CurSurf& c = CURSURF;
  if (p->bin) free_memory_for_bin(1, &p->bin);
  if (p->weights) free_nurbs_surface_weights(c.n, c.m, &p->weights);
  if (p->net) free_nurbs_surface_control(c.n, c.m, &p->net);
  delete p;
  *ps = nullptr;
}

PaveSurface* creat_paver_surface(int s, const int* nodes, int nloop, const int* ends, const float* bu,
                                 const float* bv) {
  auto* p = new (std::nothrow) PaveSurface;
  if (!p) return nullptr;
  p->surface = s;
  const CurSurf& c = CURSURF;
  int err = 0;
  if (c.rational > 0) {
    if (allocate_memory_for_bin(1, &p->bin) != 0) {
      free_paver_surface(&p);
      return nullptr;
    }
    compute_binomial_coefs(1, p->bin);
    input_nurbs_surface_weights(s, c.n, c.p, c.m, c.q, &p->weights, err);
    if (err) {
      free_paver_surface(&p);
      return nullptr;
    }
  }
  input_nurbs_surface_control(s, c.n, c.m, &p->net, err);
  if (err) {
    free_paver_surface(&p);
    return nullptr;
  }
  float len[4] = {0, 0, 0, 0}, chord[4] = {0, 0, 0, 0};
  get_surf_side_lengths(s, len[0], len[1], len[2], len[3], chord[0], chord[1], chord[2], chord[3]);
  find_collapsed_side(std::max(len[0], len[2]), std::max(len[1], len[3]), len, chord, p->pole, p->pole_side);
  if (p->pole == 1) find_pole_node(nodes, nloop, ends, bu, bv, p->pole_side, p->pole_node);
  return p;
}

void get_paver_surface_box(PaveSurface* ps, const float& h, float& xmin, float& ymin, float& zmin, float& xmax,
                           float& ymax, float& zmax, int& error) {
  error = 0;
  float box[6] = {0, 0, 0, 0, 0, 0};
  const int s = ps->surface;
  const bool trimmed = s >= 1 && s <= NSURF && SURFREC[s][9] >= 1 && SURFREC[s][6] % 2 == 0;
  if (trimmed) {
    set_up_minmax_box_for_nurbs_surf(s, ps->net, ps->weights, h, box, error);
    if (error == 1) return;
  } else {
    control_net_box(ps->net, box);
  }
  const float g = std::max(10.0f, 1.42f * h);
  xmin = box[0] - g, ymin = box[1] - g, zmin = box[2] - g;
  xmax = box[3] + g, ymax = box[4] + g, zmax = box[5] + g;
}

ElemRec* creat_paver_elem(int count, ElemNode* a, ElemNode* b, ElemNode* c, ElemNode* d) {
  auto* e = new (std::nothrow) ElemRec;
  if (!e) return nullptr;
  e->count = count;
  e->nodes[0] = a, e->nodes[1] = b, e->nodes[2] = c;
  e->nodes[3] = count == 4 ? d : nullptr;
  return e;
}

void init_paver_elem_list(ElemList* list) { list->head = list->tail = nullptr; }

void append_paver_elem(ElemList* list, ElemRec* e) {
  if (!list || !e) return;
  if (!list->tail) {
    list->head = list->tail = e;
    return;
  }
  list->tail->next = e;
  e->prev = list->tail;
  list->tail = e;
}

void delete_paver_elem(ElemList* list, ElemRec* e) {
  if (!list || !e || !list->head || !list->tail) return;
  if (e == list->head) {
    if (e == list->tail) {
      list->head = list->tail = nullptr;
    } else {
      list->head = e->next;
      list->head->prev = nullptr;
    }
  } else if (e == list->tail) {
    list->tail = e->prev;
    list->tail->next = nullptr;
  } else {
    e->prev->next = e->next;
    e->next->prev = e->prev;
  }
  delete e;
}

void free_paver_elem_list(ElemList* list) {
  for (ElemRec* e = list->head; e;) {
    ElemRec* n = e->next;
    delete e;
    e = n;
  }
  list->head = list->tail = nullptr;
}

void free_paver_loops(PaverLoopEntry* table, int count) {
  for (int i = 0; i < count; ++i) {
    delete[] table[i].points;
    table[i].points = nullptr;
    for (PaverLoopNode* n = table[i].chain; n;) {
      PaverLoopNode* x = n->next;
      delete n;
      n = x;
    }
    table[i].chain = nullptr;
  }
}

void add_paver_elems_to_model(int part, const ElemList* list, int& status) {
  status = 0;
  for (const ElemRec* e = list->head; e; e = e->next) {
    int nd[4];
    if (e->count == 3)
      nd[0] = e->nodes[0]->node, nd[1] = e->nodes[1]->node, nd[2] = nd[3] = e->nodes[2]->node;
    else if (e->count == 4)
      for (int k = 0; k < 4; ++k) nd[k] = e->nodes[k]->node;
    else
      continue;
    ADDSHELLELEM(nd, 4, part, e->count, ELEMTYPE2D, status);
    if (status == 1) return;
  }
}

void merge_paver_top_nodes(NodeSlot* table, int, ElemNode* s, ElemNode* e, TopNode* a, TopNode* b, int& flag) {
  const double limit = -0.996195;  // 175 degrees
  if (flag != 1 || !a || !b || a->kind == 0 || b->kind == 0 || !a->node || !b->node || !s || !e) return;
  FrontLink* l1 = find_link_with_next(table, s->slot, e);
  ElemNode* y = l1 ? l1->prev : nullptr;
  FrontLink* l2 = find_link_with_prev(table, e->slot, s);
  ElemNode* x = l2 ? l2->next : nullptr;
  if (!l1 || !l2 || !x || !y || x == y) return;
  FrontLink* l3 = find_link_with_next(table, y->slot, s);
  ElemNode* p3 = l3 ? l3->prev : nullptr;
  FrontLink* l4 = find_link_with_prev(table, x->slot, e);
  ElemNode* z = l4 ? l4->next : nullptr;
  if (!l3 || !p3 || !l4 || !z) return;
  if (l1->turn < 0 || l2->turn < 0) return;
  auto drop = [&](bool move) {
    if (move) a->node = b->node;
    flag = 0;
    b->kind = -1;
    b->node = nullptr;
  };
  if (b->node == p3 && a->node == y && y->loop_tag > 0 && (l3->turn <= 0 || l3->cos < limit))
    drop(false);
  else if (a->node == z && b->node == x && x->loop_tag > 0 &&
           ((l4->turn <= 0 && l2->turn > 0) || l4->cos < limit))
    drop(true);
  else if (a->node == y && s->loop_tag > 0 && (l1->turn <= 0 || l1->cos < limit))
    drop(true);
  else if (b->node == x && e->loop_tag > 0 && ((l2->turn <= 0 && l4->turn > 0) || l2->cos < limit))
    drop(false);
}
