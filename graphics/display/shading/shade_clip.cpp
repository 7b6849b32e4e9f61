// Cutting of cells, quads and triangles against the trimming loops of a
// surface and ear clipping of the cut pieces.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "dieface/nurbs_records.h"
#include "geometry/geometry_base.h"
#include "graphics/display/shading/shade_kernel.h"

namespace {

ShadePolygon* ring_at(DynArray* rings, int k) { return static_cast<ShadePolygon*>(get_dyn_array_ptr(rings, k)); }

bool near8(double u0, double v0, double u1, double v1) {
  return std::fabs(u0 - u1) < 1e-8 && std::fabs(v0 - v1) < 1e-8;
}

// Copies loop k of the surface's parameter loops into a new (u, v) array.
double* copy_uv_loop(const NurbsSurface* s, int k, int& n) {
  const auto* lu = static_cast<const DynArray*>(get_dyn_array_ptr(s->loops_u, k));
  const auto* lv = static_cast<const DynArray*>(get_dyn_array_ptr(s->loops_v, k));
  n = std::min(get_dyn_array_count(lu), get_dyn_array_count(lv));
  if (n < 1) return nullptr;
  auto* uv = static_cast<double*>(std::malloc(sizeof(double) * 2 * std::size_t(n)));
  if (!uv) return nullptr;
  for (int i = 0; i < n; ++i) uv[2 * i] = get_dyn_array_double(lu, i), uv[2 * i + 1] = get_dyn_array_double(lv, i);
  return uv;
}

ShadeVertex* new_vertex(double u, double v) {
  auto* x = static_cast<ShadeVertex*>(std::calloc(1, sizeof(ShadeVertex)));
  if (!x) return nullptr;
  x->kind = 1, x->intersection = 2, x->inserted = 1;
  x->u = u, x->v = v;
  return x;
}

void link_after(ShadeVertex* a, ShadeVertex* x) {
  x->prev = a;
  x->next = a->next;
  a->next->prev = x;
  a->next = x;
}

// Inserts (u, v) after loop vertex a or marks the end of the edge that
// it coincides with; the vertex at (u, v), null without memory.
ShadeVertex* put_loop_vertex(ShadeVertex* a, double u, double v, int& result) {
  for (ShadeVertex* e : {a, a->next})
    if (near8(u, v, e->u, e->v)) {
      e->u = u, e->v = v, e->intersection = 2;
      result = -1;
      return e;
    }
  ShadeVertex* x = new_vertex(u, v);
  result = x ? 1 : 0;
  if (x) link_after(a, x);
  return x;
}

void snap_cell_vertices(ShadePolygon* cell, const double* p) {
  ShadeVertex* x = cell->head;
  do {
    if (std::hypot(x->u - p[0], x->v - p[1]) < 1e-8) x->u = p[0], x->v = p[1];
    x = x->next;
  } while (x != cell->head);
}

void restore_loop(ShadePolygon* ring) {
  if (!ring || !ring->head) return;
  ShadeVertex* x = ring->head->next;
  while (x != ring->head) {
    ShadeVertex* n = x->next;
    if (x->inserted) {
      x->prev->next = x->next;
      x->next->prev = x->prev;
      std::free(x);
    } else {
      x->intersection = x->visited = 0;
      x->twin = nullptr;
    }
    x = n;
  }
  ring->head->intersection = ring->head->visited = 0;
  ring->head->twin = nullptr;
}

// Keeps a record whole (1) or drops it (-1) by a probe point: against the
// loop rings (point_in_loop) or against the loop point arrays.
int classify_by_rings(const double* p, DynArray* rings) {
  if (point_in_loop(p, ring_at(rings, 0)) != 1) return -1;
  for (int k = 1, n = get_dyn_array_count(rings); k < n; ++k)
    if (point_in_loop(p, ring_at(rings, k)) != -1) return -1;
  return 1;
}

int classify_by_points(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                       const double* p) {
  if (!shade_has_uv_loops(s)) return 1;
  const auto at = [&](int k) { return static_cast<const double*>(get_dyn_array_ptr(pts, k)); };
  if (point_in_point_loop(p, at(0), get_dyn_array_int(counts, 0)) == -1) return -1;
  for (int k = 1, n = shade_hole_count(s); k <= n; ++k)
    if (point_in_point_loop(p, at(k), get_dyn_array_int(counts, k)) == 1) return -1;
  return 1;
}

bool loop_strictly_inside(const DynArray* pts, const DynArray* counts, int k, const double* r) {
  const auto* p = static_cast<const double*>(get_dyn_array_ptr(pts, k));
  const int n = get_dyn_array_int(counts, k);
  if (!p || n < 1) return false;
  for (int i = 0; i < n; ++i)
    if (!(p[2 * i] > r[0] && p[2 * i] < r[1] && p[2 * i + 1] > r[2] && p[2 * i + 1] < r[3])) return false;
  return true;
}

struct Chain {
  ShadeTri* first = nullptr;
  ShadeTri* last = nullptr;
  void add(ShadeTri* f, ShadeTri* l) {
    if (!f) return;
    if (last) last->next = f;
    else first = f;
    last = l;
  }
};

enum { KEEP = 1, DROP = 2, CLIPPED = 3, SPLIT = 4, OUTER_INSIDE = 5 };

// What becomes of a rectangle record (rect: umin, umax, vmin, vmax).
int handle_rect(ShadeContext* c, const NurbsSurface* s, DynArray* rings, const DynArray* pts,
                const DynArray* counts, const double* r, Chain& out) {
  const double centre[2] = {0.5 * (r[0] + r[1]), 0.5 * (r[2] + r[3])};
  if (loops_cross_rect(s, pts, counts, r) == -1) {
    if (shade_has_uv_loops(s) && loop_strictly_inside(pts, counts, 0, r)) return OUTER_INSIDE;
    for (int k = 1, n = shade_hole_count(s); k <= n; ++k)
      if (loop_strictly_inside(pts, counts, k, r)) return SPLIT;
    int status = 0;
    ShadeTri* last = nullptr;
    const double u[2] = {r[0], r[1]}, v[2] = {r[2], r[3]};
    ShadeTri* first = clip_cell_polygon(c, s, rings, &last, u, v, 0, status);
    if (first && !status) {
      out.add(first, last);
      return CLIPPED;
    }
    free_shade_tris(first);
    return classify_by_rings(centre, rings) == 1 ? KEEP : DROP;
  }
  return classify_by_points(s, pts, counts, centre) == 1 ? KEEP : DROP;
}

int handle_tri(ShadeContext* c, const NurbsSurface* s, DynArray* rings, const DynArray* pts,
               const DynArray* counts, const ShadeTri* t, Chain& out) {
  const double tri[6] = {t->u[0], t->v[0], t->u[1], t->v[1], t->u[2], t->v[2]};
  double box[4] = {t->u[0], t->u[0], t->v[0], t->v[0]};
  for (int k = 1; k < 3; ++k) {
    box[0] = std::fmin(box[0], t->u[k]), box[1] = std::fmax(box[1], t->u[k]);
    box[2] = std::fmin(box[2], t->v[k]), box[3] = std::fmax(box[3], t->v[k]);
  }
  const double m01[2] = {0.5 * (t->u[0] + t->u[1]), 0.5 * (t->v[0] + t->v[1])};
  const double probe[2] = {0.5 * (m01[0] + t->u[2]), 0.5 * (m01[1] + t->v[2])};
  if (loops_cross_triangle(s, pts, counts, tri, box) == -1) {
    const double side = std::fmax(box[1] - box[0], box[3] - box[2]);
    const double scale = side > 0 ? 100.0 / side : 1.0;
    if (outer_loop_inside_triangle(s, pts, counts, scale, tri) == 1) return OUTER_INSIDE;
    if (inner_loop_inside_triangle(s, pts, counts, scale, tri) == 1) return SPLIT;
    int status = 0;
    ShadeTri* last = nullptr;
    ShadeTri* first = clip_cell_polygon(c, s, rings, &last, t->u, t->v, 1, status);
    if (first && !status) {
      out.add(first, last);
      return CLIPPED;
    }
    free_shade_tris(first);
    return classify_by_rings(probe, rings) == 1 ? KEEP : DROP;
  }
  return classify_by_points(s, pts, counts, probe) == 1 ? KEEP : DROP;
}

}  // namespace

int build_loop_polygons(ShadeContext* c, const NurbsSurface* s, DynArray* rings, DynArray* pts,
                        DynArray* counts) {
  const auto add_loop = [&](int k, bool hole) -> bool {
    int n = 0;
    double* uv = copy_uv_loop(s, k, n);
    if (!uv) return false;
    append_dyn_array_ptr(pts, uv);
    append_dyn_array_int(counts, n);
    ShadePolygon* ring = polygon_from_points(c, n, uv);
    if (!ring) return false;
    remove_duplicate_vertices(c, ring);
    const int o = polygon_orientation(c, ring);
    if ((!hole && o != 1) || (hole && o == 1)) reverse_polygon(ring);
    append_dyn_array_ptr(rings, ring);
    return true;
  };
  if (shade_has_uv_loops(s)) {
    if (!add_loop(0, false)) return -1;
  } else {
    double r[4];
    shade_param_range(s, r);
    const double uv[8] = {r[0], r[2], r[1], r[2], r[1], r[3], r[0], r[3]};
    ShadePolygon* ring = polygon_from_points(c, 4, uv);
    if (!ring) return -1;
    append_dyn_array_ptr(rings, ring);
  }
  for (int k = 1, n = shade_hole_count(s); k <= n; ++k)
    if (!add_loop(k, true)) return -1;
  return 1;
}

void release_loop_polygons(DynArray* rings, DynArray* pts, DynArray* counts) {
  for (int k = 0, n = get_dyn_array_count(rings); k < n; ++k) free_polygon(ring_at(rings, k));
  for (int k = 0, n = get_dyn_array_count(pts); k < n; ++k) std::free(get_dyn_array_ptr(pts, k));
  clear_dyn_array(rings);
  clear_dyn_array(pts);
  clear_dyn_array(counts);
}

int insert_loop_vertex(ShadeContext*, ShadeVertex* a, double u, double v) {
  int r = 0;
  put_loop_vertex(a, u, v, r);
  return r;
}

int insert_loop_intersections(ShadeContext*, ShadePolygon* loop, ShadePolygon* cell) {
  if (!loop || !loop->head || !cell || !cell->head) return -1;
  double box[4] = {1e300, -1e300, 1e300, -1e300};
  ShadeVertex* x = cell->head;
  do {
    box[0] = std::fmin(box[0], x->u), box[1] = std::fmax(box[1], x->u);
    box[2] = std::fmin(box[2], x->v), box[3] = std::fmax(box[3], x->v);
    x = x->next;
  } while (x != cell->head);

  bool any = false;
  for (ShadeVertex* a = loop->head; a->next != loop->head;) {
    ShadeVertex* b = a->next;
    const double A[2] = {a->u, a->v}, B[2] = {b->u, b->v};
    if (segment_touches_rect(box, A, B) == 1) {
      int found = 0;
      double first[2] = {0, 0}, second[2] = {0, 0};
      ShadeVertex* cv = cell->head;
      do {
        ShadeVertex* ce = cv->next;
        const double C0[2] = {cv->u, cv->v}, C1[2] = {ce->u, ce->v};
        double p[2];
        if (intersect_segments(A, B, C0, C1, p) == 1) {
          if (near8(p[0], p[1], cv->u, cv->v)) {
            cv->u = p[0], cv->v = p[1], cv->intersection = 2;
          } else if (near8(p[0], p[1], ce->u, ce->v)) {
            ce->u = p[0], ce->v = p[1], ce->intersection = 2;
          } else if (ShadeVertex* n = new_vertex(p[0], p[1])) {
            link_after(cv, n);
          }
          const auto differs = [&](const double* q) {
            return std::fabs(q[0] - p[0]) > 1e-8 || std::fabs(q[1] - p[1]) > 1e-8;
          };
          if (found == 0) {
            first[0] = p[0], first[1] = p[1], found = 1;
          } else if (differs(first) && (found == 1 || differs(second))) {
            second[0] = p[0], second[1] = p[1], found = 2;
          }
        }
        cv = ce;
      } while (cv != cell->head);
      if (found) {
        any = true;
        int r = 0;
        if (found == 1) {
          snap_cell_vertices(cell, first);
          put_loop_vertex(a, first[0], first[1], r);
        } else {
          snap_cell_vertices(cell, first);
          snap_cell_vertices(cell, second);
          const bool swap = std::hypot(second[0] - a->u, second[1] - a->v) <
                            std::hypot(first[0] - a->u, first[1] - a->v);
          const double* p1 = swap ? second : first;
          const double* p2 = swap ? first : second;
          ShadeVertex* v1 = put_loop_vertex(a, p1[0], p1[1], r);
          put_loop_vertex(v1 && v1 != b ? v1 : a, p2[0], p2[1], r);
        }
      }
    }
    a = b;
  }
  return any ? 1 : -1;
}

void link_intersection_vertices(ShadeContext*, DynArray* rings, ShadePolygon* cell) {
  ShadeVertex* x = cell->head;
  do {
    if (x->intersection == 2) {
      ShadeVertex* twin = nullptr;
      for (int k = 0, n = get_dyn_array_count(rings); k < n && !twin; ++k) {
        ShadePolygon* ring = ring_at(rings, k);
        if (!ring || !ring->head) continue;
        ShadeVertex* y = ring->head;
        do {
          if (y->intersection == 2 && near8(x->u, x->v, y->u, y->v)) twin = y;
          y = y->next;
        } while (!twin && y != ring->head);
      }
      if (twin) x->twin = twin, twin->twin = x;
      else x->intersection = 0;
    }
    x = x->next;
  } while (x != cell->head);
}

int edge_inside_region(const ShadePolygon* cell, const ShadeVertex* q, DynArray* rings) {
  const ShadeVertex* last = cell->head->prev;
  for (const ShadeVertex* x = q;; x = x->next) {
    const ShadeVertex* n = x->next;
    const double mid[2] = {0.5 * (x->u + n->u), 0.5 * (x->v + n->v)};
    const int outer = point_in_loop(mid, ring_at(rings, 0));
    if (outer == -1) return -1;
    if (outer == 1) {
      bool undecided = false;
      for (int k = 1, m = get_dyn_array_count(rings); k < m && !undecided; ++k) {
        const int h = point_in_loop(mid, ring_at(rings, k));
        if (h == 1) return -1;
        if (h == 0) undecided = true;
      }
      if (!undecided) return 1;
    }
    if (x == last) return 0;
  }
}

namespace {

int ring_total(DynArray* rings) {
  int n = 0;
  for (int k = 0, m = get_dyn_array_count(rings); k < m; ++k) n += polygon_vertex_count(ring_at(rings, k));
  return n;
}

ShadeVertex* walk_loop_to_intersection(ShadeContext* c, DynArray* rings, const ShadePolygon* cell,
                                       const ShadeVertex* from, ShadePolygon* piece, int shape) {
  ShadeVertex* r = from->twin;
  if (!r) return nullptr;
  for (int guard = ring_total(rings) + 2; guard > 0; --guard) {
    ShadeVertex* n = r->next;
    const double mid[2] = {0.5 * (r->u + n->u), 0.5 * (r->v + n->v)};
    if (point_in_cell(mid, cell, shape) == -1) return nullptr;
    r = n;
    if (piece) append_polygon_vertex(c, piece, 1, r->u, r->v);
    if (r->intersection == 2) return r;
  }
  return nullptr;
}

ShadeTri* trace_clipped_polygons(ShadeContext* c, const NurbsSurface* s, DynArray* rings,
                                 ShadePolygon* cell, ShadeTri** last_out, int& status, int shape) {
  std::vector<ShadePolygon*> pieces;
  ShadeVertex* head = cell->head;
  ShadeVertex* last = head->prev;
  const int guard_steps = 4 * (polygon_vertex_count(cell) + ring_total(rings)) + 16;
  for (ShadeVertex* p = head; p != last; p = p->next) {
    if (p->intersection != 2) continue;
    p->intersection = 0;
    p->visited = 1;
    auto* piece = static_cast<ShadePolygon*>(std::calloc(1, sizeof(ShadePolygon)));
    if (!piece) {
      status = 1;
      break;
    }
    append_polygon_vertex(c, piece, 1, p->u, p->v);
    ShadeVertex* q = p;
    bool failed = false;
    for (int steps = 0;; ++steps) {
      if (steps > guard_steps) {
        failed = true;
        break;
      }
      if (edge_inside_region(cell, q, rings) == -1) {
        ShadeVertex* r = walk_loop_to_intersection(c, rings, cell, q, piece, shape);
        if (!r) {
          failed = true;
          break;
        }
        ShadeVertex* m = nullptr;
        for (ShadeVertex* y = head; y != last && !m; y = y->next)
          if (near8(y->u, y->v, r->u, r->v)) m = y;
        if (!m) {  // no cell vertex at the end of the walk
          failed = true;
          break;
        }
        q = m;
        q->intersection = 0;
        if (q->visited && q != p) {
          if (!near8(q->u, q->v, p->u, p->v)) append_polygon_vertex(c, piece, 1, p->u, p->v);
          break;
        }
      } else {
        q = q->next;
        if (q == last) {
          q->intersection = 0;
          q = head;
        }
        append_polygon_vertex(c, piece, 1, q->u, q->v);
        q->intersection = 0;
        // A loop that only touches the cell boundary at the start of an
        // earlier piece: the region's boundary goes on along the loop.
        ShadeVertex* m = nullptr;
        if (q->visited && q != p && walk_loop_to_intersection(c, rings, cell, q, nullptr, shape)) {
          ShadeVertex* r = walk_loop_to_intersection(c, rings, cell, q, piece, shape);
          for (ShadeVertex* y = head; y != last && !m; y = y->next)
            if (near8(y->u, y->v, r->u, r->v)) m = y;
        }
        if (m) {
          q = m;
          q->intersection = 0;
        }
        if (q->visited && (!m || q != p)) {
          if (!near8(q->u, q->v, p->u, p->v)) append_polygon_vertex(c, piece, 1, p->u, p->v);
          break;
        }
      }
      q->visited = 1;
      if (q == p) break;
    }
    if (failed) status = 1;
    if (status) {
      free_polygon(piece);
      continue;
    }
    pieces.push_back(piece);
  }
  Chain chain;
  if (!status)
    for (ShadePolygon* piece : pieces) {
      ShadeTri* l = nullptr;
      ShadeTri* f = ear_clip_polygon(c, s, piece, &l);
      chain.add(f, l);
    }
  for (ShadePolygon* piece : pieces) free_polygon(piece);
  *last_out = chain.last;
  return chain.first;
}

}  // namespace

ShadeTri* clip_cell_polygon(ShadeContext* c, const NurbsSurface* s, DynArray* rings,
                            ShadeTri** last, const double* u, const double* v, int shape,
                            int& status) {
  *last = nullptr;
  ShadePolygon* cell = nullptr;
  if (shape == 0) {
    const double uv[8] = {u[0], v[0], u[1], v[0], u[1], v[1], u[0], v[1]};
    cell = polygon_from_points(c, 4, uv);
  } else {
    const double a[2] = {u[0], v[0]}, b[2] = {u[1], v[1]}, d[2] = {u[2], v[2]};
    const double ar = (b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]);
    const double uv[6] = {a[0], a[1], ar > 0 ? b[0] : d[0], ar > 0 ? b[1] : d[1],
                          ar > 0 ? d[0] : b[0], ar > 0 ? d[1] : b[1]};
    cell = polygon_from_points(c, 3, uv);
  }
  if (!cell || !cell->head) {
    free_polygon(cell);
    return nullptr;
  }
  bool found = false;
  for (int k = 0, n = get_dyn_array_count(rings); k < n; ++k)
    if (insert_loop_intersections(c, ring_at(rings, k), cell) == 1) found = true;
  ShadeTri* first = nullptr;
  if (found) {
    link_intersection_vertices(c, rings, cell);
    first = trace_clipped_polygons(c, s, rings, cell, last, status, shape);
  }
  for (int k = 0, n = get_dyn_array_count(rings); k < n; ++k) restore_loop(ring_at(rings, k));
  free_polygon(cell);
  return first;
}

// ---------------------------------------------------------------------------
// Ear clipping.

namespace {

struct EarRing {
  std::vector<double> u, v;
  std::vector<int> prev, next, reflex;
  int count = 0;
};

double cross3(const EarRing& r, int p, int x, int n) {
  return (r.u[n] - r.u[p]) * (r.v[x] - r.v[p]) - (r.v[n] - r.v[p]) * (r.u[x] - r.u[p]);
}

}  // namespace

// The piece as a circular ring of distinct consecutive vertices; false
// below three.
static bool make_vertex_ring(const ShadePolygon* piece, EarRing& r) {
  std::vector<double> u, v;
  if (!piece || !piece->head) return false;
  const ShadeVertex* x = piece->head;
  do {
    u.push_back(x->u), v.push_back(x->v);
    x = x->next;
  } while (x != piece->head);
  const int n = int(u.size());
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (std::fabs(u[i] - u[j]) >= 1e-8 || std::fabs(v[i] - v[j]) >= 1e-8) r.u.push_back(u[i]), r.v.push_back(v[i]);
  }
  r.count = int(r.u.size());
  if (r.count < 3) return false;
  r.prev.resize(std::size_t(r.count));
  r.next.resize(std::size_t(r.count));
  r.reflex.assign(std::size_t(r.count), -1);
  for (int i = 0; i < r.count; ++i) r.prev[i] = (i + r.count - 1) % r.count, r.next[i] = (i + 1) % r.count;
  return true;
}

static void mark_reflex_vertices(EarRing& r, int start) {
  int i = start;
  for (int k = 0; k < r.count; ++k, i = r.next[i]) {
    const int p = r.prev[i];
    int x = i, n = r.next[i];
    r.reflex[i] = -1;
    for (int guard = 0; guard <= r.count; ++guard) {
      const double cr = cross3(r, p, x, n);
      if (std::fabs(cr) >= 1e-8) {
        r.reflex[i] = cr > 0 ? 1 : -1;
        break;
      }
      x = n, n = r.next[n];
      if (x == i || x == p) break;
    }
  }
}

ShadeTri* ear_clip_polygon(ShadeContext* c, const NurbsSurface* s, const ShadePolygon* piece,
                           ShadeTri** last) {
  *last = nullptr;
  EarRing r;
  if (!make_vertex_ring(piece, r)) return nullptr;
  Chain chain;
  const auto emit = [&](int a, int b, int d) {
    const double u[3] = {r.u[a], r.u[b], r.u[d]}, v[3] = {r.v[a], r.v[b], r.v[d]};
    ShadeTri* t = new_shade_tri(c, s, u, v);
    chain.add(t, t);
  };
  int prev = 0, cur = r.next[0], next = r.next[cur];
  int remaining = r.count;
  if (remaining > 3) mark_reflex_vertices(r, 0);
  std::vector<double> others;
  int misses = 0;
  while (remaining > 3) {
    int steps = 0;
    while (r.reflex[cur] == 1) {
      prev = cur, cur = next, next = r.next[next];
      if (++steps >= remaining) {
        *last = chain.last;
        return chain.first;
      }
    }
    others.clear();
    for (int y = r.next[next]; y != prev; y = r.next[y]) others.push_back(r.u[y]), others.push_back(r.v[y]);
    const double P[2] = {r.u[prev], r.v[prev]}, C[2] = {r.u[cur], r.v[cur]}, N[2] = {r.u[next], r.v[next]};
    if (triangle_contains_vertex(P, C, N, reinterpret_cast<const double(*)[2]>(others.data()),
                                 int(others.size() / 2)) == 1) {
      prev = cur, cur = next, next = r.next[next];
      if (++misses > 2 * remaining) break;
      continue;
    }
    misses = 0;
    emit(prev, cur, next);
    r.next[prev] = next;
    r.prev[next] = prev;
    --remaining;
    r.count = remaining;
    mark_reflex_vertices(r, next);
    prev = next, cur = r.next[prev], next = r.next[cur];
  }
  if (remaining == 3) emit(prev, r.next[prev], r.next[r.next[prev]]);
  *last = chain.last;
  return chain.first;
}

// ---------------------------------------------------------------------------

int clip_entities_against_loops(ShadeContext* c, const NurbsSurface* s, ShadeLists* w) {
  DynArray rings, pts, counts;
  init_dyn_array(&rings, DYN_PTR);
  init_dyn_array(&pts, DYN_PTR);
  init_dyn_array(&counts, DYN_INT);
  if (build_loop_polygons(c, s, &rings, &pts, &counts) < 0) {
    release_loop_polygons(&rings, &pts, &counts);
    return -3;
  }
  const auto fail = [&] {
    release_loop_polygons(&rings, &pts, &counts);
    return -1;
  };

  Chain out;
  for (int t = 0; t < w->ncell; ++t)
    for (auto* k = static_cast<ShadeCell*>(get_dyn_array_ptr(w->cells, t)); k; k = k->next) {
      if (k->consumed) continue;
      const double r[4] = {k->umin, k->umax, k->vmin, k->vmax};
      const int a = handle_rect(c, s, &rings, &pts, &counts, r, out);
      if (a == OUTER_INSIDE) return fail();
      if (a == SPLIT) {
        ShadeCell* q = split_shade_cell(c, s, r[0], r[1], r[2], r[3]);
        if (!q) continue;
        k->consumed = 1;
        // The quarters hang below the cell so that releasing list 0 frees them.
        for (int i = 0; i < 4; ++i, q = q->next) k->child[i] = q;
        append_dyn_array_ptr(w->cells, k->child[0]);
        w->ncell += 1;
      } else if (a != KEEP) {
        k->consumed = 1;
      }
    }
  if (out.first) append_dyn_array_ptr(w->clipped, out.first);

  out = Chain();
  for (int t = 0; t < w->nquad; ++t)
    for (auto* k = static_cast<ShadeQuad*>(get_dyn_array_ptr(w->quads, t)); k; k = k->next) {
      if (k->consumed) continue;
      const double r[4] = {std::fmin(k->ua, k->ub), std::fmax(k->ua, k->ub), std::fmin(k->va, k->vb),
                           std::fmax(k->va, k->vb)};
      const int a = handle_rect(c, s, &rings, &pts, &counts, r, out);
      if (a == OUTER_INSIDE) return fail();
      if (a == SPLIT) {
        ShadeQuad* q = split_shade_quad(c, s, r[0], r[1], r[2], r[3]);
        if (!q) continue;
        k->consumed = 1;
        append_dyn_array_ptr(w->quads, q);
        w->nquad += 1;
      } else if (a != KEEP) {
        k->consumed = 1;
      }
    }
  if (out.first) append_dyn_array_ptr(w->clipped, out.first);

  out = Chain();
  for (int t = 0; t < w->ntri; ++t)
    for (auto* k = static_cast<ShadeTri*>(get_dyn_array_ptr(w->tris, t)); k; k = k->next) {
      if (k->consumed) continue;
      const int a = handle_tri(c, s, &rings, &pts, &counts, k, out);
      if (a == OUTER_INSIDE) return fail();
      if (a == SPLIT) {
        const double m01[2] = {0.5 * (k->u[0] + k->u[1]), 0.5 * (k->v[0] + k->v[1])};
        const double u1[3] = {k->u[0], m01[0], k->u[2]}, v1[3] = {k->v[0], m01[1], k->v[2]};
        const double u2[3] = {m01[0], k->u[1], k->u[2]}, v2[3] = {m01[1], k->v[1], k->v[2]};
        ShadeTri* t1 = new_shade_tri(c, s, u1, v1);
        ShadeTri* t2 = new_shade_tri(c, s, u2, v2);
        if (!t1 || !t2) {
          std::free(t1);
          std::free(t2);
          continue;
        }
        k->consumed = 1;
        t1->next = t2;
        append_dyn_array_ptr(w->tris, t1);
        w->ntri += 1;
      } else if (a != KEEP) {
        k->consumed = 1;
      }
    }
  if (out.first) append_dyn_array_ptr(w->clipped, out.first);
  release_loop_polygons(&rings, &pts, &counts);
  return 1;
}
