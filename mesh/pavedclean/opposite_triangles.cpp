// Two triangles across opposite sides of a quad: the hexagon of the three
// is re-split into two quads through its worst corner.
#include "geometry/bdy_records.h"
#include "mesh/pavedclean/paved_clean_passes.h"
#include "mesh/quadpaver/front_links.h"
#include "model/kernel_utils.h"

// The unit vector v in p's tangent plane (when p's metric is valid).
static bool tangent_unit(const ElemNode* p, float* v) {
  if (p->normal_state == 1) project_to_tangent_plane(p->n, v);
  float len = 0;
  int flag = 0;
  normalize_3d_vector(v, len, flag, 1e-4f);
  return flag == 1;
}

int check_quad_shape(ElemNode* const nodes[4], double least_cos) {
  for (int k = 0; k < 4; ++k)
    if (!nodes[k]) return 0;
  float d1[3], d2[3], normal[3];
  if (!unit_between(node_xyz(nodes[0]), node_xyz(nodes[2]), d1) ||
      !unit_between(node_xyz(nodes[1]), node_xyz(nodes[3]), d2) || !unit_cross(d1, d2, normal))
    return 0;
  for (int k = 0; k < 4; ++k) {
    const ElemNode* p = nodes[k];
    float v[3], u[3], c[3];
    sub3(node_xyz(nodes[(k + 1) % 4]), node_xyz(p), v);
    sub3(node_xyz(nodes[(k + 3) % 4]), node_xyz(p), u);
    unit_cross(v, u, c);  // left as it is when too short to normalise
    if (DOTPROD(c, normal) <= 1e-4f) return 0;
    if (!tangent_unit(p, u) || !tangent_unit(p, v)) return 0;
    if (DOTPROD(u, v) < least_cos) return 0;
  }
  return 1;
}

int merge_triangle_quad_triangle(NodeSlot* table, int /*count*/, double x, ElemList* list, ElemRec* q,
                                 ElemRec* const neighbours[4], ElemRec*& gone, int& err) {
  err = 0;
  gone = nullptr;
  if (!q || q->count != 4) return 0;
  int i = 0;
  while (i < 4 && !(neighbours[i] && neighbours[i]->count == 3)) ++i;
  if (i == 4) return 0;
  const int j = (i + 2) % 4;
  if (!neighbours[j] || neighbours[j]->count != 3) return 0;
  ElemRec *T1 = neighbours[i], *T2 = neighbours[j];
  ElemNode *a = q->nodes[i], *b = q->nodes[(i + 1) % 4], *c = q->nodes[j], *d = q->nodes[(j + 1) % 4];
  ElemNode *apex1 = nullptr, *apex2 = nullptr;
  for (int k = 0; k < 3; ++k) {
    if (!apex1 && T1->nodes[k] != a && T1->nodes[k] != b) apex1 = T1->nodes[k];
    if (!apex2 && T2->nodes[k] != c && T2->nodes[k] != d) apex2 = T2->nodes[k];
  }
  if (!apex1 || !apex2) return 0;
  ElemNode* const h[6] = {a, apex1, b, c, apex2, d};
  for (int k = 0; k < 6; ++k) {
    if (!h[k] || h[k]->normal_state != 1) return 0;
    for (int m = 0; m < k; ++m)
      if (DOTPROD(h[k]->n, h[m]->n) < 0.258819f) return 0;
  }
  float db[3], ca[3], normal[3];
  if (!unit_between(node_xyz(d), node_xyz(b), db) || !unit_between(node_xyz(a), node_xyz(c), ca) ||
      !unit_cross(db, ca, normal))
    return 0;
  float e[6][3];
  for (int k = 0; k < 6; ++k) sub3(node_xyz(h[(k + 1) % 6]), node_xyz(h[k]), e[k]);
  int w = 0, ws = 0;
  float wc = 0;
  for (int k = 0; k < 6; ++k) {
    const float* in = e[(k + 5) % 6];
    float cr[3];
    int s;
    float co;
    if (!unit_cross(in, e[k], cr)) {
      s = 0, co = -1;
    } else {
      s = DOTPROD(cr, normal) >= 1e-4f ? 1 : -1;
      float u[3] = {-in[0], -in[1], -in[2]}, v[3] = {e[k][0], e[k][1], e[k][2]};
      if (!tangent_unit(h[k], u) || !tangent_unit(h[k], v)) return 0;
      co = DOTPROD(u, v);
    }
    if (k == 0 || corner_is_worse(s, co, ws, wc)) w = k, ws = s, wc = co;
  }
  float dist = 0;
  DIST3D(node_xyz(h[w]), node_xyz(h[(w + 3) % 6]), dist);
  if (dist > 2 * x) return 0;
  ElemNode* const q0[4] = {h[w], h[(w + 1) % 6], h[(w + 2) % 6], h[(w + 3) % 6]};
  ElemNode* const q1[4] = {h[(w + 3) % 6], h[(w + 4) % 6], h[(w + 5) % 6], h[w]};
  if (!check_quad_shape(q0, -0.996195) || !check_quad_shape(q1, -0.996195)) return 0;
  reshape_paver_elem(table, list, q, 4, q0, err);
  if (err) return 0;
  reshape_paver_elem(table, list, T1, 4, q1, err);
  if (err) return 0;
  gone = T2;
  return 1;
}

void merge_quads_between_triangles(PaveSurface* /*surf*/, NodeSlot* table, int count, double x, ElemList* list,
                                   int& err) {
  err = 0;
  for (ElemRec* e = list->head; e;) {
    ElemRec* next = e->next;
    ElemRec* nb[4];
    if (e->count == 4) {
      get_elem_edge_neighbours(table, e, nb);
      const bool all = nb[0] && nb[1] && nb[2] && nb[3];
      auto tri = [&](int k) { return nb[k]->count == 3; };
      if (all && ((tri(0) && tri(2)) || (tri(1) && tri(3)))) {
        ElemRec* gone = nullptr;
        const int made = merge_triangle_quad_triangle(table, count, x, list, e, nb, gone, err);
        if (err) return;
        if (made && gone) {
          if (gone == next) next = gone->next;
          discard_paver_elem(table, list, &gone);
        }
      }
    }
    e = next;
  }
}
