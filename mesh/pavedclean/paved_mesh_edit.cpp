#include "mesh/pavedclean/paved_mesh_edit.h"

#include <algorithm>
#include <cmath>

#include "geometry/bdy_records.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/paver_services.h"
#include "mesh/quadpaver/front_links.h"
#include "model/kernel_utils.h"
#include "model/store.h"

bool corner_is_worse(int sign, float cosine, int cur_sign, float cur_cosine) {
  if (sign != cur_sign) return sign < cur_sign;
  if (sign == 0) return false;
  return sign < 0 ? cosine > cur_cosine : cosine < cur_cosine;
}

float corner_angle_degrees(int sign, float cosine) {
  if (sign == 0) return 180.0f;
  const float a = static_cast<float>(std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.295776);
  return sign > 0 ? a : 360.0f - a;
}

void sub3(const float* b, const float* a, float* v) {
  for (int i = 0; i < 3; ++i) v[i] = b[i] - a[i];
}

bool unit_between(const float* a, const float* b, float* v, float tol, float* length) {
  sub3(b, a, v);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(v, len, flag, tol);
  if (length) *length = len;
  return flag == 1;
}

bool unit_cross(const float* a, const float* b, float* c, float tol) {
  CROSSPROD(a, b, c);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(c, len, flag, tol);
  return flag == 1;
}

const float* node_xyz(const ElemNode* n) { return NODXYZ[n->node]; }

int elem_node_position(const ElemRec* e, const ElemNode* node) {
  if (!e || !node) return -1;
  for (int k = 0; k < e->count && k < 4; ++k)
    if (e->nodes[k] == node) return k;
  return -1;
}

int count_elem_refs(const ElemRef* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

static bool good_count(const ElemRec* e) { return e && (e->count == 3 || e->count == 4); }

int relocate_paver_node(PaveSurface* surf, ElemNode* node, double u, double v, const float* fallback) {
  node->u = static_cast<float>(u);
  node->v = static_cast<float>(v);
  float S[3], Su[3], Sv[3];
  int err = 0;
  get_surf_point_and_tangents(surf->surface, surf->net, surf->weights, surf->bin, u, v, S, Su, Sv, err);
  float* xyz = NODXYZ[node->node];
  if (err != 0) {
    for (int i = 0; i < 3; ++i) xyz[i] = fallback[i];
    node->normal_state = 0;
    return 0;
  }
  for (int i = 0; i < 3; ++i) xyz[i] = S[i];
  get_unit_normal_from_tangents(Su, Sv, node->n, err, 0.002);
  if (err != 0) {
    node->normal_state = 0;
    return 0;
  }
  get_metric_from_tangents(Su, Sv, node->E, node->F, node->G, err);
  node->normal_state = err == 0 ? 1 : 0;
  return node->normal_state;
}

void discard_paver_elem(NodeSlot* table, ElemList* list, ElemRec** element) {
  ElemRec* e = element ? *element : nullptr;
  if (!good_count(e)) return;
  for (int k = 0; k < e->count; ++k)
    if (e->nodes[k]) remove_elem_ref(table[e->nodes[k]->slot].elements, e);
  delete_paver_elem(list, e);
  *element = nullptr;
}

void reshape_paver_elem(NodeSlot* table, ElemList* /*list*/, ElemRec* element, int n, ElemNode* const* nodes,
                        int& err) {
  err = 0;
  if ((n != 3 && n != 4) || !good_count(element)) {
    err = 1;
    return;
  }
  for (int k = 0; k < element->count; ++k)
    if (element->nodes[k]) remove_elem_ref(table[element->nodes[k]->slot].elements, element);
  element->count = n;
  for (int k = 0; k < 4; ++k) element->nodes[k] = k < n ? nodes[k] : nullptr;
  for (int k = 0; k < n; ++k) {
    ElemRef* r = create_elem_ref(element);
    if (!r) {
      err = 1;
      return;
    }
    push_elem_ref(table[nodes[k]->slot].elements, r);
  }
}

void merge_paver_nodes(PaveSurface* surf, NodeSlot* table, ElemList* list, ElemNode* keep, ElemNode* gone,
                       int relocate, int& err) {
  err = 0;
  if (!keep || !gone || keep == gone || table[keep->slot].node != keep || table[gone->slot].node != gone) {
    err = 1;
    return;
  }
  if (relocate == 1) {
    const float* a = node_xyz(keep);
    const float* b = node_xyz(gone);
    const float mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
    float S[3], u = 0, v = 0;
    project_point_onto_surf(surf->surface, surf->net, surf->weights, surf->bin, mid, keep->u, keep->v, a, S, u, v,
                            err);
    if (err == 1) return;
    relocate_paver_node(surf, keep, u, v, S);
  }
  for (ElemRef* cell = table[gone->slot].elements; cell;) {
    ElemRef* next = cell->next;
    ElemRec* e = cell->elem;
    const int g = elem_node_position(e, gone);
    if (good_count(e) && g >= 0) {
      const int k = elem_node_position(e, keep);
      if (k < 0) {
        e->nodes[g] = keep;
        ElemRef* r = create_elem_ref(e);
        if (!r) {
          err = 1;
          return;
        }
        push_elem_ref(table[keep->slot].elements, r);
      } else if (e->count == 3 || (g - k + 4) % 4 == 2) {
        discard_paver_elem(table, list, &e);
      } else {
        ElemNode* rest[3];
        int m = 0;
        for (int i = 1; i <= 4; ++i) {
          ElemNode* q = e->nodes[(g + i) % 4];
          if (q != gone) {
            if (m == 3) {
              err = 1;
              return;
            }
            rest[m++] = q;
          }
        }
        if (m != 3) {
          err = 1;
          return;
        }
        reshape_paver_elem(table, list, e, 3, rest, err);
        if (err) return;
      }
    }
    cell = next;
  }
  free_elem_refs(table[gone->slot].elements);
  table[gone->slot].node = nullptr;
  delete gone;
}

void free_paver_node_if_unused(NodeSlot* table, ElemNode* N) {
  if (!N || table[N->slot].node != N || table[N->slot].elements) return;
  table[N->slot].node = nullptr;
  delete N;
}

void get_elem_node_neighbours(const ElemRec* element, const ElemNode* node, ElemNode*& before, ElemNode*& after) {
  before = after = nullptr;
  const int k = elem_node_position(element, node);
  if (k < 0) return;
  const int c = element->count;
  before = element->nodes[(k + c - 1) % c];
  after = element->nodes[(k + 1) % c];
}

// 1 when b stands directly before or after a in e.
static bool nodes_adjacent(const ElemRec* e, const ElemNode* a, const ElemNode* b) {
  ElemNode *before, *after;
  get_elem_node_neighbours(e, a, before, after);
  return b && (before == b || after == b);
}

void get_elem_edge_neighbours(const NodeSlot* table, const ElemRec* element, ElemRec* neighbours[4]) {
  if (!element) {
    for (int i = 0; i < 4; ++i) neighbours[i] = nullptr;
    return;
  }
  const int c = element->count;
  for (int i = 0; i < c && i < 4; ++i) {
    neighbours[i] = nullptr;
    const ElemNode* a = element->nodes[i];
    const ElemNode* b = element->nodes[(i + 1) % c];
    if (!a) continue;
    for (const ElemRef* r = table[a->slot].elements; r; r = r->next)
      if (r->elem != element && nodes_adjacent(r->elem, a, b)) {
        neighbours[i] = r->elem;
        break;
      }
  }
}

void build_node_fan(const NodeSlot* table, int /*count*/, ElemRec* first, ElemNode* N, int& n, NodeFanEntry* fan,
                    int& err) {
  err = 0;
  if (!first || !N || n > NODE_FAN_CAP || N->loop_tag >= 1 || table[N->slot].node != N) {
    err = 1;
    return;
  }
  ElemRec* work[NODE_FAN_CAP];
  int w = 0;
  for (const ElemRef* r = table[N->slot].elements; r; r = r->next) {
    if (w == n) {
      err = 1;
      return;
    }
    work[w++] = r->elem;
  }
  if (w != n) {
    err = 1;
    return;
  }
  ElemNode *before, *after;
  get_elem_node_neighbours(first, N, before, after);
  if (!before || !after) {
    err = 1;
    return;
  }
  fan[0] = {first, after, before};
  auto strike = [&](const ElemRec* e) {
    for (int i = 0; i < w; ++i)
      if (work[i] == e) {
        std::copy(work + i + 1, work + w, work + i);
        --w;
        return;
      }
  };
  strike(first);
  if (n < 2) {
    n = 1;
    return;
  }
  int entries = 1;
  while (entries < n) {
    ElemNode* r = fan[entries - 1].exit;
    ElemRec* found = nullptr;
    ElemNode* s = nullptr;
    for (int i = 0; i < w && !found; ++i) {
      get_elem_node_neighbours(work[i], N, before, after);
      if (before && before == r) found = work[i], s = after;
      else if (after && after == r) found = work[i], s = before;
    }
    if (!found) {
      n = entries;
      err = 1;
      return;
    }
    strike(found);
    fan[entries++] = {found, r, s};
    if (!s) {
      n = entries;
      err = 1;
      return;
    }
    if (s == fan[0].entry) break;
  }
  n = entries;
}

void get_ring_normal(const ElemNode* centre, ElemNode* const* ring, int n, float* normal, int& flag) {
  normal[0] = normal[1] = normal[2] = 0;
  flag = -1;
  if (!centre || n < 2) return;
  float spokes[NODE_FAN_CAP][3];
  const int m = std::min(n - 1, NODE_FAN_CAP);
  for (int i = 0; i < m; ++i)
    if (!ring[i] || !unit_between(node_xyz(centre), node_xyz(ring[i]), spokes[i])) return;
  bool any = false;
  for (int i = 0; i < m; ++i) {
    float c[3];
    if (unit_cross(spokes[i], spokes[(i + 1) % m], c)) {
      for (int k = 0; k < 3; ++k) normal[k] += c[k];
      any = true;
    }
  }
  if (!any) return;
  float len = 0;
  normalize_3d_vector(normal, len, flag, 1e-4f);
}

void find_smoothing_target(const NodeSlot* table, int /*count*/, const ElemRec* skip1, const ElemRec* skip2,
                           const ElemNode* N, const ElemNode* not1, const ElemNode* not2, const float* a,
                           const float* b, ElemNode*& target) {
  target = nullptr;
  if (!N || !not1 || !not2 || !table[N->slot].elements) return;
  ElemNode* cand[NODE_FAN_CAP];
  int n = 0;
  auto take = [&](ElemNode* c) {
    if (!c || c == not1 || c == not2 || n == NODE_FAN_CAP) return;
    for (int i = 0; i < n; ++i)
      if (cand[i] == c) return;
    cand[n++] = c;
  };
  for (const ElemRef* r = table[N->slot].elements; r; r = r->next) {
    if (r->elem == skip1 || r->elem == skip2) continue;
    ElemNode *before, *after;
    get_elem_node_neighbours(r->elem, N, before, after);
    take(before);
    take(after);
  }
  if (n == 0) return;
  if (n == 1) {
    target = cand[0];
    return;
  }
  float d[3];
  if (!unit_between(b, a, d, 0.001f)) return;
  float bound = 1000000.0f;
  for (int i = 0; i < n; ++i) {
    float off[3];
    sub3(node_xyz(cand[i]), node_xyz(N), off);
    const float t = std::fabs(DOTPROD(off, d));
    if (t < bound) bound = t, target = cand[i];
  }
}

void check_moved_corner(const float* p, const float* q1, const float* q2, const float* normal, int& ok) {
  ok = 0;
  float a[3], b[3], c[3];
  if (!unit_between(p, q1, a) || !unit_between(p, q2, b) || !unit_cross(b, a, c)) return;
  ok = DOTPROD(c, normal) >= 1e-4f && DOTPROD(a, b) >= -0.984808f ? 1 : 0;
}

bool third_way_position(const ElemNode* N, const ElemNode* T, float* P) {
  float d[3], L = 0;
  if (!unit_between(node_xyz(N), node_xyz(T), d, 1e-4f, &L)) return false;
  for (int i = 0; i < 3; ++i) P[i] = node_xyz(N)[i] + d[i] * (L * 0.3333f);
  return true;
}

bool move_paver_node_to(PaveSurface* surf, ElemNode* N, const float* P) {
  float S[3], u = 0, v = 0;
  int status = 0;
  project_point_onto_surf(surf->surface, surf->net, surf->weights, surf->bin, P, N->u, N->v, node_xyz(N), S, u, v,
                          status);
  if (status != 0) return false;
  relocate_paver_node(surf, N, u, v, S);
  return true;
}
