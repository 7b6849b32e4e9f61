#include "graphics/display/shading/shade_surfaces.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "dieface/nurbs_records.h"
#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "geometry/geometry_base.h"
#include "graphics/display/shading/shade_kernel.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/surfaces.h"

ShadeContext* init_shade_ctx(ShadeContext* c) {
  if (!c) return c;
  *c = ShadeContext{};
  c->max_cell = 0.5;
  c->min_cell = 0.1;
  c->mode = 1;
  return c;
}

void free_shade_ctx(ShadeContext*) {}

namespace {

// Unit direction from p0 to point k; false when shorter than 1e-6.
bool unit_dir(const NurbsSurface* s, int k, const double* p0, double* e) {
  e[0] = s->ctrl_x[k] - p0[0], e[1] = s->ctrl_y[k] - p0[1], e[2] = s->ctrl_z[k] - p0[2];
  const double l2 = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
  if (l2 < 1e-12 || std::sqrt(l2) < 1e-6) return false;
  const double l = std::sqrt(l2);
  for (int a = 0; a < 3; ++a) e[a] /= l;
  return true;
}

void cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

int is_planar_control_net(ShadeContext*, const NurbsSurface* s) {
  if (!s || !s->ctrl_x || !s->ctrl_y || !s->ctrl_z) return 1;
  const int nu = s->num_u, nv = s->num_v, total = nu * nv;
  const double p0[3] = {s->ctrl_x[0], s->ctrl_y[0], s->ctrl_z[0]};
  double d[3];
  bool have_d = false;
  for (int k = 1; k < nv && !have_d; ++k) have_d = unit_dir(s, k, p0, d);
  if (!have_d) return 1;
  double n[3];
  bool have_n = false;
  for (int k = 1; k < total && !have_n; ++k) {
    double e[3], c[3];
    if (!unit_dir(s, k, p0, e)) continue;
    cross(d, e, c);
    const double l2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    if (l2 < 1e-12) continue;
    const double l = std::sqrt(l2);
    for (int a = 0; a < 3; ++a) n[a] = c[a] / l;
    have_n = true;
  }
  if (!have_n) return 1;
  for (int k = 1; k < total; ++k) {
    double e[3], c[3];
    if (!unit_dir(s, k, p0, e)) continue;
    cross(d, e, c);
    const double l = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    if (l < 1e-6) continue;
    for (int a = 0; a < 3; ++a)
      if (std::fabs(c[a] / l - n[a]) >= 0.01) return -1;
  }
  return 1;
}

namespace {

template <class F>
void each_output_record(ShadeLists* w, F f) {
  for (int t = 0; t < w->ncell; ++t)
    for (auto* k = static_cast<ShadeCell*>(get_dyn_array_ptr(w->cells, t)); k; k = k->next)
      if (!k->consumed && !f(&k->corner[0][0], 4)) return;
  for (int t = 0; t < w->nquad; ++t)
    for (auto* k = static_cast<ShadeQuad*>(get_dyn_array_ptr(w->quads, t)); k; k = k->next)
      if (!k->consumed && !f(&k->corner[0][0], 4)) return;
  for (int t = 0; t < w->ntri; ++t)
    for (auto* k = static_cast<ShadeTri*>(get_dyn_array_ptr(w->tris, t)); k; k = k->next)
      if (!k->consumed && !f(&k->pt[0][0], 3)) return;
  for (int t = 0, n = get_dyn_array_count(w->clipped); t < n; ++t)
    for (auto* k = static_cast<ShadeTri*>(get_dyn_array_ptr(w->clipped, t)); k; k = k->next)
      if (!f(&k->pt[0][0], 3)) return;
}

}  // namespace

int add_shade_elements(ShadeContext* c, int surf, ShadeLists* w) {
  if (w->quad_total < 1 && w->tri_total < 1) return 1;
  const int part = get_surf_part_raw(surf);
  float box[6] = {1e10f, -1e10f, 1e10f, -1e10f, 1e10f, -1e10f};
  int slots = 0;
  each_output_record(w, [&](const float* p, int n) {
    for (int i = 0; i < n; ++i)
      for (int a = 0; a < 3; ++a) {
        box[2 * a] = std::fmin(box[2 * a], p[3 * i + a]);
        box[2 * a + 1] = std::fmax(box[2 * a + 1], p[3 * i + a]);
      }
    slots += n;
    return true;
  });
  if (slots < 1) return 1;
  if (setup_shade_table(c, box, slots, 0) != 1) return 1;
  int result = 1;
  each_output_record(w, [&](const float* p, int n) {
    int nodes[4];
    for (int i = 0; i < n; ++i) {
      const float* q = p + 3 * i;
      int idx = find_shade_point(c, q[0], q[1], q[2]);
      if (idx < 1) {
        idx = add_node(q);
        if (idx < 1) {  // node table full: the surface stops here
          result = -1;
          return false;
        }
        enter_shade_point(c, q, idx);
      }
      nodes[i] = idx;
    }
    const int e = add_elem(part, n, nodes);
    if (e < 1) {  // element table full
      result = -1;
      return false;
    }
    set_elem_surf(e, surf);
    return true;
  });
  release_shade_table(c);
  c->mode = 1;
  return result;
}

void tessellate_surfs_to_shells(ShadeContext* c, int n, const int* surfs) {
  if (!c || n < 1 || !surfs) return;
  c->knot_merge = 0.2;
  c->flat_tol = 0.01;
  c->max_level = 3;
  ShadeLists w;
  init_shade_lists(&w);
  for (int i = 0; i < n; ++i) {
    auto* s = static_cast<NurbsSurface*>(std::calloc(1, sizeof(NurbsSurface)));
    if (!s) continue;
    init_nurbs_surf(s);
    if (load_db_surf_nurbs(s, surfs[i]) != 0) {
      free_nurbs_surf(s);
      std::free(s);
      continue;
    }
    c->eval_failed = 0;
    int lists = 0;
    const auto fallback = [&] {
      tessellate_uniform_grid(c, s, &w);
      return 1;
    };
    if (is_planar_control_net(c, s) > 0) {
      const int r = subdivide_cells_near_loops(c, s, &w, c->max_cell, c->min_cell);
      if (r <= 0) lists = fallback();
      else lists = clip_entities_against_loops(c, s, &w) > 0 ? r : fallback();
    } else if (s->num_loops > 0) {
      const int r = subdivide_cells_by_flatness(c, s, &w, 1.0);
      if (r <= 0) lists = fallback();
      else lists = clip_entities_against_loops(c, s, &w) > 0 ? r : fallback();
    } else {
      const int r = subdivide_cells_by_flatness(c, s, &w, 1.0);
      lists = r < 0 ? 1 : r;
    }
    // A surface with a point that could not be evaluated is left out whole.
    // The output reads every cell list, those the clipping added around
    // holes included.
    if (lists >= 1 && !c->eval_failed) add_shade_elements(c, surfs[i], &w);
    clear_shade_lists(c, &w);
    free_nurbs_surf(s);
    std::free(s);
  }
  free_shade_lists(&w);
}

void shade_selected_surfs() {
  ShadeContext c;
  init_shade_ctx(&c);
  int* list = nullptr;
  int count = 0;
  pick_surfs_list(count, list);
  if (count > 0) tessellate_surfs_to_shells(&c, count, list);
  const int part = get_or_add_part("SHADING ");
  if (part > 0) {
    SETPARTCOLOR(part);
    open_struct(1000 + part);
    close_struct();
    const int mode = 1;
    REDRAWPART(part, mode);
  }
  redraw_graphics();
  std::free(list);
  CALLREDRAW();
}
