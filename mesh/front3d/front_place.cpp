#include "mesh/front3d/front_place.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "geometry/surface_points.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_metric.h"
#include "model/kernel_utils.h"
#include "model/store.h"

using namespace front_vec;

namespace {

void surf_point(const int& s, double u, double v, float* p) {
  const float fu = float(u), fv = float(v);
  SURFPTSUV(s, 1, fu, fv, -1, p);
}

// Makes the node of point k, stores it and gives it its metric.
ElemNode* boundary_node(const FrontSurfData& sd, ElemNodeSlot* table, int* rows, const int* nodes, const float* u,
                        const float* v, int k, int loop, int& err) {
  ElemNode* e = create_new_elem_node(u[k], v[k], nodes[k], loop, *rows);
  if (!e) {
    std::printf("insert_boundary_segments: out of memory\n");
    err = 1;
    return nullptr;
  }
  record_elem_node_data(table, rows, e, err);
  if (err) {
    delete e;
    return nullptr;
  }
  set_elem_node_metric(sd, e);
  return e;
}

}  // namespace

void set_elem_node_metric(const FrontSurfData& sd, ElemNode* e) {
  if (sd.s <= 0 || !sd.net || (CURSURF.rational && (!sd.w || !sd.bin))) return;
  float p[3], su[3], sv[3];
  int err = 0;
  eval_cur_surf_derivs(sd.net, sd.w, sd.bin, e->u, e->v, p, su, sv, err);
  if (err) return;
  float a[3] = {su[0], su[1], su[2]}, b[3] = {sv[0], sv[1], sv[2]}, n[3];
  if (!unit(a, 0.002) || !unit(b, 0.002)) return;
  CROSSPROD(a, b, n);
  if (!unit(n, 0.002)) return;
  std::copy(n, n + 3, e->n);
  const float E = DOTPROD(su, su), G = DOTPROD(sv, sv);
  if (E >= 1e-9f && G >= 1e-9f) {
    e->E = E, e->F = DOTPROD(su, sv), e->G = G;
    e->normal_state = 1;
  }
}

void insert_boundary_segments(const FrontSurfData& sd, FrontSegHeap* heap, ElemNodeSlot* table, int* rows,
                              const int* nodes, const int& nloop, const int* ends, const float* u, const float* v,
                              const float* seglen, const int* counts, int& err) {
  err = 0;
  for (int j = 0; j < nloop; ++j) {
    const int start = j ? ends[j - 1] : 0, last = ends[j] - 1;
    const int c0 = j ? counts[j - 1] : 0;
    if (counts[j] - c0 != last - start) {
      err = 1;
      return;
    }
    if (last < start) continue;
    ElemNode* first = boundary_node(sd, table, rows, nodes, u, v, start, j + 1, err);
    if (!first) return;
    ElemNode* prev = first;
    auto link = [&](ElemNode* a, ElemNode* b, double len) {
      connect_two_elem_nodes(table, rows, a, b, err);
      if (err) return false;
      FrontSeg s;
      s.first = a, s.second = b, s.length = float(len), s.side = -1, s.level = 0;
      push_front_seg(heap, s, err);
      return err == 0;
    };
    for (int k = start + 1; k <= last - 1; ++k) {
      ElemNode* e = boundary_node(sd, table, rows, nodes, u, v, k, j + 1, err);
      if (!e || !link(prev, e, seglen[c0 + (k - 1 - start)])) return;
      prev = e;
    }
    if (last <= start) continue;
    const double du = double(u[start]) - u[last], dv = double(v[start]) - v[last];
    if (du * du + dv * dv < 1e-11 && nodes[start] == nodes[last]) {
      if (!link(prev, first, seglen[counts[j] - 1])) return;
      continue;
    }
    ElemNode* e = boundary_node(sd, table, rows, nodes, u, v, last, j + 1, err);
    if (!e || !link(prev, e, seglen[counts[j] - 1])) return;
    if (nodes[last] != nodes[start] && get_squared_distance(NODXYZ[nodes[last]], NODXYZ[nodes[start]]) > 1e-5f)
      if (!link(e, first, dist(NODXYZ[nodes[last]], NODXYZ[nodes[start]]))) return;
  }
}

void get_mean_link_length(const ElemNodeSlot* table, int rows, const float* P1, const float* P2, const ElemNode* a,
                          const ElemNode* b, float& mean, int& count) {
  mean = 0;
  count = 0;
  float sum = 0;
  auto add = [&](const ElemNode* n, const float* P) {
    if (!n || n->slot < 0 || n->slot >= rows || !table[n->slot].node || table[n->slot].node->node != n->node)
      return false;
    for (const ElemNodeLink* c = table[n->slot].links; c; c = c->next)
      if (c->node && c->node->node > 0) sum += dist(P, NODXYZ[c->node->node]), ++count;
    return true;
  };
  if (!add(a, P1)) return;
  add(b, P2);
  if (count > 0) mean = sum / float(count);
}

void find_equidistant_surf_point(const int& s, const float* P1, const float* P2, double u1, double v1, double u2,
                                 double v2, float& u, float& v, float* point, int& err) {
  err = 0;
  const float du = float(u2 - u1), dv = float(v2 - v1);
  if (std::fabs(du) < 1e-7f && std::fabs(dv) < 1e-7f) {
    err = 1;
    return;
  }
  float t = 0.5f;
  u = float(u1 + t * du), v = float(v1 + t * dv);
  surf_point(s, u, v, point);
  float d1 = dist(P1, point), d2 = dist(P2, point);
  if (d1 + d2 < 1e-8f) {
    err = 1;
    return;
  }
  float h = d1 / (d1 + d2);
  for (int it = 0; it < 10; ++it) {
    const float m = 0.5f - h;
    if (std::fabs(m) <= 0.05f) break;
    t = m < 0 ? t + m * t : t + (1 - t) * m;
    t = std::clamp(t, 0.0f, 1.0f);
    u = float(u1 + t * du), v = float(v1 + t * dv);
    surf_point(s, u, v, point);
    d1 = dist(P1, point), d2 = dist(P2, point);
    if (d1 + d2 < 1e-8f) break;
    h = d1 / (d1 + d2);
  }
}

void get_ideal_point_params(const FrontSurfData& sd, double local, const ElemNode* a, const ElemNode* b, double u1,
                            double v1, double u2, double v2, double um, double vm, const float& size, float& u,
                            float& v, float& height, int& err) {
  err = 0;
  if (local <= 1e-5) {
    err = 1;
    return;
  }
  float E = 0, F = 0, G = 0;
  int e = 0;
  get_surf_metric(sd.s, sd.net, sd.w, sd.bin, um, vm, E, F, G, e);
  if (e) get_surf_metric(sd.s, sd.net, sd.w, sd.bin, float(u1 + 0.3 * (um - u1)), float(v1 + 0.3 * (vm - v1)), E, F, G, e);
  if (e) get_surf_metric(sd.s, sd.net, sd.w, sd.bin, float(um + 0.3 * (u2 - um)), float(vm + 0.3 * (v2 - vm)), E, F, G, e);
  if (e) {
    if (a->normal_state == 1) E = a->E, F = a->F, G = a->G, e = 0;
    else if (b->normal_state == 1) E = b->E, F = b->F, G = b->G, e = 0;
  }
  if (e) {
    err = 1;
    return;
  }
  const float det = E * G - F * F;
  float s = det < 1e-9f ? 1.0f : std::sqrt(det);
  if (s < 1e-6f) s = 1;
  const double tol = std::max(0.33 * local, 0.1);
  float len0 = 0;
  get_surf_curve_length(sd.s, sd.net, sd.w, sd.bin, a->normal_state, b->normal_state, a->E, a->F, a->G, b->E, b->F,
                        b->G, u1, v1, u2, v2, len0, tol);
  if (len0 < 1e-4f) {
    err = 1;
    return;
  }
  float h = float(0.866025 * (0.3 * len0 + 0.7 * size));
  if (h > 1.1 * local) h = float(1.1 * local);
  height = h;
  float l = 0;
  int flag = 0;
  get_metric_length(E, F, G, um, vm, u2, v2, l, flag);
  if (flag)
    get_surf_curve_length(sd.s, sd.net, sd.w, sd.bin, 1, b->normal_state, E, F, G, b->E, b->F, b->G, um, vm, u2, v2,
                          l, tol);
  if (l < 1e-5f || l * s < 1e-8f) {
    err = 1;
    return;
  }
  const float du = float(u2 - um), dv = float(v2 - vm);
  const double k = h / (double(l) * s);
  u = float(um - k * (F * du + G * dv));
  v = float(vm + k * (E * du + F * dv));
}

int is_inside_trim_box(double u, double v) {
  return (CURSURF.umin <= u && u <= CURSURF.umax && CURSURF.vmin <= v && v <= CURSURF.vmax) ? 1 : 0;
}

namespace {

// The point of (u, v) clamped to the trim box, with its normal and form
// where the surface gives them.
OffsetPoint place(const FrontSurfData& sd, double u, double v) {
  OffsetPoint q;
  q.u = float(std::clamp(u, double(CURSURF.umin), double(CURSURF.umax)));
  q.v = float(std::clamp(v, double(CURSURF.vmin), double(CURSURF.vmax)));
  float S[3], Su[3], Sv[3];
  int err = 0;
  get_surf_point_and_tangents(sd.s, sd.net, sd.w, sd.bin, q.u, q.v, S, Su, Sv, err);
  if (err) surf_point(sd.s, q.u, q.v, S);
  q.x = S[0], q.y = S[1], q.z = S[2];
  if (err) return q;
  get_unit_normal_from_tangents(Su, Sv, q.normal, err, 0.002);
  if (err) return q;
  get_surf_metric(sd.s, sd.net, sd.w, sd.bin, q.u, q.v, q.E, q.F, q.G, err);
  if (!err) q.state = 1;
  return q;
}

}  // namespace

void create_offset_point(const FrontSurfData& sd, double u, double v, OffsetPoint*& rec, int& err) {
  err = 0;
  rec = new (std::nothrow) OffsetPoint;
  if (!rec) {
    std::printf("create_offset_point: out of memory\n");
    err = 1;
    return;
  }
  *rec = place(sd, u, v);
}

void move_offset_point(const FrontSurfData& sd, double u, double v, const float* ref, double min_dist,
                       OffsetPoint* rec, int& err) {
  err = 0;
  if (!rec) {
    err = 1;
    return;
  }
  const OffsetPoint q = place(sd, u, v);
  const float p[3] = {q.x, q.y, q.z};
  if (dist(ref, p) <= min_dist) {
    err = 1;
    return;
  }
  *rec = q;
}

void bisect_new_point_distance(const int& s, const float* Pm, double h, double uf, double vf, double un,
                               double vn, float& u, float& v, int& depth) {
  // Iterative form of the recursion: each round halves the interval.
  for (;;) {
    if (depth > 500) return;
    ++depth;
    u = float((uf + un) / 2), v = float((vf + vn) / 2);
    float S[3];
    surf_point(s, u, v, S);
    const float l = dist(Pm, S);
    if (std::fabs(l / h - 1) < 0.05) return;
    if (l > h) uf = u, vf = v;
    else un = u, vn = v;
  }
}

void adjust_new_point_distance(const int& s, double u0, double v0, const float* Pm, double h, float& u, float& v,
                               int& err) {
  err = 0;
  if (!is_inside_trim_box(u, v) || h < 1e-5) {
    err = 1;
    return;
  }
  float S[3];
  surf_point(s, u, v, S);
  float g = dist(Pm, S);
  const float e0 = std::fabs(float(float(g / h)) - 1.0f);
  if (e0 < 0.05f) return;
  int depth = 0;
  if (e0 > 0.3f && g > h) return bisect_new_point_distance(s, Pm, h, u, v, u0, v0, u, v, depth);
  for (int it = 0; it < 500; ++it) {
    if (it > 0) {
      surf_point(s, u, v, S);
      g = dist(Pm, S);
    }
    if (g < 1e-5f) return;
    const float sc = float(h / g), e = std::fabs(sc - 1.0f);
    if (e < 0.05f) return;
    const float un = float(u0 + (u - u0) * double(sc)), vn = float(v0 + (v - v0) * double(sc));
    if (!is_inside_trim_box(un, vn)) return;
    u = un, v = vn;
    if (e > 0.3f && g > h) {
      depth = 0;
      return bisect_new_point_distance(s, Pm, h, u, v, u0, v0, u, v, depth);
    }
  }
}
