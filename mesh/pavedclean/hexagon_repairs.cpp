// Re-splitting the hexagon of triangle, quad, triangle (and quad) around a
// node into two quads, after moving ring nodes whose corners would be too
// flat or reflex.
#include <algorithm>

#include "geometry/bdy_records.h"
#include "mesh/pavedclean/paved_clean_passes.h"
#include "model/kernel_utils.h"

void rotate_node_fan(NodeFanEntry* fan, int n, int& err) {
  err = 1;
  if (n < 3 || fan[n - 1].element->count != 4 || fan[n - 2].element->count != 3) return;
  std::rotate(fan, fan + n - 2, fan + n);
  err = fan[0].element->count == 3 && fan[1].element->count == 4 && fan[2].element->count == 3 ? 0 : 1;
}

// Moves ring node r one third of the way to its smoothing target when the
// moved corner between prev and next stays convex and below 170 degrees.
// false when the move is refused.
static bool move_ring_node(PaveSurface* surf, NodeSlot* table, int count, const ElemRec* skip1,
                           const ElemRec* skip2, ElemNode* r, ElemNode* prev, ElemNode* next, const float* a,
                           const float* b, const float* normal) {
  if (r->loop_tag >= 1) return false;
  ElemNode* target = nullptr;
  find_smoothing_target(table, count, skip1, skip2, r, prev, next, a, b, target);
  float P[3];
  if (!target || !third_way_position(r, target, P)) return false;
  int ok = 0;
  check_moved_corner(P, node_xyz(prev), node_xyz(next), normal, ok);
  return ok == 1 && move_paver_node_to(surf, r, P);
}

void remesh_tqt_fan(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int n,
                    const NodeFanEntry* fan, ElemNode* N, int& err) {
  err = 0;
  if (n < 3 || fan[1].element->count != 4 || fan[2].element->count != 3) return;
  ElemNode *A = fan[0].entry, *B = fan[0].exit, *P = fan_opposite_node(fan[1], N);
  ElemNode *D = fan[2].entry, *E = fan[2].exit;
  if (!N || !A || !B || !P || !D || !E) return;
  float pn[3], db[3], m = 0;
  if (!unit_between(node_xyz(N), node_xyz(P), pn, 1e-4f, &m) || m > 2 * x) return;
  if (!unit_between(node_xyz(B), node_xyz(D), db)) return;
  ElemNode* const h[6] = {N, A, B, P, D, E};
  float e[6][3];
  for (int k = 0; k < 6; ++k)
    if (!unit_between(node_xyz(h[k]), node_xyz(h[(k + 1) % 6]), e[k])) return;
  float normal[3] = {0, 0, 0}, c[3];
  if (unit_cross(pn, db, c))
    for (int i = 0; i < 3; ++i) normal[i] += c[i];
  if (unit_cross(e[0], e[1], c))
    for (int i = 0; i < 3; ++i) normal[i] += c[i];
  if (unit_cross(e[4], e[5], c))
    for (int i = 0; i < 3; ++i) normal[i] += c[i];
  float len = 0;
  int flag = 0;
  normalize_3d_vector(normal, len, flag, 1e-4f);
  if (flag != 1) return;
  // Corners B (sides 1, 2) and D (sides 3, 4): move, leave, or give up.
  bool move[2] = {false, false};
  for (int j = 0; j < 2; ++j) {
    const float* in = e[1 + 2 * j];
    const float* out = e[2 + 2 * j];
    if (!unit_cross(in, out, c)) {
      move[j] = true;
      continue;
    }
    const float s = DOTPROD(c, normal), co = -DOTPROD(in, out);
    if (s < 1e-4f && co >= -0.866025f) return;
    move[j] = s < 1e-4f || co < -0.965926f;
  }
  if (move[0]) {
    const float a[3] = {-e[1][0], -e[1][1], -e[1][2]};
    if (!move_ring_node(surf, table, count, fan[0].element, fan[1].element, B, A, P, a, e[2], normal)) return;
  }
  if (move[1]) {
    const float a[3] = {-e[3][0], -e[3][1], -e[3][2]};
    if (!move_ring_node(surf, table, count, fan[1].element, fan[2].element, D, P, E, a, e[4], normal)) return;
  }
  ElemNode* const q0[4] = {N, A, B, P};
  ElemNode* const q1[4] = {P, D, E, N};
  reshape_paver_elem(table, list, fan[0].element, 4, q0, err);
  if (err) return;
  reshape_paver_elem(table, list, fan[1].element, 4, q1, err);
  if (err) return;
  ElemRec* gone = fan[2].element;
  discard_paver_elem(table, list, &gone);
}

// true when the corner at p between prev and next is convex about normal
// and between 15 and 165 degrees.
static bool fit_cut_corner(const float* prev, const float* p, const float* next, const float* normal) {
  float in[3], out[3], c[3];
  if (!unit_between(prev, p, in) || !unit_between(p, next, out)) return false;
  if (!unit_cross(in, out, c) || DOTPROD(c, normal) < 1e-4f) return false;
  const float co = -DOTPROD(in, out);
  return co >= -0.965926f && co <= 0.965926f;
}

void remesh_tqtq_fan(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int n,
                     const NodeFanEntry* fan, ElemNode* N, int& err) {
  err = 0;
  if (n < 4 || fan[1].element->count != 4 || fan[3].element->count != 4 || fan[2].element->count != 3) return;
  ElemNode* const r[6] = {fan[0].entry, fan[0].exit, fan_opposite_node(fan[1], N),
                          fan[2].entry, fan[2].exit, fan_opposite_node(fan[3], N)};
  for (ElemNode* p : r)
    if (!p) return;
  float normal[3];
  int flag = 0;
  get_ring_normal(N, r, 6, normal, flag);
  if (flag != 1) return;
  float e[6][3];
  for (int k = 0; k < 6; ++k)
    if (!unit_between(node_xyz(r[k]), node_xyz(r[(k + 1) % 6]), e[k])) return;
  int sign[6];
  float cosine[6];
  for (int k = 0; k < 6; ++k) {
    const float* in = e[(k + 5) % 6];
    float c[3];
    if (!unit_cross(in, e[k], c)) {
      sign[k] = 0, cosine[k] = -1;
    } else {
      sign[k] = DOTPROD(c, normal) >= 1e-4f ? 1 : -1;
      cosine[k] = -DOTPROD(in, e[k]);
    }
  }
  int j = 0;
  for (int k = 1; k < 6; ++k)
    if (corner_is_worse(sign[k], cosine[k], sign[j], cosine[j])) j = k;
  auto at = [&](int k) { return (j + k) % 6; };
  float d[3], m = 0;
  if (!unit_between(node_xyz(r[at(3)]), node_xyz(r[j]), d, 1e-4f, &m) || m > 2 * x) return;
  for (int k : {1, 2, 4, 5})
    if (sign[at(k)] < 0 && cosine[at(k)] > -0.965926f) return;
  if (!fit_cut_corner(node_xyz(r[j]), node_xyz(r[at(3)]), node_xyz(r[at(4)]), normal) ||
      !fit_cut_corner(node_xyz(r[at(3)]), node_xyz(r[j]), node_xyz(r[at(1)]), normal))
    return;
  for (int k : {1, 2, 4, 5}) {
    const int i = at(k);
    if (sign[i] >= 1 && cosine[i] >= -0.965926f) continue;
    ElemNode* rk = r[i];
    if (rk->loop_tag >= 1) return;
    const ElemRec* skip[2] = {nullptr, nullptr};
    int found = 0;
    for (int f = 0; f < n && found < 2; ++f)
      if (elem_node_position(fan[f].element, rk) >= 0) skip[found++] = fan[f].element;
    if (found == 0) return;
    const float* in = e[(i + 5) % 6];
    const float a[3] = {-in[0], -in[1], -in[2]};
    if (!move_ring_node(surf, table, count, skip[0], skip[1], rk, r[(i + 5) % 6], r[(i + 1) % 6], a, e[i], normal))
      return;
  }
  ElemNode* const q0[4] = {r[j], r[at(1)], r[at(2)], r[at(3)]};
  ElemNode* const q1[4] = {r[at(3)], r[at(4)], r[at(5)], r[j]};
  refill_node_fan(table, list, n, fan, N, 4, q0, 4, q1, err);
}
