#include "mesh/afront_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/afront_predicates.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

const float* vpoint(const TriVertex* t) {
  static const float none[3] = {0, 0, 0};
  return t && t->node >= 1 && t->node <= NODE_SLOTS ? NODXYZ[t->node] : none;
}

bool unit(float* v, float tol) {
  int flag = 0;
  float len = 0;
  UNITVECTOL(v, flag, len, tol);
  return flag == 1;
}

bool unit_diff(const float* to, const float* from, float* out, float tol) {
  for (int k = 0; k < 3; ++k) out[k] = to[k] - from[k];
  return unit(out, tol);
}

// unit(unit(p1 - p0) x unit(p1 - p2)).
bool normal_of(const float* p0, const float* p1, const float* p2, float* n) {
  float a[3], b[3];
  if (!unit_diff(p1, p0, a, 0.001f) || !unit_diff(p1, p2, b, 0.001f)) return false;
  CROSSPROD(a, b, n);
  return unit(n, 0.001f);
}

}  // namespace

float calc_triangle_quality(const float* p1, const float* p2, const float* p3, const float* n) {
  const float a[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  const float b[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
  float c[3];
  CROSSPROD(a, b, c);
  float m = std::sqrt(DOTPROD(c, c));
  if (m < 1e-5f) return 0;
  auto sq = [](const float* x, const float* y) {
    const float d[3] = {x[0] - y[0], x[1] - y[1], x[2] - y[2]};
    return DOTPROD(d, d);
  };
  const float s = sq(p1, p2) + sq(p3, p1) + sq(p2, p3);
  if (s < 1e-5f) return 0;
  if ((c[0] * n[0] + c[1] * n[1] + c[2] * n[2]) / m < 0) m = -m;
  return 2 * std::sqrt(3.f) * m / s;
}

int check_quad_shape(const float* n, const float* a, const float* b, const float* x,
                     const float* d, const float* e) {
  float u1[3], u2[3], c[3];
  auto orient = [&](const float* at, const float* p, const float* q) {
    if (!unit_diff(p, at, u1, 0.01f) || !unit_diff(q, at, u2, 0.01f)) return false;
    CROSSPROD(u1, u2, c);
    return unit(c, 0.01f) && DOTPROD(c, n) >= 0.173648f;
  };
  auto corner = [&](const float* at, const float* p, const float* q) {
    return unit_diff(p, at, u1, 0.01f) && unit_diff(q, at, u2, 0.01f) && DOTPROD(u1, u2) >= -0.939693f;
  };
  if (!orient(d, a, x) || !corner(d, e, a) || !corner(a, b, d) || !orient(b, x, a) || !corner(b, a, e) ||
      !corner(e, b, d))
    return -1;
  return 1;
}

float calc_quad_quality(const float* c0, const float* c1, const float* c2, const float* c3,
                        const float* n) {
  const float off = (c1[0] - c0[0]) * n[0] + (c1[1] - c0[1]) * n[1] + (c1[2] - c0[2]) * n[2];
  const float c1p[3] = {c1[0] - n[0] * off, c1[1] - n[1] * off, c1[2] - n[2] * off};
  if (check_quad_shape(n, c3, c2, c1p, c0, c1) == -1) return -1;
  float q[4] = {calc_triangle_quality(c3, c2, c1p, n), calc_triangle_quality(c3, c1p, c0, n),
                calc_triangle_quality(c3, c2, c0, n), calc_triangle_quality(c2, c1p, c0, n)};
  std::sort(q, q + 4, std::greater<float>());
  if (std::fabs(q[0] * q[1]) < 1e-6f) return -1;
  return q[2] * q[3] / (q[0] * q[1]);
}

int calc_triangle_normal(const FrontTriangle* t, float* normal) {
  return normal_of(vpoint(t->vertex[0]), vpoint(t->vertex[1]), vpoint(t->vertex[2]), normal) ? 1 : -1;
}

int calc_three_vertex_normal(const TriVertex* a, const TriVertex* b, const TriVertex* w, float* normal) {
  float x[3], y[3];
  if (!unit_diff(vpoint(w), vpoint(a), x, 0.001f) || !unit_diff(vpoint(w), vpoint(b), y, 0.001f)) return -1;
  CROSSPROD(x, y, normal);
  return unit(normal, 0.001f) ? 1 : -1;
}

int calc_pair_normal(const FrontTriangle* t1, const FrontTriangle* t2, float* normal) {
  float a[3], b[3];
  const bool ok1 = calc_triangle_normal(t1, a) == 1, ok2 = calc_triangle_normal(t2, b) == 1;
  if (ok1 && ok2) {
    for (int k = 0; k < 3; ++k) normal[k] = (a[k] + b[k]) / 2;
    if (!unit(normal, 0.001f))
      for (int k = 0; k < 3; ++k) normal[k] = a[k];
    return 1;
  }
  if (ok1 || ok2) {
    for (int k = 0; k < 3; ++k) normal[k] = ok1 ? a[k] : b[k];
    return 1;
  }
  return -1;
}

int swap_neighbor_triangles(FrontTriangle* t, FrontTriangle* n) {
  int i = 0;
  while (i < 3 && t->neighbour[i] != n) ++i;
  if (i == 3) {
    std::printf("swap_triangles: no neighbor triangles1\n");
    return 0;
  }
  TriVertex* r = t->vertex[i];
  TriVertex* p = t->vertex[(i + 1) % 3];
  TriVertex* a = t->vertex[(i + 2) % 3];
  int j = 0;
  while (j < 3 && n->vertex[j]->node != p->node) ++j;
  if (j == 3) {
    std::printf("swap_neighbor_triangles: no neighbor triangles2\n");
    return 0;
  }
  if (n->vertex[(j + 1) % 3]->node != r->node) {
    std::printf("swap_neighbor_triangles: no neighbor triangles3\n");
    return 0;
  }
  TriVertex* f = n->vertex[(j + 2) % 3];
  FrontTriangle* t_out1 = t->neighbour[(i + 1) % 3];
  FrontTriangle* t_out2 = t->neighbour[(i + 2) % 3];
  FrontTriangle* n_out1 = n->neighbour[(j + 1) % 3];
  FrontTriangle* n_out2 = n->neighbour[(j + 2) % 3];
  t->vertex[0] = a, t->vertex[1] = r, t->vertex[2] = f;
  t->neighbour[0] = t_out2, t->neighbour[1] = n_out1, t->neighbour[2] = n;
  n->vertex[0] = a, n->vertex[1] = f, n->vertex[2] = p;
  n->neighbour[0] = t, n->neighbour[1] = n_out2, n->neighbour[2] = t_out1;
  if (n_out1)
    for (FrontTriangle*& l : n_out1->neighbour)
      if (l == n) l = t;
  if (t_out1)
    for (FrontTriangle*& l : t_out1->neighbour)
      if (l == t) l = n;
  return 1;
}

int calc_vertex_angle_cos(const FrontTriangle* t, int k, float& cosine, float* point) {
  const float* p = vpoint(t->vertex[k]);
  for (int i = 0; i < 3; ++i) point[i] = p[i];
  float a[3], b[3];
  if (!unit_diff(vpoint(t->vertex[(k + 1) % 3]), p, a, 0.001f) ||
      !unit_diff(vpoint(t->vertex[(k + 2) % 3]), p, b, 0.001f))
    return -1;
  cosine = DOTPROD(a, b);
  return 1;
}

namespace {

bool same_line(double a, double b, double c) {
  return std::fabs(a - b) < 1e-4 && std::fabs(b - c) < 1e-4 && std::fabs(a - c) < 1e-4;
}

// Steps 1 to 4 of the swap validity on the projected Q.
bool swap_shape(const float* n, const float* pa, const float* pb, const float* pc, const float* qp, double ua,
                double va, double ub, double vb, double uc, double vc, double uq, double vq) {
  if (same_line(ua, ub, uq) || same_line(va, vb, vq) || same_line(uc, ub, uq) || same_line(vc, vb, vq)) return false;
  float x[3], y[3], c[3];
  if (!unit_diff(pb, pa, x, 0.01f) || !unit_diff(qp, pa, y, 0.01f)) return false;
  CROSSPROD(x, y, c);
  if (!unit(c, 0.01f) || DOTPROD(c, n) < 0.087156f) return false;
  if (!unit_diff(qp, pc, x, 0.01f) || !unit_diff(pb, pc, y, 0.01f)) return false;
  CROSSPROD(x, y, c);
  return DOTPROD(c, n) >= 0.087156f;
}

}  // namespace

int check_swap_validity(const float* n, const float* pa, const float* pb, const float* pc,
                        float* q, double ua, double va, double ub, double vb, double uc,
                        double vc, double uq, double vq) {
  const float q0[3] = {q[0], q[1], q[2]};
  if (same_line(ua, ub, uq) || same_line(va, vb, vq) || same_line(uc, ub, uq) || same_line(vc, vb, vq)) return -1;
  project_pt_onto_plane(pb, n, q);
  if (!swap_shape(n, pa, pb, pc, q, ua, va, ub, vb, uc, vc, uq, vq)) return -1;
  float x[3], y[3];
  if (!unit_diff(pb, pa, x, 0.01f) || !unit_diff(q0, pa, y, 0.01f) || DOTPROD(x, y) < -0.996195f) return -1;
  if (!unit_diff(pb, pc, x, 0.01f) || !unit_diff(q0, pc, y, 0.01f) || DOTPROD(x, y) < -0.996195f) return -1;
  return 1;
}

int check_swap_validity_limit(const float* n, const float* pa, const float* pb, const float* pc,
                              const float* q, const float* ua_vec, const float* ub_vec,
                              const float* uc_vec, const float* ud_vec, double ua, double va,
                              double ub, double vb, double uc, double vc, double uq, double vq,
                              double limit) {
  float qp[3] = {q[0], q[1], q[2]};
  project_pt_onto_plane(pb, n, qp);
  if (!swap_shape(n, pa, pb, pc, qp, ua, va, ub, vb, uc, vc, uq, vq)) return -1;
  if (DOTPROD(ua_vec, uc_vec) < limit || DOTPROD(ub_vec, ud_vec) < limit) return -1;
  return 1;
}

namespace {

void bands(int n, const float* l, float* above, float* below, float fe_above, float fe_below, float fi) {
  if (n < 1) return;
  above[0] = fe_above < 0 ? 0.0005f : (n > 1 ? fe_above * (l[1] - l[0]) : 0.0005f);
  below[0] = 0.0005f;
  above[n - 1] = 0.0005f;
  below[n - 1] = fe_below < 0 ? 0.0005f : (n > 1 ? fe_below * (l[n - 1] - l[n - 2]) : 0.0005f);
  if (n == 1) below[0] = above[0] = 0.0005f;
  for (int i = 1; i < n - 1; ++i) {
    const float gn = l[i + 1] - l[i], gp = l[i] - l[i - 1];
    above[i] = fi * gn > 0.9f * gp ? 0.9f * gp : fi * gn;
    below[i] = fi * gp > 0.9f * gn ? 0.9f * gn : fi * gp;
  }
}

int count_touched(int n, const float* line, const float* above, const float* below, double lo, double hi) {
  if (lo > hi) std::swap(lo, hi);
  int count = 0;
  for (int i = 0; i < n && !(line[i] - below[i] > hi); ++i)
    if (line[i] + above[i] > lo) ++count;
  return count;
}

}  // namespace

void set_grid_line_bands(int n, const float* line, float* above, float* below) {
  bands(n, line, above, below, -1, -1, 0.25f);
}
void set_half_grid_line_bands(int n, const float* line, float* above, float* below) {
  bands(n, line, above, below, 0.5f, 0.5f, 0.5f);
}
void set_third_grid_line_bands(int n, const float* line, float* above, float* below) {
  bands(n, line, above, below, 0.33f, 0.33f, 0.33f);
}
void set_quarter_grid_line_bands(int n, const float* line, float* above, float* below) {
  bands(n, line, above, below, 0.3f, 0.3f, 0.25f);
}

int get_grid_crossing_class(int nu, int nv, const float* ulines, const float* vlines,
                            const float* u_above, const float* u_below, const float* v_above,
                            const float* v_below, const double* box) {
  const int ju = count_touched(nu, ulines, u_above, u_below, box[0], box[1]);
  const int jv = count_touched(nv, vlines, v_above, v_below, box[2], box[3]);
  const int j = std::max(ju, jv);
  return j >= 5 ? 3 : j == 4 ? 2 : j == 3 ? 1 : 0;
}

int get_max_component_index(const float* v) {
  if (v[0] > v[1]) return v[0] > v[2] ? 0 : 2;
  return v[1] > v[2] ? 1 : 2;
}

int get_chord_deviation_class(const int& s, const float* pa, const float* pb, double ua,
                              double va, double ub, double vb, double tol) {
  float d[3];
  if (!unit_diff(pb, pa, d, 0.001f)) return 0;
  float largest = 0;
  for (double t : {0.5, 0.75, 0.25}) {
    float p[3] = {0, 0, 0};
    const int mode = 1, colour = -1;
    SURFPTSUV(s, mode, float(ua + t * (ub - ua)), float(va + t * (vb - va)), colour, p);
    const float sp[3] = {p[0] - pa[0], p[1] - pa[1], p[2] - pa[2]};
    const float along = DOTPROD(sp, d);
    const float foot[3] = {pa[0] + d[0] * along, pa[1] + d[1] * along, pa[2] + d[2] * along};
    float e = 0;
    DIST3D(p, foot, e);
    if (e > 1.25 * tol) return 1;
    largest = std::max(largest, e);
  }
  return largest < 0.8 * tol ? 2 : 0;
}

int check_diagonal_swap(const float* n, const float* px1, const float* px0, const float* px2, const float* py,
                        const float* e10, const float* e20, const float* e1y, const float* e2y, double u1, double v1,
                        double u0, double v0, double u2, double v2, double uy, double vy, double c) {
  const double t = double(1e-4f);
  auto flat = [t](double a, double b, double y) {
    return std::fabs(a - b) < t && std::fabs(a - y) < t && std::fabs(b - y) < t;
  };
  if (flat(u1, u0, uy) || flat(v1, v0, vy) || flat(u2, u0, uy) || flat(v2, v0, vy)) return -1;
  float y[3] = {py[0], py[1], py[2]};
  project_pt_onto_plane(px0, n, y);
  auto unit = [](float* v, float tol) {
    int flag = 0;
    float len = 0;
    UNITVECTOL(v, flag, len, tol);
    return flag == 1;
  };
  float a[3] = {y[0] - px1[0], y[1] - px1[1], y[2] - px1[2]}, x[3];
  if (!unit(a, 0.01f)) return -1;
  CROSSPROD(e10, a, x);
  if (!unit(x, 0.01f) || DOTPROD(x, n) < 0.087156f) return -1;
  float b[3] = {y[0] - px2[0], y[1] - px2[1], y[2] - px2[2]};
  if (!unit(b, 0.01f)) return -1;
  CROSSPROD(b, e20, x);
  if (DOTPROD(x, n) < 0.087156f) return -1;
  return (DOTPROD(e10, e1y) >= c && DOTPROD(e20, e2y) >= c) ? 1 : -1;
}
