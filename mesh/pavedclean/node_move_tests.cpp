#include "mesh/pavedclean/node_move_tests.h"

#include "geometry/bdy_records.h"
#include "mesh/delaunay.h"
#include "mesh/front3d/front_crossing.h"
#include "mesh/pavedclean/paved_mesh_edit.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {
constexpr float MOVE_TOL = 5e-4f;
}

void get_quad_diagonal_normal(const float* p0, const float* p1, const float* p2, const float* p3, float* normal,
                              int& ok) {
  ok = 0;
  float d1[3], d2[3];
  if (!unit_between(p0, p2, d1, MOVE_TOL) || !unit_between(p1, p3, d2, MOVE_TOL)) return;
  if (!unit_cross(d1, d2, normal, MOVE_TOL)) return;
  ok = 1;
}

int is_quad_convex(const float* p0, const float* p1, const float* p2, const float* p3) {
  float n[3];
  int ok = 0;
  get_quad_diagonal_normal(p0, p1, p2, p3, n, ok);
  if (!ok) return 0;
  const float* p[4] = {p0, p1, p2, p3};
  for (int i = 0; i < 4; ++i) {
    float a[3], b[3], c[3];
    sub3(p[(i + 1) % 4], p[i], a);
    sub3(p[(i + 3) % 4], p[i], b);
    CROSSPROD(a, b, c);
    if (DOTPROD(c, n) < 1e-6f) return 0;
  }
  return 1;
}

int is_quad_convex_with_corner_at(const ElemRec* elem, const float* point, int corner) {
  if (!elem || elem->count != 4 || corner < 0 || corner > 3) return 0;
  const float* p[4];
  for (int k = 0; k < 4; ++k) {
    if (!elem->nodes[k]) return 0;
    p[k] = k == corner ? point : node_xyz(elem->nodes[k]);
  }
  return is_quad_convex(p[0], p[1], p[2], p[3]);
}

int check_tria_orientation(const ElemNode* a, const ElemNode* b, const float* point, double u, double v) {
  if (!a || !b || a->node <= 0 || b->node <= 0) return 0;
  float n[3];
  bool space = true;
  if (a->normal_state == 1 && b->normal_state == 1) {
    for (int k = 0; k < 3; ++k) n[k] = a->n[k] + b->n[k];
    float len = 0;
    int flag = 0;
    normalize_3d_vector(n, len, flag, MOVE_TOL);
    space = flag == 1;
  } else if (a->normal_state == 1 || b->normal_state == 1) {
    const float* m = a->normal_state == 1 ? a->n : b->n;
    for (int k = 0; k < 3; ++k) n[k] = m[k];
  } else {
    space = false;
  }
  if (space) {
    float d[3];
    if (!unit_between(node_xyz(a), node_xyz(b), d, MOVE_TOL)) return 0;
    if (is_point_left_of_segment(n, d, node_xyz(a), point) != 1) return 0;
  }
  const float pa[2] = {a->u, a->v}, pb[2] = {b->u, b->v};
  const float pc[2] = {static_cast<float>(u), static_cast<float>(v)};
  return calc_double_signed_area(pa, pb, pc) <= -1e-5f ? 0 : 1;
}

int can_move_paver_node(const NodeSlot* table, const ElemNode* node, const float* point, double u, double v) {
  if (!node || table[node->slot].node != node || !table[node->slot].elements) return 0;
  for (const ElemRef* r = table[node->slot].elements; r; r = r->next) {
    const ElemRec* e = r->elem;
    if (!e) return 0;
    if (e->count == 3) {
      ElemNode *before, *after;
      get_elem_node_neighbours(e, node, before, after);
      if (!before || !after || !check_tria_orientation(after, before, point, u, v)) return 0;
    } else if (e->count == 4) {
      const int k = elem_node_position(e, node);
      if (k < 0 || !is_quad_convex_with_corner_at(e, point, k)) return 0;
    } else {
      return 0;
    }
  }
  return 1;
}
