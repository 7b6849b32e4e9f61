#include "mesh/front3d/front_improve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "mesh/afront_measures.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "mesh/front3d/front_advance.h"
#include "mesh/front3d/front_crossing.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_inversion.h"
#include "model/kernel_utils.h"
#include "model/store.h"

using namespace front_vec;

namespace {

const float* P(const ElemNode* n) { return NODXYZ[n->node]; }

float dotneg(const float* a, const float* b) { return -DOTPROD(a, b); }

// The side of n that names t, or -1.
int side_naming(const SurfElem* n, const SurfElem* t) {
  for (int j = 0; j < 3; ++j)
    if (n->neighbour[j] == t) return j;
  return -1;
}

int corner_index(const SurfElem* t, const ElemNode* x) {
  for (int i = 0; i < 3; ++i)
    if (t->corner[i] == x) return i;
  return -1;
}

}  // namespace

void swap_elem_diagonals_by_angles(SurfElem** head, int pole, double angle, double cosine, int* change) {
  for (SurfElem* t = head ? *head : nullptr; t; t = t->next) {
    ElemNode *A = t->corner[0], *B = t->corner[1], *C = t->corner[2];
    float eAB[3], eAC[3], eBC[3], lAB = 0, lAC = 0, lBC = 0;
    if (!unit_from(P(A), P(B), eAB, 0.001, &lAB) || !unit_from(P(A), P(C), eAC, 0.001, &lAC) ||
        !unit_from(P(B), P(C), eBC, 0.001, &lBC))
      continue;
    const float cT[3] = {DOTPROD(eAC, eAB), dotneg(eAB, eBC), DOTPROD(eBC, eAC)};
    float n[3];
    CROSSPROD(eAC, eAB, n);
    if (!unit(n, 0.001)) {
      const float lens[3] = {lAB, lBC, lAC};
      const int k = get_max_component_index(lens);
      if (t->neighbour[k]) {
        swap_surf_elem_diagonal(t, t->neighbour[k]);
        *change = 1;
      }
      continue;
    }
    for (int s : {1, 2, 0}) {
      ElemNode *X0 = t->corner[(s + 2) % 3], *X1 = t->corner[s], *X2 = t->corner[(s + 1) % 3];
      if (X1->node == pole || X2->node == pole) continue;
      SurfElem* N = t->neighbour[s];
      if (!N) continue;
      const int j = side_naming(N, t);
      if (j < 0) continue;
      ElemNode* Y = N->corner[(j + 2) % 3];
      float e1[3], e2[3], e10[3], e20[3], e12[3];
      if (!unit_from(P(X1), P(Y), e1, 0.001) || !unit_from(P(X2), P(Y), e2, 0.001)) continue;
      if (!unit_from(P(X1), P(X0), e10, 0.001) || !unit_from(P(X2), P(X0), e20, 0.001) ||
          !unit_from(P(X1), P(X2), e12, 0.001))
        continue;
      if (check_diagonal_swap(n, P(X1), P(X0), P(X2), P(Y), e10, e20, e1, e2, X1->u, X1->v, X0->u, X0->v, X2->u,
                              X2->v, Y->u, Y->v, cosine) != 1)
        continue;
      float a[3], b[3], nN[3];
      for (int k = 0; k < 3; ++k) a[k] = P(X1)[k] - P(Y)[k], b[k] = P(X2)[k] - P(Y)[k];
      CROSSPROD(a, b, nN);
      if (!unit(nN, 0.001)) continue;
      // The normals of the new triangles (X0, X1, Y) and (X0, Y, X2).
      float nT2[3], nN2[3];
      CROSSPROD(e10, e1, nT2);
      CROSSPROD(e2, e20, nN2);
      const bool new_ok = unit(nT2, 0.001) && unit(nN2, 0.001);
      float before = 10, after = 10;
      auto outer = [&](SurfElem* o, const float* nb, const float* na) {
        float on[3];
        if (!o || get_surf_elem_normal(o, on) != 1) return;
        before = std::min(before, DOTPROD(on, nb));
        if (new_ok) after = std::min(after, DOTPROD(on, na));
      };
      outer(t->neighbour[(s + 2) % 3], n, nT2);   // X0-X1
      outer(t->neighbour[(s + 1) % 3], n, nN2);   // X2-X0
      outer(N->neighbour[(j + 1) % 3], nN, nT2);  // X1-Y
      outer(N->neighbour[(j + 2) % 3], nN, nN2);  // Y-X2
      if (!new_ok) after = 10;
      bool swap = false, decided = false;
      if (before <= 1 && after <= 1) {
        before = std::clamp(before, -1.0f, 1.0f), after = std::clamp(after, -1.0f, 1.0f);
        const float aB = std::acos(before) * 57.2957763671875f, aA = std::acos(after) * 57.2957763671875f;
        if (std::fabs(aB - aA) >= angle) decided = true, swap = aB > aA;
      }
      if (!decided) {
        float eY[3];
        if (!unit_from(P(X0), P(Y), eY, 0.001)) continue;
        const float cN[3] = {DOTPROD(e12, e1), dotneg(e12, e2), DOTPROD(e1, e2)};
        const float cT2[3] = {dotneg(e10, eY), DOTPROD(e10, e1), DOTPROD(eY, e1)};
        const float cN2[3] = {dotneg(eY, e20), DOTPROD(eY, e2), DOTPROD(e20, e2)};
        float minB = 2, maxB = -2, minA = 2, maxA = -2;
        for (int k = 0; k < 3; ++k) {
          minB = std::min({minB, cT[k], cN[k]}), maxB = std::max({maxB, cT[k], cN[k]});
          minA = std::min({minA, cT2[k], cN2[k]}), maxA = std::max({maxA, cT2[k], cN2[k]});
        }
        if (minB <= -0.766044f && minA >= -0.34202f) swap = true;
        else if (minB >= -0.34202f && minA >= -0.766044f) swap = false;
        else swap = maxB > maxA;
      }
      if (!swap) continue;
      swap_surf_elem_diagonal(t, N);
      *change = 1;
      break;
    }
  }
}

int count_elems_around_node(const ElemNode* x, const SurfElem* t) {
  if (!x || !t || x->loop_tag > 0) return 0;
  const int i = corner_index(t, x);
  if (i < 0) return 0;
  int count = 1;
  const SurfElem* r = t->neighbour[i];
  for (int steps = 0; r && r != t && steps < 500; ++steps) {
    const int k = corner_index(r, x);
    if (k < 0) return 0;
    r = r->neighbour[k];
    ++count;
  }
  return count;
}

void get_boundary_node_angle(const ElemNode* x, const SurfElem* t, float& angle, int& count, int& err) {
  angle = 0, count = 0, err = 0;
  if (!x || !t || x->loop_tag == 0 || x->normal_state != 1 || x->node < 1 || corner_index(t, x) < 0) {
    err = 1;
    return;
  }
  double sum = 0;
  auto measure = [&](const SurfElem* r, int k) {
    const ElemNode *q1 = r->corner[(k + 1) % 3], *q2 = r->corner[(k + 2) % 3];
    if (q1->node < 1 || q2->node < 1) return false;
    float a[3] = {P(q1)[0], P(q1)[1], P(q1)[2]}, b[3] = {P(q2)[0], P(q2)[1], P(q2)[2]};
    project_pt_onto_plane(P(x), x->n, a);
    project_pt_onto_plane(P(x), x->n, b);
    float ua[3], ub[3];
    if (!unit_from(P(x), a, ua, 1e-4) || !unit_from(P(x), b, ub, 1e-4)) return false;
    const double c = std::clamp(double(DOTPROD(ua, ub)), -1.0, 1.0);
    sum += std::clamp(std::acos(c), 0.0, M_PI);
    ++count;
    return true;
  };
  // Walk 1 from T across the side from X to its next corner; walk 2 the
  // other way round.
  for (int walk = 0; walk < 2; ++walk) {
    const SurfElem* r = t;
    int i = corner_index(t, x);
    if (walk == 1) r = t->neighbour[(i + 2) % 3];
    for (int steps = 0; r && (walk == 0 || r != t) && steps < 500; ++steps) {
      const int k = corner_index(r, x);
      if (k < 0 || !measure(r, k)) {
        err = 1;
        return;
      }
      r = r->neighbour[walk == 0 ? k : (k + 2) % 3];
      if (walk == 0 && r == t) break;
    }
  }
  angle = float(sum);
  if (angle < 1e-7f) err = 1;
  if (angle > 6.2831855f) angle = 6.2831855f;
}

int get_equivalent_valence(double angle, int count) {
  if (count <= 0 || angle < 1e-7) return 0;
  const float x = float(6.2831855f / float(angle)) * float(count);
  const int k = int(x);
  return x - float(k) > 0.5f ? k + 1 : k;
}

int has_valid_node_normals(const SurfElem* t) {
  if (!t) return 0;
  for (const ElemNode* c : t->corner)
    if (!c || c->normal_state != 1) return 0;
  return 1;
}

int check_valence_swap(const float* n, const float* px1, const float* px0, const float* px2, float* py, double u1,
                       double v1, double u0, double v0, double u2, double v2, double uy, double vy) {
  const double t = double(1e-4f);
  auto flat = [t](double a, double b, double y) {
    return std::fabs(a - b) < t && std::fabs(a - y) < t && std::fabs(b - y) < t;
  };
  if (flat(u1, u0, uy) || flat(v1, v0, vy) || flat(u2, u0, uy) || flat(v2, v0, vy)) return -1;
  const float yo[3] = {py[0], py[1], py[2]};
  project_pt_onto_plane(px0, n, py);
  float v1v[3], v2v[3], c[3];
  if (!unit_from(px1, py, v1v, 0.01) || !unit_from(px1, px0, v2v, 0.01)) return -1;
  CROSSPROD(v2v, v1v, c);
  if (!unit(c, 0.01) || DOTPROD(c, n) < 0.087156f) return -1;
  float v3[3], v4[3];
  if (!unit_from(px2, py, v3, 0.01) || !unit_from(px2, px0, v4, 0.01)) return -1;
  CROSSPROD(v3, v4, c);
  if (DOTPROD(c, n) < 0.087156f) return -1;
  float w1[3], w2[3];
  if (!unit_from(px1, yo, w1, 0.01) || !unit_from(px2, yo, w2, 0.01)) return -1;
  if (DOTPROD(v2v, w1) < -0.939693f || DOTPROD(v4, w2) < -0.939693f) return -1;
  return 1;
}

void swap_elem_diagonals_by_valence(SurfElem** head, int n, int* err) {
  *err = 0;
  if (!head || n <= 0) return;
  // The valence of x around t; for a boundary node also its angle and
  // count. false: not to be used.
  struct Val {
    int v = 0;
    bool boundary = false;
    float angle = 0;
    int count = 0;
  };
  auto valence = [](const ElemNode* x, const SurfElem* t, Val& out) {
    out = Val{};
    if (x->loop_tag == 0) {
      out.v = count_elems_around_node(x, t);
    } else {
      int e = 0;
      out.boundary = true;
      get_boundary_node_angle(x, t, out.angle, out.count, e);
      if (e || out.count <= 0) return false;
      out.v = get_equivalent_valence(out.angle, out.count);
    }
    return out.v > 0;
  };
  auto changed = [](const Val& x, int d, int& v) {
    if (!x.boundary) {
      v = x.v + d;
      return true;
    }
    if (x.count + d <= 0) return false;
    v = get_equivalent_valence(x.angle, x.count + d);
    return true;
  };
  for (SurfElem* t = *head; t; t = t->next) {
    if (!has_valid_node_normals(t)) continue;
    float u1[3], u2[3], nT[3];
    if (!unit_from(P(t->corner[0]), P(t->corner[1]), u1, 1e-4) ||
        !unit_from(P(t->corner[0]), P(t->corner[2]), u2, 1e-4))
      continue;
    CROSSPROD(u2, u1, nT);
    if (!unit(nT, 1e-4)) continue;
    Val v[3];
    if (!valence(t->corner[0], t, v[0]) || !valence(t->corner[1], t, v[1]) || !valence(t->corner[2], t, v[2]))
      continue;
    for (int s : {1, 2, 0}) {
      const int i0 = (s + 2) % 3, i1 = s, i2 = (s + 1) % 3;
      SurfElem* N = t->neighbour[s];
      if (!N || has_valid_node_normals(N) != 1) continue;
      const int oy = get_opposite_node_index(N, t);
      if (oy < 0) continue;
      ElemNode* Y = N->corner[oy];
      Val vy;
      if (!valence(Y, N, vy)) continue;
      auto sq = [](int x) { return (x - 6) * (x - 6); };
      const int Eb = sq(v[0].v) + sq(v[1].v) + sq(v[2].v) + sq(vy.v);
      int a0 = 0, a1 = 0, a2 = 0, ay = 0;
      if (!changed(v[i0], 1, a0) || !changed(v[i1], -1, a1) || !changed(v[i2], -1, a2) || !changed(vy, 1, ay))
        continue;
      const int Ea = sq(a0) + sq(a1) + sq(a2) + sq(ay);
      const ElemNode *X0 = t->corner[i0], *X1 = t->corner[i1], *X2 = t->corner[i2];
      float py[3] = {P(Y)[0], P(Y)[1], P(Y)[2]};
      if (check_valence_swap(nT, P(X1), P(X0), P(X2), py, X1->u, X1->v, X0->u, X0->v, X2->u, X2->v, Y->u, Y->v) ==
              1 &&
          Eb - Ea >= n) {
        swap_surf_elem_diagonal(t, N);
        break;
      }
    }
  }
}

PolySeg* create_poly_seg_ptr(ElemNode* first, ElemNode* second, SurfElem* t) {
  auto* p = new (std::nothrow) PolySeg;
  if (!p) {
    std::printf("create_poly_seg_ptr: out of memory\n");
    return nullptr;
  }
  p->first = first, p->second = second, p->element = t;
  return p;
}

void set_up_internal_node_record(SurfElem** head, ElemNodeSlot* table, int rows, InternalNodeRec* recs, int count,
                                 int& err) {
  err = 0;
  for (SurfElem* t = *head; t; t = t->next)
    for (int i = 0; i < 3; ++i) {
      ElemNode* x = t->corner[i];
      if (!x || x->loop_tag != 0 || x->slot < 0 || x->slot >= rows) continue;
      const int r = table[x->slot].interior_index;
      if (r < 0 || r >= count || recs[r].node != x) continue;
      PolySeg* p = create_poly_seg_ptr(t->corner[(i + 2) % 3], t->corner[(i + 1) % 3], t);
      if (!p) {
        std::printf("set_up_internal_node_record: out of memory.\n");
        err = 1;
        return;
      }
      p->next = recs[r].ring;
      recs[r].ring = p;
      ++recs[r].ring_count;
    }
}

void get_tri_quality(const float* A, const float* Pt, const float* B, float& q, float& c) {
  q = 0, c = -1;
  float ba[3], bp[3], n[3];
  for (int k = 0; k < 3; ++k) ba[k] = B[k] - A[k], bp[k] = B[k] - Pt[k];
  CROSSPROD(ba, bp, n);
  const float nn = DOTPROD(n, n);
  if (nn < 1e-10f) return;
  float pa[3], uba[3], ubp[3];
  if (!unit_from(A, Pt, pa, 0.001) || !unit_from(A, B, uba, 0.001) || !unit_from(Pt, B, ubp, 0.001)) return;
  // Angles at A (to P and B), at P (to A and B), at B (to A and P).
  c = std::min({DOTPROD(pa, uba), dotneg(pa, ubp), DOTPROD(uba, ubp)});
  const float S = get_squared_distance(Pt, A) + get_squared_distance(B, A) + get_squared_distance(B, Pt);
  q = S < 1e-9f ? 0 : std::sqrt(nn) / S * 3.4641016f;
}

int get_ring_quality(PolySeg* ring, const float* Pt, double threshold, float& minc) {
  minc = 1;
  int result = 1;
  for (PolySeg* p = ring; p; p = p->next) {
    if (!p->first || !p->second || p->first->node < 1 || p->second->node < 1) return 0;
    get_tri_quality(P(p->first), Pt, P(p->second), p->quality, p->largest_cos);
    if (p->quality < threshold) result = 0;
    minc = std::min(minc, p->largest_cos);
  }
  return result;
}

int accept_ring_at_point(PolySeg* ring, const float* Pt, double threshold, double minc_old, int& good) {
  good = 1;
  int up = 0, down = 0, bigup = 0, bigdown = 0;
  double sum = 0;
  float minc = 1;
  for (PolySeg* p = ring; p; p = p->next) {
    if (!p->first || !p->second || p->first->node < 1 || p->second->node < 1) return 0;
    float q = 0, c = 0;
    get_tri_quality(P(p->first), Pt, P(p->second), q, c);
    if (q < threshold) good = 0;
    const float d = q - p->quality;
    if (d >= 0) {
      ++up;
      if (d >= 0.25f) ++bigup;
    } else {
      ++down;
      if (d <= -0.4f) ++bigdown;
    }
    sum += d;
    minc = std::min(minc, c);
  }
  if (up + down == 0 || up == 0 || bigdown > bigup) return 0;
  if (minc < -0.707169f && minc_old > -0.173648) return 0;
  if (sum / (up + down) < -0.4) return 0;
  return 1;
}

int check_ring_at_point(const PolySeg* ring, const float* Pt, double u, double v) {
  for (const PolySeg* p = ring; p; p = p->next) {
    const ElemNode *a = p->first, *b = p->second;
    if (!a || !b || a->node < 1 || b->node < 1) return 0;
    float m[3];
    bool have = false;
    if (a->normal_state == 1 && b->normal_state == 1) {
      for (int k = 0; k < 3; ++k) m[k] = (a->n[k] + b->n[k]) / 2;
      have = unit(m, 0.001);
    } else if (a->normal_state == 1 || b->normal_state == 1) {
      const float* src = a->normal_state == 1 ? a->n : b->n;
      std::copy(src, src + 3, m);
      have = true;
    }
    if (have) {
      float w[3];
      if (!unit_from(P(a), P(b), w, 0.001)) return 0;
      if (!is_point_left_of_segment(m, w, P(a), Pt)) return 0;
    }
    if (twice_signed_area(a->u, a->v, b->u, b->v, u, v) <= -1e-5f) return 0;
  }
  return 1;
}

void get_ring_centroid(const PolySeg* ring, int count, float* centroid, int& err) {
  err = 0;
  if (count <= 0) {
    err = 1;
    return;
  }
  float s[3] = {0, 0, 0};
  for (const PolySeg* p = ring; p; p = p->next) {
    if (!p->first || p->first->node < 1) {
      err = 1;
      return;
    }
    for (int k = 0; k < 3; ++k) s[k] += P(p->first)[k];
  }
  for (int k = 0; k < 3; ++k) centroid[k] = s[k] / float(count);
}

void relocate_internal_node(const FrontSurfData& sd, int k, InternalNodeRec* recs, int count, ElemNodeSlot* table,
                            int rows, double threshold, int* moved, int* err) {
  *err = 0;
  if (k < 0 || k >= count) return;
  InternalNodeRec& r = recs[k];
  ElemNode* x = r.node;
  if (!r.active || !x || x->loop_tag > 0 || !r.ring || x->node < 1) return;
  const float p0[3] = {P(x)[0], P(x)[1], P(x)[2]};
  float minc = 1;
  if (get_ring_quality(r.ring, p0, threshold, minc) == 1) {
    r.active = 0;
    return;
  }
  if (r.ring_count <= 0) return;
  float pc[3];
  int e = 0;
  get_ring_centroid(r.ring, r.ring_count, pc, e);
  if (e) return;
  float S[3], u = 0, v = 0;
  project_point_onto_surf(sd.s, sd.net, sd.w, sd.bin, pc, x->u, x->v, p0, S, u, v, e);
  if (e) return;
  if (!check_ring_at_point(r.ring, S, u, v)) return;
  int good = 0;
  if (accept_ring_at_point(r.ring, S, threshold, minc, good) != 1) return;
  float d = 0;
  DIST3D(p0, S, d);
  if (d < 0.001f) return;
  *moved = 1;
  if (good == 1) r.active = 0;
  for (int c = 0; c < 3; ++c) NODXYZ[x->node][c] = S[c];
  x->u = u, x->v = v;
  float nn[3];
  calc_nurbs_surface_normal(sd.s, sd.net, sd.w, sd.bin, u, v, nn, e, 0.002);
  if (!e) std::copy(nn, nn + 3, x->n);
  x->normal_state = e ? 0 : 1;
  for (PolySeg* p = r.ring; p; p = p->next) {
    const ElemNode* f = p->first;
    if (!f || f->slot < 0 || f->slot >= rows) continue;
    const int j = table[f->slot].interior_index;
    if (j >= 0 && j < count && !recs[j].active) recs[j].active = 1;
  }
}

void run_internal_node_sweeps(const FrontSurfData& sd, ElemNodeSlot* table, int rows, InternalNodeRec* recs,
                              int count, int& err) {
  err = 0;
  if (count <= 0) return;
  for (int sweep = 0; sweep < 20; ++sweep) {
    int moved = 0;
    for (int k = 0; k < count; ++k)
      if (recs[k].active) relocate_internal_node(sd, k, recs, count, table, rows, 0.99, &moved, &err);
    if (!moved) break;
  }
}

void free_internal_node_records(InternalNodeRec** recs, int count) {
  if (!*recs) return;
  for (int k = 0; k < count; ++k)
    for (PolySeg* p = (*recs)[k].ring; p;) {
      PolySeg* next = p->next;
      delete p;
      p = next;
    }
  delete[] *recs;
  *recs = nullptr;
}

void smooth_internal_nodes(const FrontSurfData& sd, SurfElem** head, ElemNodeSlot* table, int rows, int* err) {
  *err = 0;
  if (rows <= 0) return;
  int count = 0;
  for (int r = 0; r < rows; ++r) {
    if (!table[r].node) continue;
    if (table[r].node->loop_tag == 0) ++count;
    else table[r].interior_index = -1;
  }
  if (count == 0) return;
  InternalNodeRec* recs = new (std::nothrow) InternalNodeRec[size_t(count)];
  if (!recs) return;
  int k = 0;
  for (int r = 0; r < rows; ++r)
    if (table[r].node && table[r].node->loop_tag == 0) {
      recs[k].node = table[r].node;
      table[r].interior_index = k++;
    }
  set_up_internal_node_record(head, table, rows, recs, count, *err);
  int e = 0;
  if (!*err) run_internal_node_sweeps(sd, table, rows, recs, count, e);
  free_internal_node_records(&recs, count);
}
