// The diagonal swap of a quad with the triangles beside it.
#include <cmath>

#include "mesh/pavedclean/paved_clean_passes.h"
#include "model/kernel_utils.h"
#include "model/store.h"

// Sign and cosine of corner k between side k - 1 and side k.
static void quad_corner(const float sides[4][3], const float* normal, int k, float& cosine, int& sign) {
  const float* in = sides[(k + 3) % 4];
  const float* out = sides[k];
  float c[3];
  if (!unit_cross(in, out, c)) {
    sign = 0, cosine = -1;
    return;
  }
  sign = DOTPROD(c, normal) < 1e-4f ? -1 : 1;
  cosine = -DOTPROD(in, out);
}

int get_worst_quad_corner(const float sides[4][3], const float* normal, float& cosine, int& sign) {
  int worst = 0;
  quad_corner(sides, normal, 0, cosine, sign);
  for (int k = 1; k < 4; ++k) {
    float c;
    int s;
    quad_corner(sides, normal, k, c, s);
    if (corner_is_worse(s, c, sign, cosine)) worst = k, cosine = c, sign = s;
  }
  return worst;
}

// Normal and unit sides of the quad with these corner points; false when
// a diagonal, the normal or a side cannot be normalised.
static bool quad_frame(const float* const P[4], float* normal, float sides[4][3]) {
  float d1[3], d2[3];
  if (!unit_between(P[0], P[2], d1) || !unit_between(P[1], P[3], d2) || !unit_cross(d1, d2, normal)) return false;
  for (int k = 0; k < 4; ++k)
    if (!unit_between(P[k], P[(k + 1) % 4], sides[k])) return false;
  return true;
}

void get_worst_quad_angle(const int nodes[4], float& angle) {
  angle = 1000;
  const float* P[4];
  for (int k = 0; k < 4; ++k) P[k] = NODXYZ[nodes[k]];
  float normal[3], sides[4][3];
  if (!quad_frame(P, normal, sides)) return;
  float c;
  int s;
  get_worst_quad_corner(sides, normal, c, s);
  angle = corner_angle_degrees(s, c);
}

void swap_quad_triangle_diagonal(NodeSlot* table, ElemList* list, ElemRec* q, ElemRec* const neighbours[4],
                                 int& err) {
  err = 0;
  if (!q || q->count != 4) {
    err = 1;
    return;
  }
  const float* P[4];
  for (int k = 0; k < 4; ++k) {
    if (!q->nodes[k]) return;
    P[k] = node_xyz(q->nodes[k]);
  }
  float normal[3], sides[4][3];
  if (!quad_frame(P, normal, sides)) return;
  float c;
  int s;
  const int f = get_worst_quad_corner(sides, normal, c, s);
  if (s == 1 && c > -0.34202f) return;
  if (s == 1 && c > -0.5f) {
    float co;
    int so;
    quad_corner(sides, normal, (f + 2) % 4, co, so);
    if (so == 1 && co > -0.173648f) return;
  }
  ElemNode* k[5];
  ElemRec* tri[4];
  bool any = false;
  for (int m = 0; m < 4; ++m) {
    k[m] = q->nodes[(f + m) % 4];
    ElemRec* nb = neighbours[(f + m) % 4];
    tri[m] = nb && nb->count == 3 ? nb : nullptr;
    any = any || tri[m];
  }
  k[4] = k[0];
  if (!any) return;
  const float u = corner_angle_degrees(s, c);
  // Candidate quads of each side, all cut by the diagonal k0-k2.
  ElemNode* cand[4][4] = {};
  float D[4];
  float best = 1000;
  for (int m = 0; m < 4; ++m) {
    D[m] = 1000;
    if (!tri[m]) continue;
    ElemNode* apex = nullptr;
    for (int i = 0; i < 3 && !apex; ++i)
      if (tri[m]->nodes[i] != k[m] && tri[m]->nodes[i] != k[m + 1]) apex = tri[m]->nodes[i];
    if (!apex) continue;
    ElemNode* const rows[4][4] = {{k[0], apex, k[1], k[2]},
                                  {k[1], apex, k[2], k[0]},
                                  {k[2], apex, k[3], k[0]},
                                  {k[3], apex, k[0], k[2]}};
    int ids[4];
    for (int i = 0; i < 4; ++i) cand[m][i] = rows[m][i], ids[i] = rows[m][i]->node;
    float A;
    get_worst_quad_angle(ids, A);
    D[m] = A <= 900 ? std::fabs(A - 90) : A;
    if (D[m] <= 900 && D[m] < best) best = D[m];
  }
  const float U = std::fabs(u - 90);
  if (U < best) return;
  int S = -1, T = -1;
  float V1 = 900, V2 = 900;
  if (!(D[0] > 800 && D[1] > 800)) S = D[1] <= D[0] ? 1 : 0, V1 = D[S];
  if (!(D[2] > 800 && D[3] > 800)) T = D[3] <= D[2] ? 3 : 2, V2 = D[T];
  if (S < 0 && T < 0) return;
  if (V2 > V1) {
    if (V1 > U) return;
    if (V2 > 70) T = -1;
  } else {
    if (V2 > U) return;
    if (S < 0 || V1 > 70) S = -1;
  }
  if (S >= 0 && T >= 0) {
    reshape_paver_elem(table, list, q, 4, cand[S], err);
    if (err) return;
    reshape_paver_elem(table, list, tri[T], 4, cand[T], err);
    if (err) return;
    ElemRec* gone = tri[S];
    discard_paver_elem(table, list, &gone);
  } else if (S >= 0) {
    ElemNode* const rest[3] = {k[0], k[2], k[3]};
    reshape_paver_elem(table, list, q, 3, rest, err);
    if (err) return;
    reshape_paver_elem(table, list, tri[S], 4, cand[S], err);
  } else {
    ElemNode* const rest[3] = {k[0], k[1], k[2]};
    reshape_paver_elem(table, list, q, 3, rest, err);
    if (err) return;
    reshape_paver_elem(table, list, tri[T], 4, cand[T], err);
  }
}

void repair_quads_beside_triangles(PaveSurface* /*surf*/, NodeSlot* table, int /*count*/, double /*x*/,
                                   ElemList* list, int& err) {
  err = 0;
  for (ElemRec* e = list->head; e;) {
    if (e->count == 4) {
      ElemRec* nb[4];
      get_elem_edge_neighbours(table, e, nb);
      bool tri = false;
      for (int i = 0; i < 4; ++i) tri = tri || (nb[i] && nb[i]->count == 3);
      if (tri) {
        swap_quad_triangle_diagonal(table, list, e, nb, err);
        if (err) return;
      }
    }
    e = e->next;
  }
}
