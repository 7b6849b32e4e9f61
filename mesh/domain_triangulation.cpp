#include "mesh/domain_triangulation.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/front_services.h"
#include "model/kernel_utils.h"

namespace {

// Inserts a boundary vertex: 1 with the vertex to use (new ones pushed on
// the list), 0 on failure.
int insert_boundary_vertex(Triangulation* tri, DelaunayVertex*& list, DelaunayVertex*& v) {
  DelaunayVertex* existing = nullptr;
  if (insert_vertex(tri, v, existing)) {
    push_vertex(list, v);
    return 1;
  }
  delete v;
  v = existing;
  return existing ? 1 : 0;
}

bool unit(const float* from, const float* to, float* u, float tol) {
  for (int k = 0; k < 3; ++k) u[k] = to[k] - from[k];
  int flag = 0;
  float len = 0;
  UNITVECTOL(u, flag, len, tol);
  return flag == 1;
}

bool unit_in_place(float* v, float tol) {
  int flag = 0;
  float len = 0;
  UNITVECTOL(v, flag, len, tol);
  return flag == 1;
}

inline bool same(double a, double b) { return std::fabs(a - b) < 1e-4; }

}  // namespace

Triangulation* triangulate_surf_via_bdy_params(DelaunayVertex*& list, const int* nodes, int nloop, const int* ends,
                                               float* bu, float* bv, const float*, const int*, double bumin,
                                               double bumax, double bvmin, double bvmax,
                                               DelaunayVertex* enclosing[3], int& error) {
  error = 0;
  normalise_loops(nloop, ends, bu, bv, bumin, bumax, bvmin, bvmax);
  init_vertex_list(list);
  Triangulation* tri = start_enclosing_triangulation(enclosing);
  if (!tri) return nullptr;
  auto fail = [&](int e) {
    error = e;
    free_triangulation(tri);
    return nullptr;
  };
  for (int i = 0; i < nloop; ++i) {
    const int s = i == 0 ? 0 : ends[i - 1], z = ends[i] - 1;
    DelaunayVertex* f = creat_vertex(bu[s], bv[s], bu[s], bv[s], nodes[s], 0);
    if (!f) {
      std::printf("triangulate_surf_via_bdy_params: not enough menory\n");
      return fail(0);
    }
    if (!insert_boundary_vertex(tri, list, f)) return fail(1);
    DelaunayVertex* p = f;
    for (int j = s + 1; j <= z - 1; ++j) {
      DelaunayVertex* v = creat_vertex(bu[j], bv[j], bu[j], bv[j], nodes[j], 0);
      if (!v) {
        std::printf("triangulate_surf_via_bdy_params: no enough menory\n");
        return fail(0);
      }
      if (!insert_boundary_vertex(tri, list, v)) return fail(1);
      int err = 0;
      insert_constrained_edge(tri, p, v, err);
      if (err) return fail(1);
      p = v;
    }
    if (z > s) {
      int err = 0;
      insert_constrained_edge(tri, p, f, err);
      if (err) return fail(1);
    }
  }
  return tri;
}

int calc_edge_chord_deviation(int surface, const float* pa, const float* pb, double ua, double va, double ub,
                              double vb, float& t, float& largest) {
  largest = 0;
  float d[3];
  if (!unit(pa, pb, d, 0.001f)) return 0;
  for (double f : {0.5, 0.75, 0.25}) {
    float s[3] = {0, 0, 0};
    SURFPTSUV(surface, 1, float(ua + f * (ub - ua)), float(va + f * (vb - va)), -1, s);
    float along = (s[0] - pa[0]) * d[0] + (s[1] - pa[1]) * d[1] + (s[2] - pa[2]) * d[2];
    const float foot[3] = {pa[0] + d[0] * along, pa[1] + d[1] * along, pa[2] + d[2] * along};
    float e = 0;
    DIST3D(s, foot, e);
    if (e > largest) largest = e;
  }
  return largest > 2.2f * t ? 1 : 0;
}

int check_swap_in_mean_plane_normal(const float* n, const float* pa, const float* po, const float* pb,
                                    const float* pd, double ua, double va, double uo, double vo, double ub,
                                    double vb, double ud, double vd, float* normal, int& flag) {
  flag = 0;
  auto in_line = [](double x, double y, double z) { return same(x, y) && same(y, z) && same(x, z); };
  if (in_line(ua, uo, ud) || in_line(va, vo, vd) || in_line(ub, uo, ud) || in_line(vb, vo, vd)) return -1;
  float m[3] = {n[0], n[1], n[2]};
  float da[3], db[3];
  if (unit(pd, pa, da, 0.01f) && unit(pd, pb, db, 0.01f)) {
    float nn[3];
    CROSSPROD(da, db, nn);
    if (unit_in_place(nn, 0.01f)) {
      for (int k = 0; k < 3; ++k) m[k] = n[k] + nn[k];
      if (!unit_in_place(m, 0.01f)) return -1;
      for (int k = 0; k < 3; ++k) normal[k] = nn[k];
      flag = 1;
    }
  }
  const float mid[3] = {(pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2, (pa[2] + pb[2]) / 2};
  float a[3], o[3], b[3], d[3];
  for (int k = 0; k < 3; ++k) a[k] = pa[k], o[k] = po[k], b[k] = pb[k], d[k] = pd[k];
  for (float* p : {a, o, b, d}) project_pt_onto_plane(mid, m, p);
  float x[3], y[3], c[3];
  if (!unit(a, o, x, 0.01f) || !unit(a, d, y, 0.01f)) return -1;
  CROSSPROD(x, y, c);
  if (!unit_in_place(c, 0.01f) || c[0] * m[0] + c[1] * m[1] + c[2] * m[2] < 0.05f) return -1;
  if (!unit(b, d, x, 0.01f) || !unit(b, o, y, 0.01f)) return -1;
  CROSSPROD(x, y, c);
  if (c[0] * m[0] + c[1] * m[1] + c[2] * m[2] < 0.05f) return -1;
  return 1;
}

int check_swap_in_mean_plane(const float* n, const float* pa, const float* po, const float* pb, const float* pd,
                             double ua, double va, double uo, double vo, double ub, double vb, double ud,
                             double vd) {
  float normal[3];
  int flag = 0;
  return check_swap_in_mean_plane_normal(n, pa, po, pb, pd, ua, va, uo, vo, ub, vb, ud, vd, normal, flag);
}

int get_grid_crossing_classes(int nu, int nv, const float* ulines, const float* vlines, const float* uabove,
                              const float* ubelow, const float* vabove, const float* vbelow, double ua, double ub,
                              double va, double vb, int& uclass, int& vclass) {
  auto count = [](int n, const float* line, const float* above, const float* below, double lo, double hi) {
    if (lo > hi) std::swap(lo, hi);
    int c = 0;
    for (int i = 0; i < n; ++i) {
      if (line[i] - below[i] > hi) break;
      if (line[i] + above[i] > lo) ++c;
    }
    return c;
  };
  auto cls = [](int c) { return c >= 5 ? 3 : (c == 4 ? 2 : (c == 3 ? 1 : 0)); };
  uclass = cls(count(nu, ulines, uabove, ubelow, ua, ub));
  vclass = cls(count(nv, vlines, vabove, vbelow, va, vb));
  return uclass > vclass ? uclass : vclass;
}

int get_param_line_dir(double ua, double ub, double va, double vb) {
  if (float(std::fabs(ua - ub)) < 1e-5f) return 1;
  if (float(std::fabs(va - vb)) < 1e-5f) return 2;
  return 0;
}
