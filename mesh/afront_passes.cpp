#include "mesh/afront_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/nurbs_eval.h"
#include "mesh/afront_measures.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

const float* P(const TriVertex* t) {
  static const float none[3] = {0, 0, 0};
  return t && t->node >= 1 && t->node <= NODE_SLOTS ? NODXYZ[t->node] : none;
}

bool unit_diff(const float* to, const float* from, float* out, float tol = 0.001f) {
  for (int k = 0; k < 3; ++k) out[k] = to[k] - from[k];
  int flag = 0;
  float len = 0;
  UNITVECTOL(out, flag, len, tol);
  return flag == 1;
}

bool unit(float* v, float tol = 0.001f) {
  int flag = 0;
  float len = 0;
  UNITVECTOL(v, flag, len, tol);
  return flag == 1;
}

// N's vertex across from T, or null (message printed) for a broken link.
TriVertex* far_vertex(const FrontTriangle* t, const FrontTriangle* n) {
  const int k = triangle_opposed_vertex(n, t);
  return k < 0 ? nullptr : n->vertex[k];
}

int class_of(const GridBands& g, double u1, double u2, double v1, double v2, int& cu, int& cv) {
  const double box[4] = {u1, u2, v1, v2};
  cu = get_grid_crossing_class(g.nu, 0, g.ulines, g.vlines, g.u_above, g.u_below, g.v_above, g.v_below, box);
  cv = get_grid_crossing_class(0, g.nv, g.ulines, g.vlines, g.u_above, g.u_below, g.v_above, g.v_below, box);
  return std::max(cu, cv);
}

int class_of(const GridBands& g, const TriVertex* a, const TriVertex* b) {
  int cu, cv;
  return class_of(g, a->u, b->u, a->v, b->v, cu, cv);
}

bool on_node(const TriVertex* v, int excluded) { return v->node == excluded; }
bool has_node(const FrontTriangle* t, int excluded) {
  return on_node(t->vertex[0], excluded) || on_node(t->vertex[1], excluded) || on_node(t->vertex[2], excluded);
}

// The table of angle pairs that makes a grid-crossing edge a candidate.
bool grid_swap_row(float cos_a, float cos_f, int c_new, int c_old) {
  if (cos_a < 0 && cos_f > 0 && c_new < c_old) return true;
  if (cos_a < -0.5f && c_old == 3) return true;
  if (cos_a < -0.707169f && c_old == 2) return true;
  if (cos_a < -0.34202f && cos_f > 0.642788f && c_old >= 2) return true;
  static const float rows[][2] = {{-0.939693f, 0},         {-0.866f, 0.173648f},    {-0.766044f, 0.34202f},
                                  {-0.642788f, 0.642788f}, {-0.573576f, 0.707169f}, {-0.5f, 0.766044f},
                                  {-0.422618f, 0.819152f}, {-0.34202f, 0.866025f},  {-0.173648f, 0.939693f},
                                  {-0.087155f, 0.965926f}, {0, 0.984808f}};
  for (const auto& r : rows)
    if (cos_a < r[0] && cos_f > r[1]) return true;
  return false;
}

// Smallest and largest cosine of the angles of triangle p0, p1, p2.
bool angle_range(const float* p0, const float* p1, const float* p2, float& cmin, float& cmax) {
  float a[3], b[3], c[3];
  if (!unit_diff(p1, p0, a) || !unit_diff(p2, p0, b) || !unit_diff(p2, p1, c)) return false;
  const float c0 = DOTPROD(a, b), c1 = -DOTPROD(a, c), c2 = DOTPROD(b, c);
  cmin = std::min({cmin, c0, c1, c2});
  cmax = std::max({cmax, c0, c1, c2});
  return true;
}

bool normal3(const float* p0, const float* p1, const float* p2, float* n) {
  float a[3], b[3];
  if (!unit_diff(p1, p0, a) || !unit_diff(p1, p2, b)) return false;
  CROSSPROD(a, b, n);
  return unit(n);
}

}  // namespace

int swap_grid_crossing_edges(FrontTriangle* list, const GridBands& grid, int singular, int side,
                             int excluded, int& changed) {
  for (FrontTriangle* t = list; t; t = t->next) {
    const float* p0 = P(t->vertex[0]);
    const float* p1 = P(t->vertex[1]);
    const float* p2 = P(t->vertex[2]);
    float e01[3], e02[3], e12[3], nt[3];
    if (!unit_diff(p1, p0, e01) || !unit_diff(p2, p0, e02)) continue;
    CROSSPROD(e02, e01, nt);
    if (!unit(nt)) continue;
    bool e12_ok = false;
    for (int k : {1, 2, 0}) {
      if (k == 2) {
        e12_ok = unit_diff(p2, p1, e12);
        if (!e12_ok) break;
      }
      TriVertex* e1 = t->vertex[k];
      TriVertex* e2 = t->vertex[(k + 1) % 3];
      TriVertex* a = t->vertex[(k + 2) % 3];
      FrontTriangle* n = t->neighbour[k];
      int ou, ov;
      const int c_old = class_of(grid, e1->u, e2->u, e1->v, e2->v, ou, ov);
      if (c_old == 0 || on_node(e1, excluded) || on_node(e2, excluded) || !n) continue;
      TriVertex* f = far_vertex(t, n);
      if (!f) return 1;
      float fu = f->u, fv = f->v;
      if (singular == 1 && on_node(f, excluded)) {
        if ((side == 1 && std::fabs(f->v - CURSURF.v0) < 1e-4f) || (side == 3 && std::fabs(f->v - CURSURF.v1) < 1e-4f))
          fu = a->u;
        else if ((side == 2 && std::fabs(f->u - CURSURF.u0) < 1e-4f) ||
                 (side == 4 && std::fabs(f->u - CURSURF.u1) < 1e-4f))
          fv = a->v;
      }
      int nu_c, nv_c;
      const int c_new = class_of(grid, a->u, fu, a->v, fv, nu_c, nv_c);
      int jf = 0;
      while (jf < 3 && n->vertex[jf] != f) ++jf;
      float cos_f = 0, pf[3];
      if (jf == 3 || calc_vertex_angle_cos(n, jf, cos_f, pf) != 1) continue;
      const int dir = std::fabs(a->u - fu) < 1e-5f ? 1 : std::fabs(a->v - fv) < 1e-5f ? 2 : 0;
      const float cos_a = k == 1 ? DOTPROD(e01, e02) : k == 2 ? -DOTPROD(e01, e12) : DOTPROD(e02, e12);
      const bool candidate = (c_new == 0 && c_old >= 2) || (dir == 1 && ou >= 1 && nv_c == 0) ||
                             (dir == 2 && ov >= 1 && nu_c == 0) || grid_swap_row(cos_a, cos_f, c_new, c_old);
      if (!candidate) continue;
      float q[3] = {P(f)[0], P(f)[1], P(f)[2]};
      if (check_swap_validity(nt, P(e1), P(a), P(e2), q, e1->u, e1->v, a->u, a->v, e2->u, e2->v, fu, fv) != 1)
        continue;
      if (!swap_neighbor_triangles(t, n)) return 1;
      changed = 1;
      break;
    }
  }
  return 0;
}

int swap_edges_for_surface_fit(FrontTriangle* list, const int& s, const GridBands& grid,
                               double chord_tol, int excluded, double angle_step,
                               double angle_limit, int& changed) {
  for (FrontTriangle* t = list; t; t = t->next) {
    if (t->spouse) continue;
    const float* p0 = P(t->vertex[0]);
    const float* p1 = P(t->vertex[1]);
    const float* p2 = P(t->vertex[2]);
    float e01[3], e02[3], e12[3], nt[3];
    if (!unit_diff(p1, p0, e01) || !unit_diff(p2, p0, e02) || !unit_diff(p2, p1, e12)) continue;
    CROSSPROD(e02, e01, nt);
    if (!unit(nt)) {
      auto dist = [](const float* a, const float* b) {
        float d = 0;
        DIST3D(a, b, d);
        return d;
      };
      const float lengths[3] = {dist(p1, p0), dist(p2, p1), dist(p2, p0)};
      const int k = get_max_component_index(lengths);
      FrontTriangle* n = t->neighbour[k];
      if (n && !n->spouse) {
        if (!swap_neighbor_triangles(t, n)) return 1;
        changed = 1;
      }
      continue;
    }
    for (int k : {1, 2, 0}) {
      TriVertex* e1 = t->vertex[k];
      TriVertex* e2 = t->vertex[(k + 1) % 3];
      TriVertex* a = t->vertex[(k + 2) % 3];
      FrontTriangle* n = t->neighbour[k];
      if (on_node(e1, excluded) || on_node(e2, excluded) || !n || n->spouse) continue;
      const int j = triangle_opposed_vertex(n, t);
      if (j < 0) return 1;
      TriVertex* f = n->vertex[j];
      float f1[3], f2[3];
      if (!unit_diff(P(f), P(e1), f1) || !unit_diff(P(f), P(e2), f2)) continue;
      const int c_new = class_of(grid, a, f);
      if (class_of(grid, e1, e2) < c_new && class_of(grid, e1, f) < c_new && class_of(grid, e2, f) < c_new) continue;
      float ua[3], ub[3];
      if (!unit_diff(P(a), P(e1), ua, 0.01f) || !unit_diff(P(a), P(e2), ub, 0.01f)) continue;
      if (check_swap_validity_limit(nt, P(e1), P(a), P(e2), P(f), ua, ub, f1, f2, e1->u, e1->v, a->u, a->v, e2->u,
                                    e2->v, f->u, f->v, angle_limit) != 1)
        continue;
      const int k_old = get_chord_deviation_class(s, P(e1), P(e2), e1->u, e1->v, e2->u, e2->v, chord_tol);
      const int k_new = get_chord_deviation_class(s, P(a), P(f), a->u, a->v, f->u, f->v, chord_tol);
      bool swap = false, decided = false;
      if (k_old == 1 && k_new == 2) swap = decided = true;
      if (k_old == 2 && k_new == 1) decided = true;
      if (!decided) {
        float nn[3], a1[3], a2[3];
        if (!unit_diff(P(e1), P(f), a1) || !unit_diff(P(e2), P(f), a2)) continue;
        CROSSPROD(a1, a2, nn);
        if (!unit(nn)) continue;
        // Outer neighbours: O1 across (A, E1), O2 across (E2, A), O3 across
        // (F, E2), O4 across (E1, F).
        const FrontTriangle* o3 = nullptr;
        const FrontTriangle* o4 = nullptr;
        for (int i = 0; i < 3; ++i) {
          const TriVertex* x = n->vertex[i];
          const TriVertex* y = n->vertex[(i + 1) % 3];
          if (x == f && y->node == e2->node) o3 = n->neighbour[i];
          if (x->node == e1->node && y == f) o4 = n->neighbour[i];
        }
        const FrontTriangle* o[4] = {t->neighbour[(k + 2) % 3], t->neighbour[(k + 1) % 3], o3, o4};
        float on[4][3];
        bool ok[4];
        for (int i = 0; i < 4; ++i) ok[i] = o[i] && calc_triangle_normal(o[i], on[i]) == 1;
        float before = 10, after = 10;
        const float* base[4] = {nt, nt, nn, nn};
        for (int i = 0; i < 4; ++i)
          if (ok[i]) before = std::min(before, DOTPROD(base[i], on[i]));
        float nt2[3], nn2[3];
        const bool ok_t2 = normal3(P(a), P(e1), P(f), nt2);
        float b1[3], b2[3];
        bool ok_n2 = unit_diff(P(f), P(e2), b1) && unit_diff(P(a), P(e2), b2);
        if (ok_n2) {
          CROSSPROD(b1, b2, nn2);
          ok_n2 = unit(nn2);
        }
        if (ok_t2 && ok_n2) {
          const float* nb[4] = {nt2, nn2, nn2, nt2};
          for (int i = 0; i < 4; ++i)
            if (ok[i]) after = std::min(after, DOTPROD(nb[i], on[i]));
        }
        if (before <= 1 && after <= 1) {
          const float alpha = float(std::acos(std::clamp(double(before), -1.0, 1.0)) * 57.29577951308232);
          const float beta = float(std::acos(std::clamp(double(after), -1.0, 1.0)) * 57.29577951308232);
          if (std::fabs(alpha - beta) >= angle_step) {
            swap = alpha > beta;
            decided = true;
          }
        }
      }
      if (!decided) {
        float g[3];
        if (!unit_diff(P(f), P(a), g)) continue;
        float omin = 2, omax = -2, nmin = 2, nmax = -2;
        angle_range(p0, p1, p2, omin, omax);
        angle_range(P(n->vertex[0]), P(n->vertex[1]), P(n->vertex[2]), omin, omax);
        angle_range(P(a), P(e1), P(f), nmin, nmax);
        angle_range(P(a), P(f), P(e2), nmin, nmax);
        if (omin <= -0.766044f && nmin >= -0.34202f)
          swap = true;
        else if (omin >= -0.34202f && nmin >= -0.766044f)
          swap = false;
        else
          swap = omax > nmax;
      }
      if (!swap) continue;
      if (!swap_neighbor_triangles(t, n)) return 1;
      changed = 1;
      break;
    }
  }
  return 0;
}

int pair_grid_corner_triangles(FrontTriangle* list, double threshold, int excluded) {
  for (FrontTriangle* t = list; t; t = t->next) {
    if (t->spouse || has_node(t, excluded)) continue;
    for (int k = 0; k < 3; ++k) {
      FrontTriangle* n = t->neighbour[k];
      if (!n || n->spouse || has_node(n, excluded)) continue;
      TriVertex* a = t->vertex[k];
      TriVertex* b = t->vertex[(k + 1) % 3];
      TriVertex* s = t->vertex[(k + 2) % 3];
      TriVertex* f = far_vertex(t, n);
      if (!f) return 1;
      if (!(std::fabs(a->u - b->u) >= 1e-4f && std::fabs(a->v - b->v) >= 1e-4f)) continue;
      const bool form1 = std::fabs(f->u - a->u) < 1e-4f && std::fabs(f->v - b->v) < 1e-4f &&
                         std::fabs(s->u - a->u) >= 1e-4f && std::fabs(s->v - b->v) >= 1e-4f;
      const bool form2 = std::fabs(f->u - b->u) < 1e-4f && std::fabs(f->v - a->v) < 1e-4f &&
                         std::fabs(s->u - b->u) >= 1e-4f && std::fabs(s->v - a->v) >= 1e-4f;
      if (!form1 && !form2) continue;
      float nrm[3];
      if (calc_pair_normal(t, n, nrm) != 1) continue;
      if (calc_quad_quality(P(a), P(f), P(b), P(s), nrm) >= threshold) {
        t->spouse = n;
        n->spouse = t;
        break;
      }
    }
  }
  return 0;
}

int pair_best_neighbors(FrontTriangle* list, const GridBands& grid, double threshold,
                        double cos_limit, int excluded) {
  for (FrontTriangle* t = list; t; t = t->next) {
    if (t->spouse || has_node(t, excluded)) continue;
    float best = -2;
    FrontTriangle* chosen = nullptr;
    for (int k = 0; k < 3; ++k) {
      FrontTriangle* n = t->neighbour[k];
      float nt[3];
      if (!n || has_node(n, excluded) || n->spouse || calc_triangle_normal(t, nt) != 1) continue;
      TriVertex* f = far_vertex(t, n);
      if (!f) return 1;
      if (class_of(grid, f, t->vertex[(k + 2) % 3]) > 0) continue;
      float nn[3];
      if (calc_three_vertex_normal(t->vertex[k], t->vertex[(k + 1) % 3], f, nn) != 1) continue;
      const float q = calc_quad_quality(P(t->vertex[k]), P(f), P(t->vertex[(k + 1) % 3]), P(t->vertex[(k + 2) % 3]), nt);
      if (q > best && DOTPROD(nt, nn) > cos_limit) {
        best = q;
        chosen = n;
      }
    }
    if (chosen && best >= threshold) {
      t->spouse = chosen;
      chosen->spouse = t;
    }
  }
  return 0;
}
