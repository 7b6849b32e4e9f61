// Removal of the triangles around interior nodes: the pentagon re-split,
// the merge of two triangles side by side, and the pass that picks the
// repair by the node's triangles and quads.
#include "geometry/bdy_records.h"
#include "mesh/pavedclean/paved_clean_passes.h"
#include "mesh/quadpaver/front_links.h"
#include "model/kernel_utils.h"

ElemNode* fan_opposite_node(const NodeFanEntry& e, const ElemNode* N) {
  if (!e.element || e.element->count != 4) return nullptr;
  for (int k = 0; k < 4; ++k) {
    ElemNode* p = e.element->nodes[k];
    if (p && p != N && p != e.entry && p != e.exit) return p;
  }
  return nullptr;
}

void get_fan_ring_nodes(int n, const NodeFanEntry* fan, const ElemNode* N, ElemNode* ring[5], int& err) {
  err = 1;
  if (n <= 1) return;
  int m = 0;
  auto add = [&](ElemNode* p) {
    if (m < 5) ring[m] = p;
    ++m;
  };
  add(fan[0].entry);
  add(fan[0].exit);
  for (int k = 1; k < n; ++k) {
    const bool quad = fan[k].element->count == 4;
    if (quad) add(fan_opposite_node(fan[k], N));
    if (k < n - 1) add(fan[k].exit);
  }
  err = m == 5 ? 0 : 1;
}

void remesh_pentagon_around_node(PaveSurface* /*surf*/, NodeSlot* table, int /*count*/, double x, ElemList* list,
                                 int n, const NodeFanEntry* fan, ElemNode* N, ElemNode* const ring[5], int& err) {
  err = 0;
  if (n < 2) return;
  float normal[3];
  int flag = 0;
  get_ring_normal(N, ring, 5, normal, flag);
  if (flag != 1) return;
  float e[5][3];
  for (int k = 0; k < 5; ++k)
    if (!ring[k] || !ring[(k + 1) % 5] || !unit_between(node_xyz(ring[k]), node_xyz(ring[(k + 1) % 5]), e[k]))
      return;
  int reflex = -1, nreflex = 0;
  for (int k = 0; k < 5; ++k) {
    float c[3];
    if (!unit_cross(e[(k + 4) % 5], e[k], c) || DOTPROD(c, normal) < 1e-4f) reflex = k, ++nreflex;
  }
  if (nreflex >= 2) return;
  int c = 0;
  float m = 0;
  if (nreflex == 1) {
    float d1, d2;
    DIST3D(node_xyz(ring[reflex]), node_xyz(ring[(reflex + 2) % 5]), d1);
    DIST3D(node_xyz(ring[reflex]), node_xyz(ring[(reflex + 3) % 5]), d2);
    if (d1 < 1e-4f || d2 < 1e-4f) return;
    if (d1 < d2) c = reflex, m = d1;
    else c = (reflex + 3) % 5, m = d2;
  } else {
    float bound = 1000000.0f;
    for (int k = 0; k < 5; ++k) {
      float d[3], len = 0;
      if (!unit_between(node_xyz(ring[k]), node_xyz(ring[(k + 2) % 5]), d, 1e-4f, &len)) return;
      if (len < bound) bound = len, c = k;
    }
    m = bound;
  }
  if (m > 2 * x) return;
  ElemNode* const tri[3] = {ring[c], ring[(c + 1) % 5], ring[(c + 2) % 5]};
  ElemNode* const quad[4] = {ring[(c + 2) % 5], ring[(c + 3) % 5], ring[(c + 4) % 5], ring[c]};
  refill_node_fan(table, list, n, fan, N, 3, tri, 4, quad, err);
}

void refill_node_fan(NodeSlot* table, ElemList* list, int n, const NodeFanEntry* fan, ElemNode* N, int n0,
                     ElemNode* const* a, int n1, ElemNode* const* b, int& err) {
  reshape_paver_elem(table, list, fan[0].element, n0, a, err);
  if (err) return;
  reshape_paver_elem(table, list, fan[1].element, n1, b, err);
  if (err) return;
  for (int k = 2; k < n; ++k) {
    ElemRec* gone = fan[k].element;
    discard_paver_elem(table, list, &gone);
  }
  free_paver_node_if_unused(table, N);
}

// The unit direction from p to q in p's tangent plane (when p's metric
// is valid); false when it is too short.
static bool tangent_direction(const ElemNode* p, const ElemNode* q, float* v) {
  sub3(node_xyz(q), node_xyz(p), v);
  if (p->normal_state == 1) project_to_tangent_plane(p->n, v);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(v, len, flag, 1e-4f);
  return flag == 1;
}

// Collapses the side a-b under the loop-number rule: two boundary ends
// stay, one boundary end keeps its place, two interior ends meet at the
// midpoint (a kept).
static void collapse_side(PaveSurface* surf, NodeSlot* table, ElemList* list, ElemNode* a, ElemNode* b,
                          int& err) {
  const bool ba = a->loop_tag >= 1, bb = b->loop_tag >= 1;
  if (ba && bb) return;
  if (ba) merge_paver_nodes(surf, table, list, a, b, 0, err);
  else if (bb) merge_paver_nodes(surf, table, list, b, a, 0, err);
  else merge_paver_nodes(surf, table, list, a, b, 1, err);
}

void merge_triangle_pair(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, ElemRec* t1,
                         ElemRec* t2, ElemNode* N, ElemNode* s, int& err) {
  err = 0;
  const int k = elem_node_position(t1, N);
  if (!t1 || !t2 || !N || !s || t1->count != 3 || k < 0) {
    err = 1;
    return;
  }
  ElemNode* F = t1->nodes[(k + 1) % 3];
  ElemNode* G = t1->nodes[(k + 2) % 3];
  ElemNode* H = nullptr;
  for (int i = 0; i < 3 && !H; ++i)
    if (t2->nodes[i] && t2->nodes[i] != N && t2->nodes[i] != s) H = t2->nodes[i];
  if (!H) {
    err = 1;
    return;
  }
  float L = static_cast<float>(0.15 * x);
  if (L < 1e-4f) L = 1e-4f;
  float d = 0;
  DIST3D(node_xyz(N), node_xyz(G), d);
  if (d < L) {
    collapse_side(surf, table, list, N, G, err);
    return;
  }
  DIST3D(node_xyz(F), node_xyz(H), d);
  if (d < L) {
    collapse_side(surf, table, list, F, H, err);
    return;
  }
  float ng[3], fh[3], normal[3];
  sub3(node_xyz(G), node_xyz(N), ng);
  sub3(node_xyz(H), node_xyz(F), fh);
  if (!unit_cross(ng, fh, normal)) return;
  float X[3], Y[3], c[3];
  if (!tangent_direction(N, F, X) || !tangent_direction(N, H, Y)) return;
  const bool convex_n = unit_cross(X, Y, c) && DOTPROD(c, normal) >= 1e-4f;
  const float cos_n = DOTPROD(X, Y);
  float X2[3], Y2[3];
  bool convex_g = false;
  float cos_g = 0;
  if (convex_n) {
    if (!tangent_direction(G, H, X2) || !tangent_direction(G, F, Y2)) return;
    convex_g = unit_cross(X2, Y2, c) && DOTPROD(c, normal) >= 1e-4f;
    cos_g = DOTPROD(X2, Y2);
  }
  ElemNode* move = nullptr;
  const float *a = nullptr, *b = nullptr;
  if (!convex_n) move = N, a = X, b = Y;
  else if (!convex_g) move = G, a = X2, b = Y2;
  else if (cos_g > cos_n) {
    if (cos_n < -0.965926f) move = N, a = X, b = Y;
  } else if (cos_g < -0.965926f) {
    move = G, a = X2, b = Y2;
  }
  if (move) {
    // Boundary nodes keep their place, so that meshed neighbours keep
    // their shape: no move means no merge.
    if (move->loop_tag >= 1) return;
    ElemNode* target = nullptr;
    find_smoothing_target(table, count, t1, t2, move, F, H, a, b, target);
    float P[3];
    if (!target || !third_way_position(move, target, P) || !move_paver_node_to(surf, move, P)) return;
  }
  discard_paver_elem(table, list, &t2);
  ElemNode* const quad[4] = {N, F, G, H};
  reshape_paver_elem(table, list, t1, 4, quad, err);
}

void remove_triangles_at_interior_nodes(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                        int& err) {
  err = 0;
  NodeFan fan;
  for (int i = 0; i < count; ++i) {
    ElemNode* N = table[i].node;
    if (!N || N->loop_tag >= 1 || !table[i].elements) continue;
    int t = 0, q = 0;
    ElemRec* first = nullptr;
    for (const ElemRef* r = table[i].elements; r; r = r->next) {
      const int c = r->elem ? r->elem->count : 0;
      if (c == 3) {
        ++t;
        if (!first) first = r->elem;
      } else if (c == 4) {
        ++q;
      } else {
        err = 1;
        return;
      }
    }
    if (t == 0) continue;
    int n = t + q;
    build_node_fan(table, count, first, N, n, fan.entry, err);
    if (err) return;
    const NodeFanEntry* f = fan.entry;
    auto is = [&](int k, int c) { return k >= 0 && k < n && f[k].element->count == c; };
    if ((t == 1 && q == 2) || (t == 3 && q == 1)) {
      ElemNode* ring[5];
      get_fan_ring_nodes(n, f, N, ring, err);
      if (err) return;
      remesh_pentagon_around_node(surf, table, count, x, list, n, f, N, ring, err);
    } else if (t == 2) {
      if (is(1, 3)) {
        merge_triangle_pair(surf, table, count, x, list, f[0].element, f[1].element, N, f[1].entry, err);
      } else if (is(n - 1, 3) && n > 1) {
        merge_triangle_pair(surf, table, count, x, list, f[n - 1].element, f[0].element, N, f[0].entry, err);
      } else if (q >= 1 && ((is(1, 4) && is(2, 3)) || (is(n - 1, 4) && is(n - 2, 3)))) {
        if (q == 2) {
          remesh_tqtq_fan(surf, table, count, x, list, n, f, N, err);
        } else {
          if (!(is(1, 4) && is(2, 3))) {
            rotate_node_fan(fan.entry, n, err);
            if (err) return;
          }
          remesh_tqt_fan(surf, table, count, x, list, n, f, N, err);
        }
      }
    }
    if (err) return;
  }
}
