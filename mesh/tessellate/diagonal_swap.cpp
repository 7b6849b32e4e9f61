#include "mesh/tessellate/diagonal_swap.h"

#include <cmath>

#include "mesh/delaunay.h"
#include "mesh/front3d/surf_eval.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

constexpr double DEGENERATE_3D = 5e-6;

void diff(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}

// out = unit(a x b); returns 1 when the cross product is not degenerate.
int unit_cross(const float* a, const float* b, float* out) {
  CROSSPROD(a, b, out);
  float len = 0;
  int flag = 0;
  normalize_3d_vector_sq(out, len, flag, DEGENERATE_3D);
  return flag == 1;
}

int unit(float* v) {
  float len = 0;
  int flag = 0;
  normalize_3d_vector_sq(v, len, flag, DEGENERATE_3D);
  return flag == 1;
}

float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

int unit_2d(const DelaunayVertex* to, const DelaunayVertex* from, float* out) {
  out[0] = to->x - from->x, out[1] = to->y - from->y;
  float l2 = out[0] * out[0] + out[1] * out[1];
  if (l2 < 1e-8f) return 0;
  float l = std::sqrt(l2);
  out[0] /= l, out[1] /= l;
  return 1;
}

const float* point(const DelaunayVertex* v) { return NODXYZ[v->id]; }

}  // namespace

int check_swap_convexity(const DelaunayVertex* e1, const DelaunayVertex* x, const DelaunayVertex* e2,
                         const DelaunayVertex* d) {
  constexpr float MARGIN = 0.052336f;  // sin 3 degrees
  float a[2], b[2], c[2], e[2];
  if (!unit_2d(d, e1, a) || !unit_2d(x, e1, b) || cross_2d(b, a) < MARGIN) return -1;
  if (!unit_2d(d, e2, c) || !unit_2d(x, e2, e) || cross_2d(c, e) < MARGIN) return -1;
  return 1;
}

void swap_folded_diagonals(Triangulation* tri, int& status, int& swapped) {
  status = 0;
  if (!tri) return;
  for (DelaunayTriangle* t = tri->first; t; t = t->next) {
    if (t->mark != 0) continue;
    DelaunayVertex *A = t->v[0], *B = t->v[1], *K = t->v[2];
    if (A->id < 0 || B->id < 0 || K->id < 0) continue;
    float ab[3], ak[3], bk[3];
    diff(point(B), point(A), ab);
    diff(point(K), point(A), ak);
    diff(point(K), point(B), bk);
    // Coinciding nodes: the vertex takes the other's node in every triangle.
    if (!unit(ab)) {
      B->id = A->id, t->mark = 1;
      continue;
    }
    if (!unit(ak)) {
      K->id = A->id, t->mark = 1;
      continue;
    }
    if (!unit(bk)) {
      K->id = B->id, t->mark = 1;
      continue;
    }
    float n[3], ka[3], ba[3];
    diff(point(K), point(A), ka);
    diff(point(B), point(A), ba);
    int n_ok = unit_cross(ka, ba, n);
    // Neighbours across BK, KA, AB: edge (E1, E2) and T's third vertex X.
    const int edge[3] = {1, 2, 0};
    for (int e : edge) {
      DelaunayTriangle* nb = t->nb[e];
      if (!nb || nb->mark != 0) continue;
      DelaunayVertex *E1 = t->v[e], *E2 = t->v[(e + 1) % 3], *X = t->v[(e + 2) % 3];
      int err = 0;
      int k = opposite_vertex_index(nb, t, err);
      if (err) {
        status = 1;
        swapped = 0;
        return;
      }
      DelaunayVertex* D = nb->v[k];
      float de1[3], de2[3], n2[3];
      diff(point(E1), point(D), de1);
      diff(point(E2), point(D), de2);
      float c1[3] = {de1[0], de1[1], de1[2]}, c2[3] = {de2[0], de2[1], de2[2]};
      if (!unit(c1) || !unit(c2)) continue;
      int n2_ok = unit_cross(de1, de2, n2);
      if (!n_ok && !n2_ok) continue;
      if (check_swap_convexity(E1, X, E2, D) != 1) continue;
      float c = (n_ok && n2_ok) ? dot(n, n2) : -1.0f;
      bool swap = c < 0.34202f;
      if (!swap && c < 0.866025f) {
        float a1[3], b1[3], a2[3], b2[3], m1[3], m2[3];
        diff(point(D), point(E2), a1);
        diff(point(X), point(E2), b1);
        diff(point(X), point(E1), a2);
        diff(point(D), point(E1), b2);
        if (unit_cross(a1, b1, m1) && unit_cross(a2, b2, m2) && dot(m1, m2) >= 0.866025f) swap = true;
      }
      if (!swap) continue;
      swap_diagonal(t, nb, err);
      if (err) {
        status = 1;
        swapped = 0;
        return;
      }
      swapped = 1;
      break;
    }
  }
}
