#include "mesh/quad_pairing.h"

#include <cmath>
#include <initializer_list>

#include "mesh/front_services.h"

namespace {

inline int md3(int i) { return i % 3; }

// Unit vector from a to b; false when the squared length is not above lim.
bool unit(const float* a, const float* b, float* u, float lim) {
  float x = b[0] - a[0], y = b[1] - a[1];
  float l2 = x * x + y * y;
  if (l2 <= lim) return false;
  float l = std::sqrt(l2);
  u[0] = x / l;
  u[1] = y / l;
  return true;
}

inline float cross(const float* a, const float* b) { return a[0] * b[1] - a[1] * b[0]; }
inline float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1]; }

const float* xy(const DelaunayVertex* v) { return &v->x; }

bool same(float a, float b) { return abs_float(double(a) - double(b)) < 1e-4f; }

// The quality of a triangle's corner triangle: 2 sqrt(3) A2 / sum of the
// squared sides, 1 for an equilateral one.
float corner_quality(const float* a, const float* b, const float* c) {
  const float k = float(2.0 * std::sqrt(3.0));
  float a2 = twice_signed_area(a[0], a[1], b[0], b[1], c[0], c[1]);
  float s = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (c[0] - b[0]) * (c[0] - b[0]) +
            (c[1] - b[1]) * (c[1] - b[1]) + (a[0] - c[0]) * (a[0] - c[0]) + (a[1] - c[1]) * (a[1] - c[1]);
  return s > 0 ? k * a2 / s : 0;
}

QuadCorners corners(const DelaunayTriangle* t, int i, const DelaunayTriangle* n, int& error) {
  int j = opposite_vertex_index(n, t, error);
  return {t->v[i], error ? nullptr : n->v[j], t->v[md3(i + 1)], t->v[md3(i + 2)]};
}

// The smallest corner cosine of triangle (a, b, c) whose sides exist.
float min_cosine(const float* a, const float* b, const float* c) {
  float ab[2] = {0, 0}, ac[2] = {0, 0}, bc[2] = {0, 0};
  unit(a, b, ab, 0);
  unit(a, c, ac, 0);
  unit(b, c, bc, 0);
  float ca = dot(ab, ac);
  float cb = -dot(ab, bc);
  float cc = dot(ac, bc);
  return std::fmin(ca, std::fmin(cb, cc));
}

}  // namespace

void sort_floats_descending(float* values, int n) {
  for (int i = 1; i < n; ++i) {
    float x = values[i];
    int j = i - 1;
    while (j >= 0 && values[j] < x) {
      values[j + 1] = values[j];
      --j;
    }
    values[j + 1] = x;
  }
}

int quad_shape_ok(const float* q3, const float* q2, const float* q1, const float* q0) {
  const float lim = 1e-4f;
  float a[2], b[2];
  if (!unit(q0, q3, a, lim) || !unit(q0, q1, b, lim) || cross(a, b) < 0.5) return -1;
  if (!unit(q3, q0, a, lim) || !unit(q3, q2, b, lim)) return -1;
  float c = dot(a, b);
  if (c < -0.866 || c > 0.866025) return -1;
  if (!unit(q2, q1, a, lim) || !unit(q2, q3, b, lim) || cross(a, b) < 0.5) return -1;
  if (!unit(q1, q2, a, lim) || !unit(q1, q0, b, lim)) return -1;
  c = dot(a, b);
  if (c < -0.866 || c > 0.866025) return -1;
  return 1;
}

float quad_quality(const QuadCorners& q) {
  const float *p0 = xy(q.q0), *p1 = xy(q.q1), *p2 = xy(q.q2), *p3 = xy(q.q3);
  if (quad_shape_ok(p3, p2, p1, p0) != 1) return -1.0f;
  float s[4] = {corner_quality(p3, p2, p1), corner_quality(p3, p1, p0), corner_quality(p3, p2, p0),
                corner_quality(p2, p1, p0)};
  sort_floats_descending(s, 4);
  if (std::fabs(s[0] * s[1]) < 1e-6f) return -1.0f;
  return (s[2] * s[3]) / (s[0] * s[1]);
}

void pair_grid_triangles(Triangulation* tri, double threshold, int& error) {
  error = 0;
  for (DelaunayTriangle* t = tri->first; t; t = t->next) {
    if (t->partner) continue;
    for (int i = 0; i < 3; ++i) {
      DelaunayTriangle* n = t->nb[i];
      if (!n || n->partner) continue;
      QuadCorners q = corners(t, i, n, error);
      if (error) return;
      const DelaunayVertex *a = q.q0, *b = q.q2, *p = q.q3, *m = q.q1;
      if (same(a->u, b->u) || same(a->v, b->v)) continue;
      bool rule1 = same(m->u, a->u) && same(m->v, b->v) && !same(p->u, a->u) && !same(p->v, b->v);
      bool rule2 = same(m->u, b->u) && same(m->v, a->v) && !same(p->u, b->u) && !same(p->v, a->v);
      if ((rule1 || rule2) && quad_quality(q) >= threshold) {
        t->partner = n;
        n->partner = t;
        break;
      }
    }
  }
}

void pair_triangles_by_quality(Triangulation* tri, double threshold, int& error) {
  error = 0;
  for (DelaunayTriangle* t = tri->first; t; t = t->next) {
    if (t->partner) continue;
    float best = -2.0f;
    DelaunayTriangle* pick = nullptr;
    for (int i = 0; i < 3; ++i) {
      DelaunayTriangle* n = t->nb[i];
      if (!n || n->partner) continue;
      QuadCorners q = corners(t, i, n, error);
      if (error) return;
      float value = quad_quality(q);
      if (value > best) {
        best = value;
        pick = n;
      }
    }
    if (pick && double(best) >= threshold) {
      t->partner = pick;
      pick->partner = t;
    }
  }
}

int swap_keeps_convex(const float* a, const float* b, const float* c, const float* d) {
  float u[2], w[2];
  if (!unit(a, b, u, 1e-4f) || !unit(a, d, w, 1e-4f) || double(cross(u, w)) < 0.173648) return -1;
  if (!unit(c, d, u, 1e-4f) || !unit(c, b, w, 1e-4f) || double(cross(u, w)) < 0.173648) return -1;
  return 1;
}

void swap_obtuse_triangles(Triangulation* tri, int& error, int& changed) {
  error = 0;
  const float lim = 1.0000001e-6f;
  for (DelaunayTriangle* t = tri->first; t; t = t->next) {
    if (t->partner) continue;
    const float *p0 = xy(t->v[0]), *p1 = xy(t->v[1]), *p2 = xy(t->v[2]);
    float e01[2], e02[2], e12[2];
    if (!unit(p0, p1, e01, lim) || !unit(p0, p2, e02, lim) || !unit(p1, p2, e12, lim)) continue;
    float c = std::fmin(dot(e01, e02), std::fmin(-dot(e01, e12), dot(e02, e12)));
    if (c > -0.173648f) continue;
    for (int k : {1, 2, 0}) {
      DelaunayTriangle* n = t->nb[k];
      if (!n || n->partner) continue;
      int j = opposite_vertex_index(n, t, error);
      if (error) {
        changed = 0;
        return;
      }
      const float *x = xy(t->v[k]), *y = xy(t->v[md3(k + 1)]), *z = xy(t->v[md3(k + 2)]), *q = xy(n->v[j]);
      float w[2];
      if (!unit(p0, q, w, lim) || !unit(p1, q, w, lim) || !unit(p2, q, w, lim)) continue;
      if (swap_keeps_convex(x, z, y, q) != 1) continue;
      float before = std::fmin(min_cosine(x, y, z), min_cosine(x, y, q));
      float after = std::fmin(min_cosine(z, x, q), min_cosine(z, q, y));
      if (before < after) {
        swap_diagonal(t, n, error);
        if (error) {
          changed = 0;
          return;
        }
        changed = 1;
        break;
      }
    }
  }
}
