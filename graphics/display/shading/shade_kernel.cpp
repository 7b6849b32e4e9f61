// Records, point table, rings and planar predicates of the tessellation.

#include "graphics/display/shading/shade_kernel.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "geometry/geometry_base.h"
#include "model/store.h"

// ---------------------------------------------------------------------------
// Surface helpers.

int shade_has_uv_loops(const NurbsSurface* s) {
  return s && s->even_loop_lines == 1 && s->num_loops >= 2 &&
                 get_dyn_array_count(s->loops_u) >= 1 && get_dyn_array_count(s->loops_v) >= 1
             ? 1
             : 0;
}

int shade_hole_count(const NurbsSurface* s) {
  if (!shade_has_uv_loops(s) || s->num_loops <= 2) return 0;
  int n = s->num_loops / 2 - 1;
  const int have = get_dyn_array_count(s->loops_u) - 1;
  if (n > have) n = have;
  const int have_v = get_dyn_array_count(s->loops_v) - 1;
  if (n > have_v) n = have_v;
  return n > 0 ? n : 0;
}

void shade_param_range(const NurbsSurface* s, double* r) {
  r[0] = 0, r[1] = 1, r[2] = 0, r[3] = 1;
  if (!s || !s->knots_u || !s->knots_v) return;
  const double ku0 = s->knots_u[s->degree_u], ku1 = s->knots_u[s->num_u];
  const double kv0 = s->knots_v[s->degree_v], kv1 = s->knots_v[s->num_v];
  r[0] = ku0, r[1] = ku1, r[2] = kv0, r[3] = kv1;
  // The stored range when it lies inside the knot range.
  if (s->u_start < s->u_end && s->u_start >= ku0 - 1e-6 && s->u_end <= ku1 + 1e-6)
    r[0] = std::fmax(s->u_start, ku0), r[1] = std::fmin(s->u_end, ku1);
  if (s->v_start < s->v_end && s->v_start >= kv0 - 1e-6 && s->v_end <= kv1 + 1e-6)
    r[2] = std::fmax(s->v_start, kv0), r[3] = std::fmin(s->v_end, kv1);
}

// ---------------------------------------------------------------------------
// Records.

namespace {

bool eval_point(ShadeContext* c, const NurbsSurface* s, double u, double v, float* out) {
  double p[3];
  if (eval_nurbs_surf_pt(s, u, v, p) != 0) {
    if (c) c->eval_failed = 1;
    return false;
  }
  out[0] = float(p[0]), out[1] = float(p[1]), out[2] = float(p[2]);
  return true;
}

}  // namespace

ShadeCell* new_shade_cell(ShadeContext* c, const NurbsSurface* s, ShadeCell* prev, double umin,
                          double umax, double vmin, double vmax) {
  auto* cell = static_cast<ShadeCell*>(std::calloc(1, sizeof(ShadeCell)));
  if (!cell) return nullptr;
  cell->umin = umin, cell->umax = umax, cell->vmin = vmin, cell->vmax = vmax;
  const double uu[4] = {umin, umax, umax, umin}, vv[4] = {vmin, vmin, vmax, vmax};
  for (int k = 0; k < 4; ++k)
    if (!eval_point(c, s, uu[k], vv[k], cell->corner[k])) {
      std::free(cell);
      return nullptr;
    }
  if (prev) prev->next = cell;
  return cell;
}

ShadeCell* split_shade_cell(ShadeContext* c, const NurbsSurface* s, double umin, double umax,
                            double vmin, double vmax) {
  const double um = 0.5 * (umin + umax), vm = 0.5 * (vmin + vmax);
  const double r[4][4] = {{umin, um, vmin, vm}, {um, umax, vmin, vm}, {umin, um, vm, vmax},
                          {um, umax, vm, vmax}};
  ShadeCell *first = nullptr, *last = nullptr;
  for (const auto& q : r) {
    ShadeCell* k = new_shade_cell(c, s, last, q[0], q[1], q[2], q[3]);
    if (!k) {
      while (first) {
        ShadeCell* n = first->next;
        std::free(first);
        first = n;
      }
      return nullptr;
    }
    if (!first) first = k;
    last = k;
  }
  return first;
}

ShadeQuad* new_shade_quad(ShadeContext* c, const NurbsSurface* s, double ua, double ub, double va,
                          double vb) {
  auto* q = static_cast<ShadeQuad*>(std::calloc(1, sizeof(ShadeQuad)));
  if (!q) return nullptr;
  q->ua = ua, q->ub = ub, q->va = va, q->vb = vb;
  const double uu[4] = {ua, ua, ub, ub}, vv[4] = {va, vb, vb, va};
  for (int k = 0; k < 4; ++k)
    if (!eval_point(c, s, uu[k], vv[k], q->corner[k])) {
      std::free(q);
      return nullptr;
    }
  return q;
}

ShadeQuad* split_shade_quad(ShadeContext* c, const NurbsSurface* s, double ua, double ub,
                            double va, double vb) {
  const double um = 0.5 * (ua + ub), vm = 0.5 * (va + vb);
  const double r[4][4] = {{ua, um, va, vm}, {um, ub, va, vm}, {ua, um, vm, vb}, {um, ub, vm, vb}};
  ShadeQuad *first = nullptr, *last = nullptr;
  for (const auto& q : r) {
    ShadeQuad* k = new_shade_quad(c, s, q[0], q[1], q[2], q[3]);
    if (!k) {
      free_shade_quads(first);
      return nullptr;
    }
    if (last) last->next = k;
    else first = k;
    last = k;
  }
  return first;
}

ShadeTri* new_shade_tri(ShadeContext* c, const NurbsSurface* s, const double* u, const double* v) {
  auto* t = static_cast<ShadeTri*>(std::calloc(1, sizeof(ShadeTri)));
  if (!t) return nullptr;
  for (int k = 0; k < 3; ++k) {
    t->u[k] = u[k], t->v[k] = v[k];
    if (!eval_point(c, s, u[k], v[k], t->pt[k])) {
      std::free(t);
      return nullptr;
    }
  }
  return t;
}

void free_shade_cell(ShadeContext* c, ShadeCell* cell) {
  if (!cell) return;
  for (ShadeCell* k : cell->child) free_shade_cell(c, k);
  std::free(cell);
}

void free_shade_quads(ShadeQuad* q) {
  while (q) {
    ShadeQuad* n = q->next;
    std::free(q);
    q = n;
  }
}

void free_shade_tris(ShadeTri* t) {
  while (t) {
    ShadeTri* n = t->next;
    std::free(t);
    t = n;
  }
}

// ---------------------------------------------------------------------------
// Point table.

void shade_table_box(const float (*pts)[3], int n, float* box) {
  for (int a = 0; a < 3; ++a) box[2 * a] = 1e10f, box[2 * a + 1] = -1e10f;
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < 3; ++a) {
      if (pts[i][a] < box[2 * a]) box[2 * a] = pts[i][a];
      if (pts[i][a] > box[2 * a + 1]) box[2 * a + 1] = pts[i][a];
    }
}

int setup_shade_table(ShadeContext* c, const float* box, int slots, int mode) {
  release_shade_table(c);
  for (int k = 0; k < 6; ++k) c->box[k] = box[k];
  if (slots < 1) slots = 1;
  c->table_size = 12 * slots;
  c->bucket_count = c->table_size / 16 > 1 ? c->table_size / 16 : 1;
  const float ex = box[1] - box[0], ey = box[3] - box[2], ez = box[5] - box[4];
  c->axis = (ex > ey && ex > ez) ? 0 : (ey > ex && ey > ez) ? 1 : 2;
  c->mode = mode;
  c->own_count = 0;
  c->table = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(c->table_size)));
  if (mode == 1) c->own = static_cast<float(*)[3]>(std::calloc(std::size_t(c->table_size / 3 + 1), sizeof(float[3])));
  if (!c->table || (mode == 1 && !c->own)) {
    release_shade_table(c);
    return -1;
  }
  for (int k = 0; k < c->table_size; ++k) c->table[k] = -1;
  return 1;
}

int shade_start_slot(const ShadeContext* c, const float* p) {
  const int a = c->axis;
  const float lo = c->box[2 * a], ext = c->box[2 * a + 1] - lo;
  // A box of no extent puts every point into the first bucket.
  if (!(ext > 0.0f)) return 0;
  const float f = (p[a] - lo) / ext * float(c->bucket_count);
  if (!(f > -1.0f && f < float(c->bucket_count) + 1.0f)) return 0;
  const int slot = int(f) * 16;
  return (slot < 0 || slot >= c->table_size) ? 0 : slot;
}

namespace {

const float* table_point(const ShadeContext* c, int idx) {
  if (c->mode == 1) return idx <= c->own_count ? c->own[idx - 1] : nullptr;
  return idx <= NODE_SLOTS ? NODXYZ[idx] : nullptr;
}

}  // namespace

int find_shade_point(const ShadeContext* c, float x, float y, float z) {
  if (!c->table || c->table_size < 1) return -1;
  const float q[3] = {x, y, z};
  int slot = shade_start_slot(c, q);
  for (int n = 0; n < c->table_size && c->table[slot] >= 1; ++n) {
    const float* p = table_point(c, c->table[slot]);
    if (p && std::fabs(p[0] - x) < 1e-4f && std::fabs(p[1] - y) < 1e-4f && std::fabs(p[2] - z) < 1e-4f)
      return c->table[slot];
    if (++slot >= c->table_size) slot = 0;
  }
  return -1;
}

int enter_shade_point(ShadeContext* c, const float* p, int node) {
  if (!c->table) return -1;
  int slot = shade_start_slot(c, p);
  int n = 0;
  while (n < c->table_size && c->table[slot] >= 0) {
    if (++slot >= c->table_size) slot = 0;
    ++n;
  }
  if (n >= c->table_size) return -1;
  int idx = node;
  if (c->mode == 1) {
    if (c->own_count >= c->table_size / 3 + 1) return -1;
    for (int k = 0; k < 3; ++k) c->own[c->own_count][k] = p[k];
    idx = ++c->own_count;
  }
  c->table[slot] = idx;
  return idx;
}

void release_shade_table(ShadeContext* c) {
  std::free(c->table);
  std::free(c->own);
  c->table = nullptr;
  c->own = nullptr;
  c->table_size = c->bucket_count = c->axis = 0;
  c->own_count = 0;
}

// ---------------------------------------------------------------------------
// Rings.

void append_polygon_vertex(ShadeContext*, ShadePolygon* ring, int kind, double u, double v) {
  if (!ring) return;
  auto* x = static_cast<ShadeVertex*>(std::calloc(1, sizeof(ShadeVertex)));
  if (!x) return;
  x->u = u, x->v = v;
  if (!ring->head) {
    x->kind = 0;
    x->prev = x->next = x;
    ring->head = x;
    return;
  }
  x->kind = static_cast<unsigned char>(kind);
  ShadeVertex* last = ring->head->prev;
  x->prev = last;
  x->next = ring->head;
  last->next = x;
  ring->head->prev = x;
}

ShadePolygon* polygon_from_points(ShadeContext* c, int n, const double* uv) {
  auto* ring = static_cast<ShadePolygon*>(std::calloc(1, sizeof(ShadePolygon)));
  if (!ring || n < 1 || !uv) return ring;
  for (int i = 0; i < n; ++i) append_polygon_vertex(c, ring, 1, uv[2 * i], uv[2 * i + 1]);
  append_polygon_vertex(c, ring, 1, uv[0], uv[1]);
  return ring;
}

int polygon_vertex_count(const ShadePolygon* ring) {
  if (!ring || !ring->head) return 0;
  int n = 0;
  const ShadeVertex* x = ring->head;
  do {
    ++n;
    x = x->next;
  } while (x != ring->head);
  return n;
}

namespace {

void unlink_vertex(ShadeVertex* x) {
  x->prev->next = x->next;
  x->next->prev = x->prev;
  std::free(x);
}

}  // namespace

int remove_duplicate_vertices(ShadeContext*, ShadePolygon* ring) {
  if (!ring || !ring->head) return 0;
  ShadeVertex* kept = ring->head;
  ShadeVertex* x = kept->next;
  while (x != ring->head) {
    ShadeVertex* n = x->next;
    if (std::fabs(x->u - kept->u) < 1e-4 && std::fabs(x->v - kept->v) < 1e-4) unlink_vertex(x);
    else kept = x;
    x = n;
  }
  if (ring->head->next == ring->head) {
    std::free(ring->head);
    ring->head = nullptr;
    return 0;
  }
  return 1;
}

int polygon_orientation(ShadeContext*, const ShadePolygon* ring) {
  if (polygon_vertex_count(ring) < 2) return 1;
  double s = 0;
  for (const ShadeVertex* x = ring->head->next; x != ring->head; x = x->next)
    if (x->kind == 1) s += (x->u - x->prev->u) * 0.5 * (x->prev->v + x->v);
  return s > 0 ? -1 : 1;
}

void reverse_polygon(ShadePolygon* ring) {
  if (!ring || !ring->head) return;
  ShadeVertex* last = ring->head->prev;
  ShadeVertex* x = ring->head;
  do {
    ShadeVertex* n = x->next;
    x->next = x->prev;
    x->prev = n;
    x->kind = 1;
    x = n;
  } while (x != ring->head);
  ring->head = last;
  last->kind = 0;
}

void free_polygon(ShadePolygon* ring) {
  if (!ring) return;
  if (ring->head) {
    ShadeVertex* x = ring->head->next;
    while (x != ring->head) {
      ShadeVertex* n = x->next;
      std::free(x);
      x = n;
    }
    std::free(ring->head);
  }
  std::free(ring);
}

// ---------------------------------------------------------------------------
// Predicates.

namespace {

double area(const double* a, const double* b, const double* c) {
  return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

double zero_small(double f) { return std::fabs(f) < 1e-12 ? 0.0 : f; }

int outcode(const double* r, const double* p) {
  int c = 0;
  if (p[0] < r[0]) c |= 1;
  else if (p[0] > r[1]) c |= 2;
  if (p[1] < r[2]) c |= 4;
  else if (p[1] > r[3]) c |= 8;
  return c;
}

bool in_triangle_scaled(const double* q, const double* tri, double s) {
  const double p[2] = {q[0] * s, q[1] * s};
  const double a[2] = {tri[0] * s, tri[1] * s}, b[2] = {tri[2] * s, tri[3] * s},
               c[2] = {tri[4] * s, tri[5] * s};
  return std::fabs(area(p, a, b)) + std::fabs(area(p, b, c)) + std::fabs(area(p, c, a)) -
             std::fabs(area(a, b, c)) <=
         1e-4;
}

const double* loop_pts(const DynArray* pts, int k) { return static_cast<const double*>(get_dyn_array_ptr(pts, k)); }

// Indices of the loop point arrays the tests look at: the outer loop when
// the surface carries parameter-space loops, then the holes.
template <class F>
int any_loop_segment(const NurbsSurface* s, const DynArray* pts, const DynArray* counts, F hit) {
  if (!shade_has_uv_loops(s)) return -1;
  const int last = shade_hole_count(s);
  for (int k = 0; k <= last; ++k) {
    const double* p = loop_pts(pts, k);
    const int n = get_dyn_array_int(counts, k);
    if (!p) continue;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 < n ? i + 1 : 0;
      if (hit(p + 2 * i, p + 2 * j)) return 1;
    }
  }
  return -1;
}

}  // namespace

int point_on_segment(const double* p, const double* a, const double* b) {
  const double d[2] = {p[0] - a[0], p[1] - a[1]}, s[2] = {b[0] - a[0], b[1] - a[1]};
  const double ss = s[0] * s[0] + s[1] * s[1], dd = d[0] * d[0] + d[1] * d[1];
  const double ds = d[0] * s[0] + d[1] * s[1];
  const double dist2 = ss > 0 ? dd - ds * ds / ss : dd;
  if (!(dist2 < 1e-12)) return -1;
  for (int k = 0; k < 2; ++k)
    if (zero_small(p[k] - b[k]) * zero_small(p[k] - a[k]) > 0) return -1;
  return 1;
}

int intersect_segments(const double* a0, const double* a1, const double* b0, const double* b1,
                       double* x) {
  const double A1 = a0[1] - a1[1], B1 = a1[0] - a0[0], cA = -(B1 * a0[1] + A1 * a0[0]);
  const double A2 = b0[1] - b1[1], B2 = b1[0] - b0[0], cB = -(B2 * b0[1] + A2 * b0[0]);
  const double la0 = B1 * b0[1] + A1 * b0[0] + cA, la1 = B1 * b1[1] + A1 * b1[0] + cA;
  if (std::fabs(la0) > 1e-8 && std::fabs(la1) > 1e-8 && (la0 > 0) == (la1 > 0)) return -1;
  const double lb0 = B2 * a0[1] + A2 * a0[0] + cB, lb1 = B2 * a1[1] + A2 * a1[0] + cB;
  if (std::fabs(lb0) > 1e-8 && std::fabs(lb1) > 1e-8 && (lb0 > 0) == (lb1 > 0)) return -1;
  x[0] = x[1] = 0;
  const double det = B2 * A1 - A2 * B1;
  if (std::fabs(det) < 1e-8) return -1;
  x[0] = (B1 * cB - cA * B2) / det;
  x[1] = (A2 * cA - A1 * cB) / det;
  return point_on_segment(x, a0, a1) == 1 && point_on_segment(x, b0, b1) == 1 ? 1 : 0;
}

int segment_touches_rect(const double* r, const double* a, const double* b) {
  double p[2] = {a[0], a[1]};
  int c0 = outcode(r, p);
  const int c1 = outcode(r, b);
  for (int guard = 0; guard < 8 && (c0 & c1) == 0; ++guard) {
    if (c0 == 0 || c1 == 0) return 1;
    if (c0 & 1) p[1] += (b[1] - p[1]) * (r[0] - p[0]) / (b[0] - p[0]), p[0] = r[0];
    else if (c0 & 2) p[1] += (b[1] - p[1]) * (r[1] - p[0]) / (b[0] - p[0]), p[0] = r[1];
    else if (c0 & 8) p[0] += (b[0] - p[0]) * (r[3] - p[1]) / (b[1] - p[1]), p[1] = r[3];
    else if (c0 & 4) p[0] += (b[0] - p[0]) * (r[2] - p[1]) / (b[1] - p[1]), p[1] = r[2];
    c0 = outcode(r, p);
  }
  return (c0 & c1) == 0 && (c0 == 0 || c1 == 0) ? 1 : -1;
}

int segment_crosses_triangle(const double* tri, const double* box, const double* a, const double* b) {
  if (outcode(box, a) & outcode(box, b)) return -1;
  double x[2];
  for (int e = 0; e < 3; ++e) {
    const int f = (e + 1) % 3;
    if (intersect_segments(tri + 2 * e, tri + 2 * f, a, b, x) == 1) return 1;
  }
  return -1;
}

int loops_cross_rect(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                     const double* rect) {
  return any_loop_segment(s, pts, counts, [rect](const double* a, const double* b) {
           return segment_touches_rect(rect, a, b) == 1;
         }) == 1
             ? -1
             : 1;
}

int loops_cross_triangle(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                         const double* tri, const double* box) {
  return any_loop_segment(s, pts, counts, [tri, box](const double* a, const double* b) {
           return segment_crosses_triangle(tri, box, a, b) == 1;
         }) == 1
             ? -1
             : 1;
}

int point_in_point_loop(const double* p, const double* q, int n) {
  if (n < 3 || !q) return -1;
  const double pu = p[0], pv = p[1];
  int crossings = 0;
  for (int i = 1; i <= n; ++i) {
    const double* s = q + 2 * (i - 1);
    const int ie = i % n;
    const double* e = q + 2 * ie;
    if ((pu < s[0] && pu < e[0]) || std::fabs(pv - s[1]) < 1e-4) continue;
    if (std::fabs(pv - e[1]) < 1e-4) {
      if (e[0] < pu) {
        ++crossings;
        for (int k = 1; k <= n; ++k) {
          const double* a = q + 2 * ((ie + k) % n);
          if (std::fabs(a[1] - e[1]) > 1e-4) {
            if ((a[1] - pv) * (s[1] - pv) > 0) --crossings;
            break;
          }
        }
      }
      continue;
    }
    if ((s[1] > pv) == (e[1] > pv)) continue;
    const double cu = s[0] + (s[0] - e[0]) * (pv - s[1]) / (s[1] - e[1]);
    if (cu < pu) ++crossings;
  }
  return crossings % 2 ? 1 : -1;
}

int outer_loop_inside_triangle(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                               double scale, const double* tri) {
  if (!shade_has_uv_loops(s)) return -1;
  const double* p = loop_pts(pts, 0);
  const int n = get_dyn_array_int(counts, 0);
  if (!p) return -1;
  for (int i = 0; i < n; ++i)
    if (!in_triangle_scaled(p + 2 * i, tri, scale)) return -1;
  return 1;
}

int inner_loop_inside_triangle(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                               double scale, const double* tri) {
  const int holes = shade_hole_count(s);
  for (int k = 1; k <= holes; ++k) {
    const double* p = loop_pts(pts, k);
    const int n = get_dyn_array_int(counts, k);
    if (!p || n < 1) continue;
    bool all = true;
    for (int i = 0; i < n && all; ++i) all = in_triangle_scaled(p + 2 * i, tri, scale);
    if (all) return 1;
  }
  return -1;
}

double point_line_distance(const double* p, const double* a, const double* b) {
  const double d[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double le = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  if (le < 1e-4) return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const double c[3] = {d[1] * e[2] - d[2] * e[1], d[2] * e[0] - d[0] * e[2], d[0] * e[1] - d[1] * e[0]};
  return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / le;
}

int point_on_loop_edge(const double* p, const ShadeVertex* r) {
  const ShadeVertex* n = r->next;
  if (n->kind == 0) n = n->next;  // the last vertex: its edge is the first one
  const double a[2] = {r->u, r->v}, b[2] = {n->u, n->v};
  const double cr = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
  return std::fabs(cr) < 1e-12 && point_on_segment(p, a, b) == 1 ? 1 : -1;
}

int point_in_loop(const double* p, const ShadePolygon* ring) {
  if (!ring || !ring->head) return -1;
  const ShadeVertex* head = ring->head;
  const ShadeVertex* left = head;
  const ShadeVertex* x = head;
  do {
    if (x->u < left->u - 1e-4 || (std::fabs(x->u - left->u) < 1e-4 && x->v < left->v)) left = x;
    x = x->next;
  } while (x != head);
  const double r1[2] = {left->u - 10.0, p[1]};
  const ShadeVertex* last = head->prev;
  int count = 0;
  for (const ShadeVertex* r = head;; r = r->next) {
    if (point_on_loop_edge(p, r) == 1) return 0;
    const ShadeVertex* n = r->next;
    if (n->kind == 1) {
      // A ray passing through a vertex (within 1e-8 of its height) is
      // judged at that vertex, as the start of its outgoing segment, by the
      // sides of its two neighbours; the segment ending there is passed.
      if (std::fabs(r->v - p[1]) < 1e-8 && r->u < p[0]) {
        const ShadeVertex* in = r->kind == 0 ? r->prev->prev : r->prev;
        const bool in_above = in->v > r->v || std::fabs(in->v - r->v) < 1e-8;
        const bool out_above = n->v > r->v || std::fabs(n->v - r->v) < 1e-8;
        if (in_above != out_above) ++count;
      } else if (!(std::fabs(n->v - p[1]) < 1e-8 && n->u < p[0])) {
        const double a[2] = {r->u, r->v}, b[2] = {n->u, n->v};
        double q[2];
        if (intersect_segments(a, b, p, r1, q) == 1) ++count;
      }
    }
    if (r->next->next == head || r == last) break;
  }
  return count % 2 ? 1 : -1;
}

int point_in_cell(const double* p, const ShadePolygon* cell, int shape) {
  if (!cell || !cell->head) return -1;
  const ShadeVertex* v[3] = {cell->head, nullptr, nullptr};
  const ShadeVertex* x = cell->head->next;
  int got = 1;
  while (got < 3 && x != cell->head) {
    if (!x->inserted) v[got++] = x;
    x = x->next;
  }
  if (got < 3) return -1;
  if (shape == 0) {
    const ShadeVertex *a = v[0], *b = v[2];
    const bool in_u = (p[0] >= a->u && p[0] <= b->u) || (p[0] >= b->u && p[0] <= a->u);
    const bool in_v = (p[1] >= a->v && p[1] <= b->v) || (p[1] >= b->v && p[1] <= a->v);
    return in_u && in_v ? 1 : -1;
  }
  const double tri[6] = {v[0]->u, v[0]->v, v[1]->u, v[1]->v, v[2]->u, v[2]->v};
  return in_triangle_scaled(p, tri, 1.0) ? 1 : -1;
}

int triangle_contains_vertex(const double* prev, const double* cur, const double* next,
                             const double (*others)[2], int n) {
  if (std::fabs(area(prev, cur, next)) < 1e-8) return 0;
  for (int i = 0; i < n; ++i)
    if (area(prev, cur, others[i]) > 0 && area(cur, next, others[i]) > 0 &&
        area(next, prev, others[i]) > 0)
      return 1;
  return 0;
}
