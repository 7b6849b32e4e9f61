#include "translate/trimmed_surface.h"

#include <cstdlib>

#include "dieface/nurbs_records.h"
#include "geometry/exchange_stream.h"
#include "geometry/geometry_base.h"
#include "model/surfaces.h"

namespace {

const DynArray* loop_of(const DynArray* list, int k) {
  return static_cast<const DynArray*>(get_dyn_array_ptr(list, k));
}

// Loop k: the parameter points of parameter loop k, the model points of
// model loop k when there is one with as many points.
ExchLoop* make_loop(const NurbsSurface* s, int k) {
  const DynArray* u = loop_of(s->loops_u, k);
  const DynArray* v = loop_of(s->loops_v, k);
  const int n = get_dyn_array_count(u);
  if (n < 1 || get_dyn_array_count(v) != n) return nullptr;
  ExchLoop* l = create_exch_loop(n, 1);
  if (!l) return nullptr;
  const DynArray* x = loop_of(s->loops_x, k);
  const DynArray* y = loop_of(s->loops_y, k);
  const DynArray* z = loop_of(s->loops_z, k);
  const bool model = get_dyn_array_count(x) == n && get_dyn_array_count(y) == n && get_dyn_array_count(z) == n;
  for (int i = 0; i < n; ++i) {
    l->uv[2 * i] = get_dyn_array_double(u, i);
    l->uv[2 * i + 1] = get_dyn_array_double(v, i);
    l->pts[3 * i] = model ? get_dyn_array_double(x, i) : 0.0;
    l->pts[3 * i + 1] = model ? get_dyn_array_double(y, i) : 0.0;
    l->pts[3 * i + 2] = model ? get_dyn_array_double(z, i) : 0.0;
  }
  return l;
}

}  // namespace

ExchTrimSurface* load_trimmed_surf(int a) {
  NurbsSurface* s = get_db_surf_nurbs(a, 1);
  if (!s) return nullptr;
  ExchTrimSurface* t = create_exch_trim_surface();
  ExchSurface* e = t ? create_exch_surface(s->degree_u, s->degree_v, s->num_u, s->num_v, s->polynomial != 1) : nullptr;
  bool ok = t && e;
  if (ok) {
    t->surf = e;
    for (int k = 0; k < s->num_u + s->degree_u + 1; ++k) e->knots_u[k] = s->knots_u[k];
    for (int k = 0; k < s->num_v + s->degree_v + 1; ++k) e->knots_v[k] = s->knots_v[k];
    for (int i = 0; i < s->num_u; ++i)
      for (int j = 0; j < s->num_v; ++j) {
        const int from = i * s->num_v + j, to = i + j * s->num_u;
        e->ctrl_pts[3 * to] = s->ctrl_x[from];
        e->ctrl_pts[3 * to + 1] = s->ctrl_y[from];
        e->ctrl_pts[3 * to + 2] = s->ctrl_z[from];
        if (e->weights) e->weights[to] = s->weights[from];
      }
    e->u_min = s->u_start, e->u_max = s->u_end, e->v_min = s->v_start, e->v_max = s->v_end;
    const int nloops = get_dyn_array_count(s->loops_u);
    t->outer = nloops > 0 ? make_loop(s, 0) : nullptr;
    if (nloops > 1) {
      t->inner = static_cast<ExchLoop**>(std::calloc(std::size_t(nloops - 1), sizeof(ExchLoop*)));
      ok = t->inner != nullptr;
      for (int k = 1; ok && k < nloops; ++k)
        if ((t->inner[t->n_inner] = make_loop(s, k))) ++t->n_inner;
    }
    t->trimmed = nloops > 1 ? 1 : 0;
  } else if (t) {
    free_exch_surface(e);
  }
  free_nurbs_surf(s);
  std::free(s);
  if (!ok) {
    free_exch_trim_surface(t);
    return nullptr;
  }
  return t;
}
