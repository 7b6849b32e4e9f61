#include "geometry/bdy_edge_geom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "mesh/surf_edge_place.h"
#include "model/kernel_utils.h"

namespace {

struct Box {
  float lo[3] = {1e30f, 1e30f, 1e30f};
  float hi[3] = {-1e30f, -1e30f, -1e30f};
  void add(const float* p) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  void put(SurfBdyEdge* e) const {
    e->min_x = lo[0], e->max_x = hi[0], e->min_y = lo[1], e->max_y = hi[1], e->min_z = lo[2], e->max_z = hi[2];
  }
};

}  // namespace

float project_pt_to_segment(const float* p, const float* a, const float* b, float* x, int& flag) {
  float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  float l = std::sqrt(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2]);
  float d;
  if (l <= 1e-4f) {
    std::copy(a, a + 3, x);
    flag = -10;
    DIST3D(p, a, d);
    return d;
  }
  float t = ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1] + (p[2] - a[2]) * ab[2]) / l;
  if (t <= 0) {
    std::copy(a, a + 3, x);
    flag = -1;
    DIST3D(p, a, d);
    return d;
  }
  if (t >= l) {
    std::copy(b, b + 3, x);
    flag = 1;
    DIST3D(p, b, d);
    return d;
  }
  for (int i = 0; i < 3; ++i) x[i] = a[i] + t * ab[i] / l;
  flag = 0;
  float s = 0;
  for (int i = 0; i < 3; ++i) s += (p[i] - x[i]) * (p[i] - x[i]);
  return std::sqrt(s);
}

float project_pt_to_segment_sq(const float* p, const float* a, const float* b, float* x, int& flag) {
  float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double l = std::sqrt(double(ab[0]) * ab[0] + double(ab[1]) * ab[1] + double(ab[2]) * ab[2]);
  float out;
  if (l <= 1e-4) {
    std::copy(a, a + 3, x);
    flag = -10;
    return get_squared_dist_3d(p, a, out);
  }
  float lf = static_cast<float>(l);
  float t = ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1] + (p[2] - a[2]) * ab[2]) / lf;
  if (t <= 0) {
    std::copy(a, a + 3, x);
    flag = -1;
  } else if (t >= lf) {
    std::copy(b, b + 3, x);
    flag = 1;
  } else {
    for (int i = 0; i < 3; ++i) x[i] = a[i] + t * ab[i] / lf;
    flag = 0;
  }
  return get_squared_dist_3d(p, x, out);
}

float closest_point_on_segment(const float* p, const float* a, const float* b) {
  float x[3];
  int flag;
  return project_pt_to_segment(p, a, b, x, flag);
}

float closest_point_on_segment_sq(const float* p, const float* a, const float* b) {
  float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  float l2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  float out;
  if (l2 <= 1e-7f) return get_squared_dist_3d(p, a, out);
  float t = ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1] + (p[2] - a[2]) * ab[2]) / l2;
  t = std::clamp(t, 0.0f, 1.0f);
  float x[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return get_squared_dist_3d(p, x, out);
}

float calc_dist_2d(double a, double b, double c, double d) {
  float db = static_cast<float>(b - d), da = static_cast<float>(a - c);
  return std::sqrt(db * db + da * da);
}

int test_box_overlap_3d(const float* min1, const float* max1, const float* min2, const float* max2) {
  for (int i = 0; i < 3; ++i)
    if (!(min2[i] <= max1[i] && min1[i] <= max2[i])) return -1;
  return 1;
}

int test_pt_in_box_3d(const float* p, const float* lower, const float* upper) {
  for (int i = 0; i < 3; ++i)
    if (!(lower[i] <= p[i] && p[i] <= upper[i])) return -1;
  return 1;
}

int check_box_small_in_two_dirs(const ModelBox& box, double size) {
  int small = 0;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(box.v[2 * i + 1] - box.v[2 * i]) < size) ++small;
  return small >= 2 ? 1 : 0;
}

int is_int_in_int_list(const IntNumber* head, int value) { return is_in_int_list(head, value); }

float get_min_cand_edge_length(const IntNumber* list, const SurfBdyEdgeEntry* table) {
  float m = 1e9f;
  for (const IntNumber* p = list; p; p = p->next)
    if (p->value >= 0 && p->value < MAX_EDGE_NUM && table[p->value].edge) m = std::min(m, table[p->value].edge->length);
  return m;
}

float dist_pt_to_bdy_edge(const float* p, const SurfBdyEdge* e, double size) {
  if (!e || !e->first_point) return 1e7f;
  float a = static_cast<float>(std::max(1.5 * size, 0.05));
  float lo[3] = {p[0] - a, p[1] - a, p[2] - a}, hi[3] = {p[0] + a, p[1] + a, p[2] + a};
  float best = 1e7f;
  for (const SurfBdyPoint* c = e->first_point; c && c->next && c != e->last_point; c = c->next) {
    const float* s = bdy_cell_xyz(c);
    const float* t = bdy_cell_xyz(c->next);
    bool skip = false;
    for (int i = 0; i < 3 && !skip; ++i)
      skip = std::min(s[i], t[i]) > hi[i] || lo[i] > std::max(s[i], t[i]);
    if (skip) continue;
    best = std::min(best, closest_point_on_segment_sq(p, s, t));
  }
  return best < 1e7f ? std::sqrt(best) : 1e7f;
}

float get_edge_to_edge_max_dist(const SurfBdyEdge* e1, const SurfBdyEdge* e2, double size) {
  float m = 0;
  if (!e1) return m;
  for (const SurfBdyPoint* c = e1->first_point; c; c = c == e1->last_point ? nullptr : c->next)
    m = std::max(m, dist_pt_to_bdy_edge(bdy_cell_xyz(c), e2, size));
  return m;
}

float get_edge_chord_length(const SurfBdyEdge* e) {
  if (!e || !e->first_point || !e->last_point) return 0;
  return bdy_dist(bdy_cell_xyz(e->first_point), bdy_cell_xyz(e->last_point));
}

int check_edge_nearly_closed(const SurfBdyEdge* e) {
  if (!e || !e->first_point || !e->last_point) return 0;
  if (e->first_point->data == e->last_point->data) return 1;
  float d = get_edge_chord_length(e);
  if (d < 0.001f) return 1;
  return d < 0.2f && e->length / d > 10 ? 1 : 0;
}

int check_edge_isoparametric(const SurfBdyEdge* e) {
  if (!e || !e->first_point || e->num_points < 1) return 0;
  for (int k = 0; k < 2; ++k) {
    float sum = 0;
    int n = 0;
    for (const SurfBdyPoint* c = e->first_point; c; c = c->next, ++n) sum += k ? c->data->v : c->data->u;
    float mean = sum / n, dev = 0;
    for (const SurfBdyPoint* c = e->first_point; c; c = c->next) dev += std::fabs((k ? c->data->v : c->data->u) - mean);
    if (dev / n <= 0.001f) return 1;
  }
  return 0;
}

float get_edge_junction_cos(const SurfBdyEdge* e1, const SurfBdyEdge* e2) {
  if (!e1 || !e2 || !e1->last_point || !e2->first_point) return 1;
  const float* q = bdy_cell_xyz(e1->last_point);
  float d1[3], d2[3];
  bool ok1 = false, ok2 = false;
  for (const SurfBdyPoint* c = e1->last_point->prev; c && !ok1; c = c->prev) ok1 = bdy_unit(q, bdy_cell_xyz(c), d1, 5e-4f);
  for (const SurfBdyPoint* c = e2->first_point->next; c && !ok2; c = c->next) ok2 = bdy_unit(q, bdy_cell_xyz(c), d2, 5e-4f);
  if (!ok1 || !ok2) return 1;
  return DOTPROD(d1, d2);
}

int check_edge_turns_back(const SurfBdyEdge* e) {
  if (!e || !e->first_point || !e->first_point->next || !e->last_point || !e->last_point->prev) return -1;
  const float* f = bdy_cell_xyz(e->first_point);
  const float* l = bdy_cell_xyz(e->last_point);
  float d1[3], d2[3];
  bool ok = false;
  for (const SurfBdyPoint* c = e->first_point->next; c && c != e->last_point && !ok; c = c->next)
    ok = bdy_unit(f, bdy_cell_xyz(c), d1, 1e-4f);
  if (!ok) return -1;
  ok = false;
  for (const SurfBdyPoint* c = e->last_point->prev; c && c != e->first_point && !ok; c = c->prev)
    ok = bdy_unit(bdy_cell_xyz(c), l, d2, 1e-4f);
  if (!ok) return -1;
  return DOTPROD(d1, d2) <= -0.866f ? 1 : -1;
}

float get_edge_max_turn_cos(const SurfBdyEdge* e) {
  if (!e || e->num_points < 3 || !e->first_point) return -1;
  auto coords = [&](const SurfBdyPoint* c) {
    if (c == e->first_point && e->start_vertex >= 0) return bdy_pt_xyz(e->start_vertex);
    if (c == e->last_point && e->end_vertex >= 0) return bdy_pt_xyz(e->end_vertex);
    return bdy_cell_xyz(c);
  };
  const float* r = coords(e->first_point);
  const SurfBdyPoint* p = e->first_point->next;
  float b[3];
  while (p && !bdy_unit(coords(p), r, b, 1e-4f)) p = p->next;
  if (!p) return -1;
  float best = -1;
  for (const SurfBdyPoint* q = p->next; q; q = q->next) {
    float f[3];
    if (!bdy_unit(coords(p), coords(q), f, 1e-4f)) continue;
    best = std::max(best, DOTPROD(b, f));
    for (int i = 0; i < 3; ++i) b[i] = -f[i];
    p = q;
  }
  return best;
}

int check_short_edge_end_nodes(const SurfBdyEdge* e) {
  if (!e || !e->first_point || !e->last_point || e->length >= 1 || e->start_vertex < 0 || e->end_vertex < 0)
    return 0;
  const float* a = bdy_pt_xyz(e->start_vertex);
  const float* b = bdy_pt_xyz(e->end_vertex);
  const float* f = bdy_cell_xyz(e->first_point);
  const float* l = bdy_cell_xyz(e->last_point);
  float ab = bdy_dist(a, b), fl = bdy_dist(f, l);
  if (0.25f * e->length > ab) return 0;
  if (fl >= 0.2f || fl >= 0.5f * ab) return 0;
  if (bdy_dist(f, b) < 0.05f && 0.2f * bdy_dist(f, a) > bdy_dist(f, b)) return 1;
  if (bdy_dist(l, a) < 0.05f && 0.2f * bdy_dist(l, b) > bdy_dist(l, a)) return 2;
  return 0;
}

int find_edge_slot_of_surface(int nsurf, const int* surfs, const int* chain_ends, int surf,
                              SurfBdyEdge* const* chains, const SurfBdyEdge* e) {
  for (int i = 0; i < nsurf; ++i) {
    if (surfs[i] != surf) continue;
    for (int c = i == 0 ? 0 : chain_ends[i - 1] + 1; c <= chain_ends[i]; ++c)
      for (const SurfBdyEdge* x = chains[c]; x; x = x->next)
        if (x == e) return c;
  }
  return -1;
}

SurfBdyEdge* separate_a_edge(int& count, SurfBdyEdge* e, SurfBdyEdgeEntry* table, int s, int b, PointData* n,
                             SurfBdyEdge*& first, SurfBdyEdge*& second, int& error) {
  first = second = nullptr;
  error = 0;
  if (!e || !e->first_point) return nullptr;
  if (s >= 0 && (e->first_point->data->index == s || e->last_point->data->index == s)) return nullptr;
  if (s < 0 && !n) return nullptr;
  const int target = s >= 0 ? s : b;
  // Find the cut cell, summing the first piece's length and box.
  SurfBdyPoint* cut = nullptr;
  int npts = 0;
  float len1 = 0;
  Box box1;
  for (SurfBdyPoint* c = e->first_point; c; c = c->next) {
    ++npts;
    box1.add(bdy_cell_xyz(c));
    if (c->prev) len1 += bdy_dist(bdy_cell_xyz(c->prev), bdy_cell_xyz(c));
    if (c->data->index == target) {
      cut = c;
      break;
    }
  }
  if (!cut || (s < 0 && !cut->next)) return nullptr;  // no point, or no successor to place n before
  if (count + 2 > MAX_EDGE_NUM) {
    std::printf("separate_a_edge ...: num_of_edges exceeds MAX_EDGE_NUM\n");
    error = 2;
    return nullptr;
  }
  // Everything that can fail is allocated before the edge is touched.
  SurfBdyEdge* p1 = creat_surf_bdy_edge(e->surf, count, 0);
  SurfBdyEdge* p2 = creat_surf_bdy_edge(e->surf, count + 1, 0);
  SurfBdyPoint* c2 = creat_surf_bdy_point(s >= 0 ? cut->data : n);
  SurfBdyPoint* c1 = s < 0 ? creat_surf_bdy_point(n) : nullptr;
  if (!p1 || !p2 || !c2 || (s < 0 && !c1)) {
    std::printf("separate_a_edge ...: out of memory\n");
    delete p1, delete p2, delete c2, delete c1;
    error = 2;
    return nullptr;
  }
  SurfBdyPoint* rest = cut->next;
  SurfBdyPoint* last1 = cut;
  if (s < 0) {
    // The new point ends the first piece.
    cut->next = c1;
    c1->prev = cut;
    c1->next = nullptr;
    box1.add(bdy_pt_xyz(n->index));
    len1 += bdy_dist(bdy_cell_xyz(cut), bdy_pt_xyz(n->index));
    ++npts;
    last1 = c1;
  } else {
    cut->next = nullptr;
  }
  c2->next = rest;
  c2->prev = nullptr;
  if (rest) rest->prev = c2;

  p1->length = len1;
  box1.put(p1);
  p1->num_points = npts;
  p1->first_point = e->first_point;
  p1->last_point = last1;
  p1->start_trimmed = e->start_trimmed;
  table[count] = {p1, e->id, nullptr};
  ++count;

  Box box2;
  float len2 = 0;
  int n2 = 0;
  SurfBdyPoint* last2 = c2;
  for (SurfBdyPoint* c = c2; c; c = c->next) {
    ++n2;
    box2.add(bdy_cell_xyz(c));
    if (c->prev) len2 += bdy_dist(bdy_cell_xyz(c->prev), bdy_cell_xyz(c));
    last2 = c;
  }
  p2->length = len2;
  box2.put(p2);
  p2->num_points = n2;
  p2->first_point = c2;
  p2->last_point = last2;
  p2->start_trimmed = e->start_trimmed;
  table[count] = {p2, e->id, nullptr};
  ++count;

  p1->next = p2;
  p2->prev = p1;
  e->last_point = cut;  // e keeps its record, its list now cut
  first = p1;
  second = p2;
  return p1;
}
