#include "mesh/domain_swap_passes.h"

#include <cmath>
#include <initializer_list>

#include "mesh/afront_measures.h"
#include "mesh/domain_triangulation.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

const float* point_of(const TriVertex* v) { return NODXYZ[v->node]; }

bool unit_between(const float* from, const float* to, float* out, float& len) {
  for (int k = 0; k < 3; ++k) out[k] = to[k] - from[k];
  int flag = 0;
  float tol = 0.001f;
  UNITVECTOL(out, flag, len, tol);
  return flag == 1;
}

// The per-triangle quantities of a sweep; false when an edge is too short.
struct Measures {
  float len[3];  // edge k's length
  float cosv[3];  // angle cosine at vertex k
  float n[3];
  bool normal_ok = false;
};
bool measure(const FrontTriangle* t, Measures& m) {
  const float* p0 = point_of(t->vertex[0]);
  const float* p1 = point_of(t->vertex[1]);
  const float* p2 = point_of(t->vertex[2]);
  float e01[3], e02[3], e12[3];
  if (!unit_between(p0, p1, e01, m.len[0]) || !unit_between(p1, p2, e12, m.len[1]) ||
      !unit_between(p0, p2, e02, m.len[2]))
    return false;
  CROSSPROD(e02, e01, m.n);
  int flag = 0;
  float l = 0, tol = 0.001f;
  UNITVECTOL(m.n, flag, l, tol);
  m.normal_ok = flag == 1;
  m.cosv[0] = DOTPROD(e02, e01);
  m.cosv[1] = -DOTPROD(e12, e01);
  m.cosv[2] = DOTPROD(e12, e02);
  return true;
}

enum Outcome { NEXT_EDGE, SWAPPED, BROKEN };

// Swaps t's edge k with its neighbour.
Outcome swap_edge(FrontTriangle* t, int k, int& changed) {
  if (!swap_neighbor_triangles(t, t->neighbour[k])) {
    changed = 0;
    return BROKEN;
  }
  changed = 1;
  return SWAPPED;
}

// The sweep shared by the passes: rule(t, m, k, far) decides edge k.
template <class Rule>
void sweep(FrontTriangle* list, bool skip_paired, int& changed, Rule rule) {
  for (FrontTriangle* t = list; t; t = t->next) {
    if (skip_paired && t->spouse) continue;
    Measures m;
    if (!measure(t, m)) continue;
    if (!m.normal_ok) {
      const int k = get_max_component_index(m.len);
      FrontTriangle* nb = t->neighbour[k];
      if (nb && !nb->spouse && swap_edge(t, k, changed) == BROKEN) return;
      continue;
    }
    for (int k : {1, 2, 0}) {
      const Outcome o = rule(t, m, k);
      if (o == BROKEN) {
        changed = 0;
        return;
      }
      if (o == SWAPPED) break;
    }
  }
}

// The far vertex of t's edge k, null when the links are broken.
TriVertex* far_vertex(const FrontTriangle* t, int k) {
  const FrontTriangle* nb = t->neighbour[k];
  const int j = triangle_opposed_vertex(nb, t);
  return j < 0 ? nullptr : nb->vertex[j];
}

// The mean-plane swap test of edge k: (a, opposite, b) and the far vertex.
int mean_plane_test(const FrontTriangle* t, const Measures& m, int k, const TriVertex* d) {
  const TriVertex* a = t->vertex[k];
  const TriVertex* o = t->vertex[(k + 2) % 3];
  const TriVertex* b = t->vertex[(k + 1) % 3];
  return check_swap_in_mean_plane(m.n, point_of(a), point_of(o), point_of(b), point_of(d), a->u, a->v, o->u, o->v,
                                  b->u, b->v, d->u, d->v);
}

template <bool Chord>
void chord_and_length(FrontTriangle* list, const int& s, const float& h, float chord, int& changed) {
  sweep(list, true, changed, [&](FrontTriangle* t, const Measures& m, int k) {
    FrontTriangle* nb = t->neighbour[k];
    if (!nb || nb->spouse) return NEXT_EDGE;
    const TriVertex* d = far_vertex(t, k);
    if (!d) return BROKEN;
    if (mean_plane_test(t, m, k, d) != 1) return NEXT_EDGE;
    const TriVertex* a = t->vertex[k];
    const TriVertex* o = t->vertex[(k + 2) % 3];
    const TriVertex* b = t->vertex[(k + 1) % 3];
    if (Chord) {
      float d_old = 0, d_new = 0;
      const int r_old = calc_edge_chord_deviation(s, point_of(a), point_of(b), a->u, a->v, b->u, b->v, chord, d_old);
      calc_edge_chord_deviation(s, point_of(o), point_of(d), o->u, o->v, d->u, d->v, chord, d_new);
      if (r_old == 1 && d_old > d_new) return swap_edge(t, k, changed);
    }
    float lnew = 0;
    DIST3D(point_of(o), point_of(d), lnew);
    return length_rule_swaps(m.len[k], lnew, h) ? swap_edge(t, k, changed) : NEXT_EDGE;
  });
}

}  // namespace

int length_rule_swaps(double l, double lnew, double h) {
  if (l <= 1.5 * h) return 0;
  return lnew < 1.1 * h || (l > 1.7 * h && lnew < 1.42 * h) || (l > 2 * h && 0.9 * l > lnew) ? 1 : 0;
}

void swap_edges_for_chord_and_length(FrontTriangle* list, const int& s, const float& h, const float& chord, int,
                                     int& changed) {
  chord_and_length<true>(list, s, h, chord, changed);
}

void swap_edges_for_length(FrontTriangle* list, const int& s, const float& h, const float& chord, int,
                           int& changed) {
  chord_and_length<false>(list, s, h, chord, changed);
}

void swap_obtuse_edges_for_surface_normal(FrontTriangle* list, const int& s, SurfNet net, SurfWeights w,
                                          BinTable bin, int excluded, int& changed) {
  // Vertex V_i is opposite edge (i + 1) mod 3; the edges are tried 1, 2, 0.
  sweep(list, false, changed, [&](FrontTriangle* t, const Measures& m, int k) {
    const int i = (k + 2) % 3;  // the vertex opposite edge k
    const TriVertex* o = t->vertex[i];
    FrontTriangle* nb = t->neighbour[k];
    if (!(m.cosv[i] < -0.866f) || o->node == excluded || !nb) return NEXT_EDGE;
    const int j = triangle_opposed_vertex(nb, t);
    if (j < 0) return BROKEN;
    float c = 0, p[3];
    if (calc_vertex_angle_cos(nb, j, c, p) != 1 || !(c > 0)) return NEXT_EDGE;
    float ns[3];
    int err = 0;
    calc_nurbs_surface_normal(s, net, w, bin, o->u, o->v, ns, err, 0.002);
    if (err) return NEXT_EDGE;
    const float dot = DOTPROD(m.n, ns);
    const TriVertex* d = nb->vertex[j];
    if (std::fabs(dot) < 0.642788f) return mean_plane_test(t, m, k, d) == 1 ? swap_edge(t, k, changed) : NEXT_EDGE;
    if (dot < 0) {
      const TriVertex* a = t->vertex[k];
      const TriVertex* b = t->vertex[(k + 1) % 3];
      float nn[3];
      int flag = 0;
      const int r = check_swap_in_mean_plane_normal(m.n, point_of(a), point_of(o), point_of(b), point_of(d), a->u,
                                                    a->v, o->u, o->v, b->u, b->v, d->u, d->v, nn, flag);
      if (r == 1 && flag == 1 && DOTPROD(nn, m.n) < -0.642788f) return swap_edge(t, k, changed);
    }
    return NEXT_EDGE;
  });
}
