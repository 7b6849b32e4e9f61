// Parameter cells of a surface: the initial knot-span and loop-box cells,
// refinement by flatness or near the trimming loops with transition
// patterns between split and unsplit neighbours, and the uniform grid.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "geometry/geometry_base.h"
#include "graphics/display/shading/shade_kernel.h"

void init_shade_lists(ShadeLists* w) {
  w->cells = create_dyn_array(DYN_PTR);
  w->quads = create_dyn_array(DYN_PTR);
  w->tris = create_dyn_array(DYN_PTR);
  w->clipped = create_dyn_array(DYN_PTR);
  w->ncell = w->nquad = w->ntri = 0;
  w->quad_total = w->tri_total = 0;
}

void clear_shade_lists(ShadeContext* c, ShadeLists* w) {
  // Cells of later lists hang below those of list 0 through their child links.
  for (auto* k = static_cast<ShadeCell*>(get_dyn_array_ptr(w->cells, 0)); k;) {
    ShadeCell* n = k->next;
    free_shade_cell(c, k);
    k = n;
  }
  for (int k = 0, n = get_dyn_array_count(w->quads); k < n; ++k)
    free_shade_quads(static_cast<ShadeQuad*>(get_dyn_array_ptr(w->quads, k)));
  for (int k = 0, n = get_dyn_array_count(w->tris); k < n; ++k)
    free_shade_tris(static_cast<ShadeTri*>(get_dyn_array_ptr(w->tris, k)));
  for (int k = 0, n = get_dyn_array_count(w->clipped); k < n; ++k)
    free_shade_tris(static_cast<ShadeTri*>(get_dyn_array_ptr(w->clipped, k)));
  for (DynArray* a : {w->cells, w->quads, w->tris, w->clipped}) clear_dyn_array(a);
  w->ncell = w->nquad = w->ntri = 0;
  w->quad_total = w->tri_total = 0;
}

void free_shade_lists(ShadeLists* w) {
  for (DynArray* a : {w->cells, w->quads, w->tris, w->clipped}) {
    clear_dyn_array(a);
    std::free(a);
  }
  w->cells = w->quads = w->tris = w->clipped = nullptr;
}

namespace {

struct QuadChain {
  ShadeQuad* first = nullptr;
  ShadeQuad* last = nullptr;
  void add(ShadeQuad* q) {
    if (!q) return;
    if (last) last->next = q;
    else first = q;
    last = q;
    while (last->next) last = last->next;
  }
};

struct TriChain {
  ShadeTri* first = nullptr;
  ShadeTri* last = nullptr;
  void add(ShadeTri* t) {
    if (!t) return;
    if (last) last->next = t;
    else first = t;
    last = t;
  }
};

// One transition pattern over a record with corners (u[k], v[k]) in the
// order (umin,vmin), (umin,vmax), (umax,vmax), (umax,vmin).
void transition_one_corner(ShadeContext* c, const NurbsSurface* s, const double* u, const double* v,
                           QuadChain& qc, TriChain& tc, const int* mark) {
  int k0 = 0;
  while (k0 < 4 && !mark[k0]) ++k0;
  const int k1 = (k0 + 1) % 4, k2 = (k0 + 2) % 4, k3 = (k0 + 3) % 4;
  const double qu = 0.25 * (u[0] + u[1] + u[2] + u[3]), qv = 0.25 * (v[0] + v[1] + v[2] + v[3]);
  const double m01[2] = {0.5 * (u[k0] + u[k1]), 0.5 * (v[k0] + v[k1])};
  const double m30[2] = {0.5 * (u[k3] + u[k0]), 0.5 * (v[k3] + v[k0])};
  qc.add(new_shade_quad(c, s, u[k0], qu, v[k0], qv));
  const double t[4][6] = {{m01[0], u[k1], qu, m01[1], v[k1], qv},
                          {u[k1], u[k2], qu, v[k1], v[k2], qv},
                          {u[k2], u[k3], qu, v[k2], v[k3], qv},
                          {u[k3], m30[0], qu, v[k3], m30[1], qv}};
  for (const auto& x : t) tc.add(new_shade_tri(c, s, x, x + 3));
}

void transition_two_corners(ShadeContext* c, const NurbsSurface* s, const double* u, const double* v,
                            QuadChain& qc, TriChain& tc, const int* mark) {
  int k0 = 0;
  while (k0 < 4 && !(mark[k0] && mark[(k0 + 3) % 4])) ++k0;
  const int k1 = (k0 + 1) % 4, k2 = (k0 + 2) % 4, k3 = (k0 + 3) % 4;
  const double qu = 0.25 * (u[0] + u[1] + u[2] + u[3]), qv = 0.25 * (v[0] + v[1] + v[2] + v[3]);
  const double m01[2] = {0.5 * (u[k0] + u[k1]), 0.5 * (v[k0] + v[k1])};
  const double m30[2] = {0.5 * (u[k3] + u[k0]), 0.5 * (v[k3] + v[k0])};
  const double m32[2] = {0.5 * (u[k3] + u[k2]), 0.5 * (v[k3] + v[k2])};
  qc.add(new_shade_quad(c, s, u[k0], qu, v[k0], qv));
  qc.add(new_shade_quad(c, s, m30[0], m32[0], m30[1], m32[1]));
  const double t[3][6] = {{m01[0], u[k1], qu, m01[1], v[k1], qv},
                          {u[k1], u[k2], qu, v[k1], v[k2], qv},
                          {u[k2], m32[0], qu, v[k2], m32[1], qv}};
  for (const auto& x : t) tc.add(new_shade_tri(c, s, x, x + 3));
}

// The transitions of one record; true when it was replaced.
bool transition_record(ShadeContext* c, const NurbsSurface* s, const double* u, const double* v,
                       const float* const* pts, ShadeLists* w, QuadChain& qc, TriChain& tc) {
  int mark[4], n = 0;
  for (int k = 0; k < 4; ++k) {
    mark[k] = find_shade_point(c, pts[k][0], pts[k][1], pts[k][2]) >= 1 ? 1 : 0;
    n += mark[k];
  }
  if (n == 0) return false;
  const bool adjacent = n == 2 && mark[0] != mark[2];
  if (n == 1) {
    transition_one_corner(c, s, u, v, qc, tc, mark);
    w->quad_total += 1, w->tri_total += 4;
  } else if (adjacent) {
    transition_two_corners(c, s, u, v, qc, tc, mark);
    w->quad_total += 2, w->tri_total += 3;
  } else {
    const double qu = 0.25 * (u[0] + u[1] + u[2] + u[3]), qv = 0.25 * (v[0] + v[1] + v[2] + v[3]);
    for (int k = 0; k < 4; ++k) qc.add(new_shade_quad(c, s, u[k], qu, v[k], qv));
    w->quad_total += 4;
  }
  return true;
}

void make_transition_cells(ShadeContext* c, const NurbsSurface* s, ShadeCell* k, ShadeLists* w,
                           QuadChain& qc, TriChain& tc) {
  for (; k; k = k->next) {
    if (k->consumed) continue;
    const double u[4] = {k->umin, k->umin, k->umax, k->umax}, v[4] = {k->vmin, k->vmax, k->vmax, k->vmin};
    const float* pts[4] = {k->corner[0], k->corner[3], k->corner[2], k->corner[1]};
    if (transition_record(c, s, u, v, pts, w, qc, tc)) k->consumed = 1;
  }
}

void make_transition_quads(ShadeContext* c, const NurbsSurface* s, ShadeQuad* k, ShadeLists* w,
                           QuadChain& qc, TriChain& tc) {
  for (; k; k = k->next) {
    if (k->consumed) continue;
    const double u[4] = {k->ua, k->ua, k->ub, k->ub}, v[4] = {k->va, k->vb, k->vb, k->va};
    const float* pts[4] = {k->corner[0], k->corner[1], k->corner[2], k->corner[3]};
    if (transition_record(c, s, u, v, pts, w, qc, tc)) k->consumed = 1;
  }
}

// Refinement passes from list 0; `want` decides which cells split.
template <class Want>
int refine(ShadeContext* c, const NurbsSurface* s, ShadeLists* w, Want want) {
  for (int d = 0; d < w->ncell; ++d) {
    const int level = w->ncell;
    std::vector<ShadeCell*> split;
    ShadeCell *first = nullptr, *last = nullptr;
    for (auto* k = static_cast<ShadeCell*>(get_dyn_array_ptr(w->cells, d)); k; k = k->next) {
      if (k->consumed || !want(k, level)) continue;
      const double um = 0.5 * (k->umin + k->umax), vm = 0.5 * (k->vmin + k->vmax);
      const double r[4][4] = {{k->umin, um, k->vmin, vm}, {um, k->umax, k->vmin, vm},
                              {um, k->umax, vm, k->vmax}, {k->umin, um, vm, k->vmax}};
      ShadeCell* made[4] = {};
      ShadeCell* chain_last = last;
      bool ok = true;
      for (int i = 0; i < 4 && ok; ++i) {
        made[i] = new_shade_cell(c, s, chain_last, r[i][0], r[i][1], r[i][2], r[i][3]);
        ok = made[i] != nullptr;
        if (ok) chain_last = made[i];
      }
      if (!ok) {  // a corner could not be evaluated: the cell stays whole
        for (ShadeCell* m : made) std::free(m);
        if (last) last->next = nullptr;
        continue;
      }
      if (!first) first = made[0];
      last = made[3];
      k->child[0] = made[0], k->child[1] = made[1], k->child[2] = made[3], k->child[3] = made[2];
      k->consumed = 1;
      w->quad_total += 4;
      split.push_back(k);
    }
    if (d == 0 && split.empty()) return -1;
    if (split.empty()) continue;
    std::vector<float> corners;
    for (ShadeCell* k : split)
      for (const auto& p : k->corner) corners.insert(corners.end(), p, p + 3);
    float box[6];
    shade_table_box(reinterpret_cast<const float(*)[3]>(corners.data()), int(corners.size() / 3), box);
    QuadChain qc;
    TriChain tc;
    if (setup_shade_table(c, box, int(split.size()), 1) == 1) {
      for (std::size_t i = 0; i < corners.size(); i += 3)
        if (find_shade_point(c, corners[i], corners[i + 1], corners[i + 2]) < 0) enter_shade_point(c, &corners[i], 0);
      make_transition_cells(c, s, static_cast<ShadeCell*>(get_dyn_array_ptr(w->cells, d)), w, qc, tc);
      if (w->nquad > 0)
        make_transition_quads(c, s, static_cast<ShadeQuad*>(get_dyn_array_ptr(w->quads, w->nquad - 1)), w, qc, tc);
    }
    release_shade_table(c);
    if (qc.first) append_dyn_array_ptr(w->quads, qc.first), w->nquad += 1;
    if (tc.first) append_dyn_array_ptr(w->tris, tc.first), w->ntri += 1;
    if (first) append_dyn_array_ptr(w->cells, first), w->ncell += 1;
  }
  return w->ncell;
}

void reset_counts(ShadeContext* c, ShadeLists* w) {
  clear_shade_lists(c, w);
}

// Breakpoints of a knot vector: knots closer than the merge spacing to the
// last breakpoint are skipped, except the last knot (unless within 1e-4).
std::vector<double> breakpoints(const double* U, int count, double merge) {
  std::vector<double> b{U[0]};
  for (int i = 1; i < count; ++i) {
    const double d = U[i] - b.back();
    if (std::fabs(d) < 1e-4) continue;
    if (i != count - 1 && std::fabs(d) < merge) continue;
    b.push_back(U[i]);
  }
  return b;
}

// The (u, v) box of the outer trimming loop's points, or the surface's
// parameter range when it carries no parameter-space loops.
void outer_loop_box(const NurbsSurface* s, double* box) {
  shade_param_range(s, box);
  if (!shade_has_uv_loops(s)) return;
  const auto* lu = static_cast<const DynArray*>(get_dyn_array_ptr(s->loops_u, 0));
  const auto* lv = static_cast<const DynArray*>(get_dyn_array_ptr(s->loops_v, 0));
  const int n = std::min(get_dyn_array_count(lu), get_dyn_array_count(lv));
  if (n < 1) return;
  box[0] = box[2] = 1e300, box[1] = box[3] = -1e300;
  for (int i = 0; i < n; ++i) {
    const double u = get_dyn_array_double(lu, i), v = get_dyn_array_double(lv, i);
    box[0] = std::fmin(box[0], u), box[1] = std::fmax(box[1], u);
    box[2] = std::fmin(box[2], v), box[3] = std::fmax(box[3], v);
  }
}

}  // namespace

ShadeCell* make_loop_box_cells(ShadeContext* c, const NurbsSurface* s, int& quad_total) {
  double r[4], box[4];
  shade_param_range(s, r);
  outer_loop_box(s, box);
  // Widened a little and kept inside the surface's own parameter range.
  box[0] = std::fmax(box[0] - 1e-4, r[0]), box[1] = std::fmin(box[1] + 1e-4, r[1]);
  box[2] = std::fmax(box[2] - 1e-4, r[2]), box[3] = std::fmin(box[3] + 1e-4, r[3]);
  const double du = (box[1] - box[0]) / 4, dv = (box[3] - box[2]) / 4;
  ShadeCell *first = nullptr, *last = nullptr;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      ShadeCell* k = new_shade_cell(c, s, last, box[0] + i * du, box[0] + (i + 1) * du, box[2] + j * dv,
                                    box[2] + (j + 1) * dv);
      if (!k) continue;
      if (!first) first = k;
      last = k;
    }
  quad_total += 16;
  return first;
}

int cell_needs_split(ShadeContext* c, const NurbsSurface* s, const ShadeCell* k, int level,
                     double scale) {
  if (level > c->max_level) return 0;
  double m[3];
  if (eval_nurbs_surf_pt(s, 0.5 * (k->umin + k->umax), 0.5 * (k->vmin + k->vmax), m) != 0) return 0;
  double p[4][3];
  for (int i = 0; i < 4; ++i)
    for (int a = 0; a < 3; ++a) p[i][a] = k->corner[i][a] / scale;
  for (double& x : m) x /= scale;
  if (point_line_distance(m, p[0], p[2]) > c->flat_tol) return 1;
  return point_line_distance(m, p[1], p[3]) > c->flat_tol ? 1 : 0;
}

int subdivide_cells_by_flatness(ShadeContext* c, const NurbsSurface* s, ShadeLists* w, double scale) {
  reset_counts(c, w);
  if (!s || !s->knots_u || !s->knots_v) return 0;
  const std::vector<double> bu = breakpoints(s->knots_u, s->num_u + s->degree_u + 1, c->knot_merge);
  const std::vector<double> bv = breakpoints(s->knots_v, s->num_v + s->degree_v + 1, c->knot_merge);
  ShadeCell *first = nullptr, *last = nullptr;
  for (std::size_t i = 1; i < bu.size(); ++i)
    for (std::size_t j = 1; j < bv.size(); ++j) {
      ShadeCell* k = new_shade_cell(c, s, last, bu[i - 1], bu[i], bv[j - 1], bv[j]);
      if (!k) continue;
      if (!first) first = k;
      last = k;
      w->quad_total += 1;
    }
  if (!first) return 0;
  append_dyn_array_ptr(w->cells, first);
  w->ncell = 1;
  return refine(c, s, w, [&](const ShadeCell* k, int level) {
    return cell_needs_split(c, s, k, level, scale) == 1;
  });
}

int subdivide_cells_near_loops(ShadeContext* c, const NurbsSurface* s, ShadeLists* w,
                               double max_size, double min_size) {
  reset_counts(c, w);
  if (!s) return 0;
  DynArray rings, pts, counts;
  init_dyn_array(&rings, DYN_PTR);
  init_dyn_array(&pts, DYN_PTR);
  init_dyn_array(&counts, DYN_INT);
  build_loop_polygons(c, s, &rings, &pts, &counts);
  ShadeCell* first = make_loop_box_cells(c, s, w->quad_total);
  int result = 0;
  if (first) {
    append_dyn_array_ptr(w->cells, first);
    w->ncell = 1;
    result = refine(c, s, w, [&](const ShadeCell* k, int) {
      const double du = std::fabs(k->umax - k->umin), dv = std::fabs(k->vmax - k->vmin);
      if (du < min_size || dv < min_size) return false;
      if (du > max_size && dv > max_size) return true;
      const double r[4] = {k->umin, k->umax, k->vmin, k->vmax};
      return loops_cross_rect(s, &pts, &counts, r) == -1;
    });
  }
  release_loop_polygons(&rings, &pts, &counts);
  return result;
}

int tessellate_uniform_grid(ShadeContext* c, const NurbsSurface* s, ShadeLists* w) {
  clear_shade_lists(c, w);
  double box[4];
  outer_loop_box(s, box);
  const double du = (box[1] - box[0]) / 4, dv = (box[3] - box[2]) / 4;
  ShadeQuad *first = nullptr, *last = nullptr;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      ShadeQuad* q = new_shade_quad(c, s, box[0] + i * du, box[0] + (i + 1) * du, box[2] + j * dv,
                                    box[2] + (j + 1) * dv);
      if (!q) continue;
      if (last) last->next = q;
      else first = q;
      last = q;
      w->quad_total += 1;
    }
  if (first) {
    append_dyn_array_ptr(w->quads, first);
    w->nquad = 1;
  }
  return clip_entities_against_loops(c, s, w);
}
