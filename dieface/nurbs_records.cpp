#include "dieface/nurbs_records.h"

#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/geometry_base.h"
#include "model/surfaces.h"

int new_surf_part = 0;

void init_nurbs_surf(NurbsSurface* s) {
  if (!s) return;
  *s = NurbsSurface{};
  s->u_start = s->v_start = 0.0;
  s->u_end = s->v_end = 1.0;
  s->polynomial = 1;
}

namespace {

template <typename T>
void release(T*& p) {
  std::free(p);
  p = nullptr;
}

void release_blocks(void**& array, int n) {
  if (!array) return;
  for (int k = 0; k < n; ++k) std::free(array[k]);
  release(array);
}

}  // namespace

void release_loop_list(DynArray*& list) {
  if (!list) return;
  for (int k = 0; k < list->count; ++k) {
    auto* item = static_cast<DynArray*>(get_dyn_array_ptr(list, k));
    if (!item) continue;
    clear_dyn_array(item);
    std::free(item);
  }
  clear_dyn_array(list);
  release(list);
}

void free_nurbs_surf(NurbsSurface* s) {
  if (!s) return;
  release(s->knots_u);
  release(s->knots_v);
  release(s->ctrl_x);
  release(s->ctrl_y);
  release(s->ctrl_z);
  const int cells = (s->num_u + 1) * (s->num_v + 1);
  if (s->polynomial == 0) {
    release_blocks(s->patch_cache_w, cells);
    release(s->cache_block_w);
    release(s->weights);
  }
  if (s->patch_cache_x) {
    release_blocks(s->patch_cache_x, cells);
    release_blocks(s->patch_cache_y, cells);
    release_blocks(s->patch_cache_z, cells);
    release_blocks(s->span_cache_u, s->num_u + 1);
    release_blocks(s->span_cache_v, s->num_v + 1);
  }
  release(s->cache_block_1);
  release(s->cache_block_2);
  release(s->cache_block_3);
  release(s->cache_block_4);
  release(s->cache_block_5);
  release(s->cache_block_6);
  release(s->cache_block_7);
  release(s->cache_block_8);
  s->num_u = s->num_v = s->degree_u = s->degree_v = 0;
  s->cache_state_u = s->cache_state_v = 0;
  s->closed_u = s->closed_v = 0;
  s->reserved_1 = s->reserved_2 = s->reserved_3 = 0;
  s->even_loop_lines = s->num_loops = 0;
  s->polynomial = 1;
  s->trim_state = 0;
  // Untrimmed surfaces converted from the model carry an outer loop too, so
  // the lists are released whatever the trim state.
  release_loop_list(s->loops_x);
  release_loop_list(s->loops_y);
  release_loop_list(s->loops_z);
  release_loop_list(s->loops_u);
  release_loop_list(s->loops_v);
}

int append_nurbs_loop(DynArray*& list, const double* values, int n) {
  if (!list) {
    list = create_dyn_array(0);
    if (!list) return -1;
  }
  DynArray* item = create_dyn_array(2);
  if (!item) return -1;
  for (int k = 0; k < n; ++k)
    if (append_dyn_array_double(item, values[k]) < 0) {
      clear_dyn_array(item);
      std::free(item);
      return -1;
    }
  int at = append_dyn_array_ptr(list, item);
  if (at < 0) {
    clear_dyn_array(item);
    std::free(item);
  }
  return at;
}

int rebuild_surf_outer_loop(NurbsSurface* s) {
  if (!s || s->even_loop_lines == 1) return -1;
  if (!s->loops_x && !s->loops_u) return -1;
  double u0 = s->u_start, u1 = s->u_end, v0 = s->v_start, v1 = s->v_end;
  if (s->knots_u && s->knots_v && s->num_u > s->degree_u && s->num_v > s->degree_v) {
    double ku0 = s->knots_u[s->degree_u], ku1 = s->knots_u[s->num_u];
    double kv0 = s->knots_v[s->degree_v], kv1 = s->knots_v[s->num_v];
    if (!(u1 > u0) || u0 < ku0 || u1 > ku1) u0 = ku0, u1 = ku1;
    if (!(v1 > v0) || v0 < kv0 || v1 > kv1) v0 = kv0, v1 = kv1;
  }
  const double us[5] = {u0, u1, u1, u0, u0}, vs[5] = {v0, v0, v1, v1, v0};
  DynArray* lists[2] = {s->loops_u, s->loops_v};
  const double* values[2] = {us, vs};
  for (int c = 0; c < 2; ++c) {
    int at = append_nurbs_loop(lists[c], values[c], 5);
    if (at < 0) return -1;
    // Move the new loop to the front: it is the outer loop.
    void* item = get_dyn_array_ptr(lists[c], at);
    auto** data = static_cast<void**>(lists[c]->data);
    for (int k = at; k > 0; --k) data[k] = data[k - 1];
    data[0] = item;
  }
  s->loops_u = lists[0];
  s->loops_v = lists[1];
  s->num_loops += 1;
  return 1;
}

// ---------------------------------------------------------------------------
// Evaluation through an OpenCASCADE B-spline surface.

namespace {

bool split_knots(const double* k, int count, std::vector<double>& knots, std::vector<int>& mults) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(k[i])) return false;
    if (!knots.empty() && k[i] < knots.back()) return false;
    if (!knots.empty() && k[i] - knots.back() <= 1e-12 * (1.0 + std::fabs(k[i])))
      ++mults.back();
    else {
      knots.push_back(k[i]);
      mults.push_back(1);
    }
  }
  return knots.size() >= 2;
}

Handle(Geom_BSplineSurface) make_occ_surface(const NurbsSurface* s) {
  if (!s || s->num_u < 2 || s->num_v < 2 || s->degree_u < 1 || s->degree_v < 1 ||
      s->degree_u >= s->num_u || s->degree_v >= s->num_v || !s->knots_u || !s->knots_v ||
      !s->ctrl_x || !s->ctrl_y || !s->ctrl_z || (s->polynomial == 0 && !s->weights))
    return nullptr;
  std::vector<double> ku, kv;
  std::vector<int> mu, mv;
  if (!split_knots(s->knots_u, s->num_u + s->degree_u + 1, ku, mu) ||
      !split_knots(s->knots_v, s->num_v + s->degree_v + 1, kv, mv))
    return nullptr;
  try {
    TColgp_Array2OfPnt poles(1, s->num_u, 1, s->num_v);
    TColStd_Array2OfReal weights(1, s->num_u, 1, s->num_v);
    for (int i = 0; i < s->num_u; ++i)
      for (int j = 0; j < s->num_v; ++j) {
        int at = i * s->num_v + j;
        poles(i + 1, j + 1) = gp_Pnt(s->ctrl_x[at], s->ctrl_y[at], s->ctrl_z[at]);
        weights(i + 1, j + 1) = s->polynomial == 0 ? s->weights[at] : 1.0;
      }
    TColStd_Array1OfReal uk(1, int(ku.size())), vk(1, int(kv.size()));
    TColStd_Array1OfInteger um(1, int(mu.size())), vm(1, int(mv.size()));
    for (std::size_t i = 0; i < ku.size(); ++i) uk(int(i) + 1) = ku[i], um(int(i) + 1) = mu[i];
    for (std::size_t i = 0; i < kv.size(); ++i) vk(int(i) + 1) = kv[i], vm(int(i) + 1) = mv[i];
    if (s->polynomial == 0)
      return new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, s->degree_u, s->degree_v);
    return new Geom_BSplineSurface(poles, uk, vk, um, vm, s->degree_u, s->degree_v);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

// The parameter rectangle: the record's range held inside the knot domain.
void param_box(const NurbsSurface* s, const Handle(Geom_BSplineSurface) & g, double box[4]) {
  double u0, u1, v0, v1;
  g->Bounds(u0, u1, v0, v1);
  box[0] = std::clamp(s->u_start, u0, u1);
  box[1] = std::clamp(s->u_end, u0, u1);
  box[2] = std::clamp(s->v_start, v0, v1);
  box[3] = std::clamp(s->v_end, v0, v1);
  if (!(box[1] > box[0])) box[0] = u0, box[1] = u1;
  if (!(box[3] > box[2])) box[2] = v0, box[3] = v1;
}

}  // namespace

int eval_nurbs_surf_xyz(const NurbsSurface* s, double u, double v, double* xyz) {
  Handle(Geom_BSplineSurface) g = make_occ_surface(s);
  if (g.IsNull() || !xyz) return -1;
  try {
    gp_Pnt p = g->Value(u, v);
    xyz[0] = p.X(), xyz[1] = p.Y(), xyz[2] = p.Z();
  } catch (const Standard_Failure&) {
    return -1;
  }
  return 0;
}

int project_pts_to_surf_uv(const NurbsSurface* s, const double* x, const double* y,
                           const double* z, int n, double* u, double* v) {
  if (!x || !y || !z || !u || !v || n < 0) return -1;
  Handle(Geom_BSplineSurface) g = make_occ_surface(s);
  if (g.IsNull()) return -1;
  double box[4];
  param_box(s, g, box);
  try {
    // Sampled start grid.
    constexpr int NS = 16;
    std::vector<gp_Pnt> grid((NS + 1) * (NS + 1));
    for (int i = 0; i <= NS; ++i)
      for (int j = 0; j <= NS; ++j)
        grid[i * (NS + 1) + j] = g->Value(box[0] + (box[1] - box[0]) * i / NS,
                                          box[2] + (box[3] - box[2]) * j / NS);
    for (int k = 0; k < n; ++k) {
      gp_Pnt p(x[k], y[k], z[k]);
      int best = 0;
      double bestd = 1e300;
      for (int c = 0; c < int(grid.size()); ++c) {
        double d = grid[c].SquareDistance(p);
        if (d < bestd) bestd = d, best = c;
      }
      double uu = box[0] + (box[1] - box[0]) * (best / (NS + 1)) / NS;
      double vv = box[2] + (box[3] - box[2]) * (best % (NS + 1)) / NS;
      // Point inversion: Gauss-Newton steps on the tangent plane.
      for (int step = 0; step < 5; ++step) {
        gp_Pnt q;
        gp_Vec su, sv;
        g->D1(uu, vv, q, su, sv);
        gp_Vec r(q, p);
        double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
        double det = a * c - b * b;
        if (std::fabs(det) < 1e-30) break;
        double ru = su.Dot(r), rv = sv.Dot(r);
        double du = (c * ru - b * rv) / det, dv = (a * rv - b * ru) / det;
        double nu = std::clamp(uu + du, box[0], box[1]);
        double nv = std::clamp(vv + dv, box[2], box[3]);
        double moved = (su * (nu - uu) + sv * (nv - vv)).Magnitude();
        uu = nu, vv = nv;
        if (moved < 0.01) break;
      }
      u[k] = uu;
      v[k] = vv;
    }
  } catch (const Standard_Failure&) {
    return -1;
  }
  return 0;
}

int add_nurbs_surf_to_model(const NurbsSurface* s) {
  Handle(Geom_BSplineSurface) g = make_occ_surface(s);
  if (g.IsNull()) return -1;
  double box[4];
  param_box(s, g, box);
  // The outline: the four parameter edges in turn, closed on its first point.
  const int nu = std::clamp(4 * s->num_u, 8, 200), nv = std::clamp(4 * s->num_v, 8, 200);
  std::vector<double> lx, ly, lz;
  auto put = [&](double uu, double vv) {
    gp_Pnt p = g->Value(uu, vv);
    lx.push_back(p.X()), ly.push_back(p.Y()), lz.push_back(p.Z());
  };
  try {
    for (int i = 0; i < nu; ++i) put(box[0] + (box[1] - box[0]) * i / nu, box[2]);
    for (int j = 0; j < nv; ++j) put(box[1], box[2] + (box[3] - box[2]) * j / nv);
    for (int i = nu; i > 0; --i) put(box[0] + (box[1] - box[0]) * i / nu, box[3]);
    for (int j = nv; j >= 0; --j) put(box[0], box[2] + (box[3] - box[2]) * j / nv);
  } catch (const Standard_Failure&) {
    return -1;
  }
  // A shallow copy that shares the net and carries the outline alone.
  NurbsSurface copy = *s;
  copy.loops_x = copy.loops_y = copy.loops_z = copy.loops_u = copy.loops_v = nullptr;
  copy.even_loop_lines = 0;
  copy.num_loops = 1;
  copy.trim_state = 0;
  int index = -1;
  if (append_nurbs_loop(copy.loops_x, lx.data(), int(lx.size())) >= 0 &&
      append_nurbs_loop(copy.loops_y, ly.data(), int(ly.size())) >= 0 &&
      append_nurbs_loop(copy.loops_z, lz.data(), int(lz.size())) >= 0)
    index = add_db_surf(new_surf_part, &copy);
  release_loop_list(copy.loops_x);
  release_loop_list(copy.loops_y);
  release_loop_list(copy.loops_z);
  return index;
}

int load_db_surf_nurbs(NurbsSurface* s, const int& n) {
  if (!s) return -1;
  NurbsSurface* loaded = get_db_surf_nurbs(n, 0);
  if (!loaded) return -1;
  free_nurbs_surf(s);
  *s = *loaded;
  std::free(loaded);
  return 0;
}
