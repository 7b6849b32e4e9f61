// The binder rebuilt so that it meets the symmetry plane(s) flat: lines
// from the plane's section of the binder surface to the surface's far
// bound, their starts flattened, and a new surface through them.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dieface/binder_state.h"
#include "dieface/nurbs_records.h"
#include "dieface/section_control.h"
#include "geometry/geometry_base.h"
#include "geometry/plane_section.h"
#include "geometry/surf_transform.h"
#include "geometry/sym_copies.h"
#include "geometry/sym_plane.h"
#include "model/store.h"
#include "geometry/line_surface.h"
#include "model/surfaces.h"

int find_last_binder_surf() {
  const int part = find_binder_part();
  for (int s = NSURF; s >= 1; --s)
    if (part > 0 && SURFREC[s][1] == part) return s;
  return 0;
}

namespace {

// The surface point at (a, b) of the unit square over the knot ranges.
bool point_at(const NurbsSurface& s, double a, double b, double* xyz) {
  const double u0 = s.knots_u[s.degree_u], u1 = s.knots_u[s.num_u];
  const double v0 = s.knots_v[s.degree_v], v1 = s.knots_v[s.num_v];
  return eval_nurbs_surf_xyz(&s, u0 + a * (u1 - u0), v0 + b * (v1 - v0), xyz) == 0;
}

// The line from (u, v) to the bound in the running direction: m intervals,
// points that do not evaluate left out.
DynArray* line_to_bound(const NurbsSurface& s, bool in_v, double u, double v, double bound, int m) {
  DynArray* line = create_dyn_array(DYN_FLOAT);
  if (!line) return nullptr;
  const double from = in_v ? v : u;
  for (int k = 0; k <= m; ++k) {
    const double t = from + (bound - from) * k / m;
    double xyz[3];
    if (!point_at(s, in_v ? u : t, in_v ? t : v, xyz)) continue;
    for (double c : xyz) append_dyn_array_float(line, float(c));
  }
  return line;
}

}  // namespace

int build_lines_from_section(int surf, const DynArray* u, const DynArray* v, int count, int side,
                             DynArray* lines) {
  const int n = std::min(get_dyn_array_count(u), get_dyn_array_count(v));
  if (n < 1 || !lines) return 0;
  NurbsSurface s;
  init_nurbs_surf(&s);
  if (load_db_surf_nurbs(&s, surf) < 0 || !s.knots_u || !s.knots_v) {
    free_nurbs_surf(&s);
    return 0;
  }
  // A section across the whole u range gives lines in v, one across the
  // whole v range lines in u (the parameters are those of the unit square,
  // up to rounding).
  const double whole = 1.0 - 1e-6;
  bool in_v;
  if (std::fabs(get_dyn_array_float(u, 0) - get_dyn_array_float(u, n - 1)) >= whole)
    in_v = true;
  else if (std::fabs(get_dyn_array_float(v, 0) - get_dyn_array_float(v, n - 1)) >= whole)
    in_v = false;
  else {
    free_nurbs_surf(&s);
    return 0;
  }
  if (side == 2)
    side = 0;
  else if (side != 1)
    side = SYMPLANE ? SYMPLANE->side : 0;
  const double bound = side == 1 ? 0.0 : 1.0;
  const int knots = in_v ? s.num_v + s.degree_v + 1 : s.num_u + s.degree_u + 1;
  double g = count > 0 ? double(n) / count : 0.0;
  if (g < 1.0) count = n, g = 1.0;
  auto add_line = [&](int i, bool always) {
    const double pu = get_dyn_array_float(u, i), pv = get_dyn_array_float(v, i);
    const int w = int(knots * std::fabs(bound - (in_v ? pv : pu)));
    if (w <= 1 && !always) return;
    const int m = std::clamp(w, 10, 100);
    DynArray* line = line_to_bound(s, in_v, pu, pv, bound, m);
    if (line) append_dyn_array_ptr(lines, line);
  };
  for (int i = 0; i < count; ++i) add_line(std::min(int(std::floor(i * g)), n - 1), false);
  if (g > 1.0) add_line(n - 1, true);
  free_nurbs_surf(&s);
  return 1;
}

namespace {

// One rebuild of the surface against the plane (point, normal): the new
// surface, the old one deleted; 0 (the old one kept) on failure.
int flatten_against(int surf, const float* point, const float* normal, int side) {
  DynArray* u = create_dyn_array(DYN_FLOAT);
  DynArray* v = create_dyn_array(DYN_FLOAT);
  DynArray* lines = create_dyn_array(DYN_PTR);
  DynArray* curves = create_dyn_array(DYN_PTR);
  int result = 0;
  if (u && v && lines && curves) {
    section_uv_lists(surf, point, normal, u, v);
    for (DynArray* a : {u, v})
      for (int i = 0; i < get_dyn_array_count(a); ++i) {
        const float t = get_dyn_array_float(a, i);
        if (t >= 0.499f && t <= 0.501f) set_dyn_array_float(a, i, 0.5f);
      }
    build_lines_from_section(surf, u, v, 10, side, lines);
    for (int i = 0; i < get_dyn_array_count(lines); ++i) {
      auto* line = static_cast<DynArray*>(get_dyn_array_ptr(lines, i));
      NurbsCurve* c = nullptr;
      if (!line) continue;
      auto* pts = static_cast<float*>(line->data);
      if (flatten_ptlist_start(pts, get_dyn_array_count(line) / 3, 4) == 1 && fit_curve_to_ptlist(line, &c) == 0)
        append_dyn_array_ptr(curves, c);
    }
    free_ptlist_list(lines);
    if (get_dyn_array_count(curves) > 0) {
      // The new surface is stored before the old one goes: a failed build
      // keeps the binder as it was.
      const int made = build_surf_from_curves(curves);
      if (made >= 1) {
        delete_db_surf(surf, 1);
        result = SURFMAP[made] > 0 ? SURFMAP[made] : made;
      }
    }
    free_curve_list(curves);
  }
  for (DynArray* a : {u, v, lines, curves}) {
    clear_dyn_array(a);
    std::free(a);
  }
  return result;
}

}  // namespace

int flatten_surf_at_sym_plane(int& surf) {
  float point[3], normal[3];
  if (!SYMPLANE || get_sym_plane_normal(SYMPLANE, point, normal) != 1) return 0;
  const int binder = find_last_binder_surf();
  if (binder < 1) return 0;
  const int kind = SYMPLANE->kind;
  const int first = flatten_against(binder, point, normal, kind == 3 ? 1 : 0);
  if (first < 1) return 0;
  surf = first;
  if (kind == 3) {
    if (get_sym_cross_plane_normal(SYMPLANE, point, normal) != 1) return 0;
    const int second = flatten_against(first, point, normal, 2);
    if (second < 1) return 0;
    surf = second;
  }
  return 1;
}
