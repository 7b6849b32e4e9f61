#include "geometry/bdy_nodes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "dieface/dfe_mesh_mode.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/line_surface.h"
#include "geometry/surface_points.h"
#include "mesh/node_resample.h"
#include "geometry/topology/polyline_dist.h"
#include "model/nodes_elements.h"
#include "mesh/surf_edge_place.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

struct Rec {
  int node;
  float u, v;
};

// Writes the records into the edge's interior cells, inserting cells
// before the last one when they run out and releasing those left over.
// false when memory runs out.
bool write_back(SurfBdyEdge* e, const std::vector<Rec>& recs) {
  SurfBdyPoint* c = e->first_point;
  for (const Rec& r : recs) {
    SurfBdyPoint* next = c->next;
    if (next && next != e->last_point) {
      next->data->index = r.node;
      next->data->u = r.u;
      next->data->v = r.v;
      c = next;
      continue;
    }
    PointData* d = creat_point_data(r.node, r.u, r.v);
    SurfBdyPoint* cell = d ? creat_surf_bdy_point(d) : nullptr;
    if (!cell) {
      delete d;
      return false;
    }
    cell->prev = c;
    cell->next = e->last_point;
    c->next = cell;
    e->last_point->prev = cell;
    c = cell;
  }
  // Release the cells left between c and the last cell.
  SurfBdyPoint* x = c->next;
  while (x && x != e->last_point) {
    SurfBdyPoint* n = x->next;
    delete x->data;
    delete x;
    x = n;
  }
  c->next = e->last_point;
  e->last_point->prev = c;
  return true;
}

// The chain neighbours of an edge at a vertex (side 1: at its end).
SurfBdyEdge* neighbour(SurfBdyEdge* cur, SurfBdyEdge* first, SurfBdyEdge* last, int side) {
  if (side == 1) return !cur->next || cur == last ? first : cur->next;
  return !cur->prev || cur == first ? last : cur->prev;
}

// The vertex node of one end of an edge (start: side 0). K the reuse
// distance. false with error 2 when the node table is full.
// The free-boundary nodes of an existing mesh that vertices may join: 0-based
// node indices and the distance within which one is taken.
struct JoinCands {
  const int* node;
  int count;
  float g;
};

bool vertex_node(SurfBdyEdge* e, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, int dir, int side, float K,
                 const float* vertex_pt, SurfBdyPoint* cell, int& error, const JoinCands* cands = nullptr) {
  int found = 0, steps = 0;
  if (mate && mate->first_point && mate->last_point) {
    SurfBdyPoint* mp = (side == 0) == (dir == 0) ? mate->first_point : mate->last_point;
    if (mp->data->index < 0) {
      found = mp->data->index;
    } else {
      find_node_around_vertex(mate, e, mate, get_first_edge_of_chain(mate), get_last_edge_of_chain(mate), table,
                              (side == 0) == (dir == 0) ? 0 : 1, found, steps);
    }
  }
  if (found == 0) {
    steps = 0;
    find_node_around_vertex(e, mate, e, get_first_edge_of_chain(e), get_last_edge_of_chain(e), table, side, found,
                            steps);
  }
  if (found < 0 && bdy_dist(bdy_pt_xyz(found), vertex_pt) < K) {
    cell->data->index = found;
    return true;
  }
  if (cands) {  // the nearest node of the existing mesh, when near enough
    float best = 10000;
    int at = -1;
    for (int k = 0; k < cands->count; ++k) {
      const float dk = bdy_dist(NODXYZ[cands->node[k] + 1], vertex_pt);
      if (dk < best) best = dk, at = k;
    }
    if (at >= 0 && best < cands->g) {
      cell->data->index = -(cands->node[at] + 1);
      return true;
    }
  }
  int node = 0, status = 0;
  ADDNODEMARK(vertex_pt, node, status);
  if (status == 2) {
    error = 2;
    return false;
  }
  cell->data->index = -node;
  return true;
}

// The copied points of an edge (first and last by their vertices).
bool copy_points(const SurfBdyEdge* e, int first_index, int last_index, std::vector<std::array<float, 3>>& p,
                 std::vector<float>& u, std::vector<float>& v) {
  p.clear(), u.clear(), v.clear();
  for (const SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next) {
    int idx = c->data->index;
    if (c == e->first_point) idx = e->start_vertex >= 0 ? e->start_vertex : first_index;
    else if (c == e->last_point) idx = e->end_vertex >= 0 ? e->end_vertex : last_index;
    const float* x = bdy_pt_xyz(idx);
    p.push_back({x[0], x[1], x[2]});
    u.push_back(c->data->u);
    v.push_back(c->data->v);
    if (p.size() > BDY_EDGE_POINTS) return false;
  }
  return true;
}

}  // namespace

double calc_segment_count(double length, double size, double largest, int& count) {
  int n = static_cast<int>(length / size + 0.5);
  if (n <= 0) n = 1;
  double ratio = 0;
  for (int i = 0; i < 101; ++i) {
    ratio = static_cast<float>(static_cast<float>(length / n) / size);
    if (ratio <= largest) break;
    ++n;
  }
  count = n;
  return ratio;
}

SurfBdyEdge* get_first_edge_of_chain(SurfBdyEdge* e) {
  int guard = 0;
  while (e && e->prev && ++guard < MAX_EDGE_NUM) e = e->prev;
  return e;
}

SurfBdyEdge* get_last_edge_of_chain(SurfBdyEdge* e) {
  int guard = 0;
  while (e && e->next && ++guard < MAX_EDGE_NUM) e = e->next;
  return e;
}

void scale_surf_about_pt(const int& s, const float* c, const float& f) {
  if (std::fabs(f - 1) < 1e-6f || s < 1 || s > NSURF) return;
  const int* rec = SURFREC[s];
  if (rec[3] < 1 || rec[4] < 1 || rec[5] < 1) return;
  auto scale = [&](float* p) {
    for (int k = 0; k < 3; ++k) p[k] = (p[k] - c[k]) * f + c[k];
  };
  const int n = (SIPOOL.v[rec[3]] + 1) * (SIPOOL.v[rec[3] + 1] + 1);
  for (int i = rec[5]; i < rec[5] + n && i <= SCPXYZ.n; ++i) scale(SCPXYZ.v[i]);
  if (rec[9] >= 1) {
    const int k = rec[6];
    const int loops = k == 1 ? 1 : (k + 1) / 2;
    for (int l = 0; l < loops; ++l) {
      int a = 0, b = 0;
      if (!sloop_range(rec[7] + l, a, b)) continue;
      for (int i = a; i <= b; ++i) scale(SLPXYZ.v[i]);
    }
  }
}

void scale_nodes_about_pt(const int& first, const int& last, const float* c, const float& f) {
  if (std::fabs(f - 1) < 1e-6f) return;
  for (int i = std::max(first, 1); i <= last && i <= NODE_SLOTS; ++i)
    for (int k = 0; k < 3; ++k) NODXYZ[i][k] = (NODXYZ[i][k] - c[k]) * f + c[k];
}

void get_mate_direction(const SurfBdyEdge* a, const SurfBdyEdge* b, int& result) {
  result = -1;
  if (!a || !b) return;
  auto end = [](const SurfBdyEdge* e, bool first) {
    int v = first ? e->start_vertex : e->end_vertex;
    if (v == -1) v = (first ? e->first_point : e->last_point)->data->index;
    return bdy_pt_xyz(v);
  };
  if (!a->first_point || !b->first_point) return;
  const float d[4] = {bdy_dist(end(a, true), end(b, true)), bdy_dist(end(a, true), end(b, false)),
                      bdy_dist(end(a, false), end(b, true)), bdy_dist(end(a, false), end(b, false))};
  int k = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[k]) k = i;
  result = k == 0 || k == 3 ? 0 : 1;
}

float dist_pt_to_segment_t(const float* p, const float* a, const float* b, float& t) {
  float len = bdy_dist(a, b);
  if (len <= 0.001f) {
    t = 0;
    return bdy_dist(p, a);
  }
  float h = 0;
  for (int k = 0; k < 3; ++k) h += (p[k] - a[k]) * (b[k] - a[k]);
  h /= len;
  t = h / len;
  if (h <= 0) return bdy_dist(p, a);
  if (h >= len) return bdy_dist(p, b);
  float x[3];
  for (int k = 0; k < 3; ++k) x[k] = a[k] + (b[k] - a[k]) * t;
  return bdy_dist(p, x);
}

void find_nearest_bdy_segment(const float* p, const SurfBdyEdge* e, PointData*& pa, PointData*& pb, float& t,
                              int& index, int& code) {
  pa = pb = nullptr;
  t = -0.1f;
  index = 0;
  code = 0;
  float best = 1e8f;
  int i = 0;
  for (const SurfBdyPoint* q = e->first_point; q && q != e->last_point && q->next; q = q->next, ++i) {
    const SurfBdyPoint* r = q->next;
    const float* a = bdy_cell_xyz(q);
    const float* b = bdy_cell_xyz(r);
    if (i > 0) {
      float lo[3], hi[3];
      for (int k = 0; k < 3; ++k) lo[k] = std::min(a[k], b[k]) - best - 0.1f, hi[k] = std::max(a[k], b[k]) + best + 0.1f;
      if (test_pt_in_box_3d(p, lo, hi) != 1) continue;
    }
    float tt = 0;
    float d = dist_pt_to_segment_t(p, a, b, tt);
    if (d < best) {
      best = d;
      t = tt;
      index = i;
      pa = q->data;
      pb = r->data;
      const bool qf = q == e->first_point, rl = r == e->last_point;
      code = qf && rl ? 1 : qf ? 2 : rl ? 3 : 0;
    }
  }
}

void locate_uv_between_bdy_pts(int surf, const float* a, const float* b, double ua, double va, double ub, double vb,
                               const float* p, float& u, float& v) {
  float pt[3];
  place_point_on_surf_edge(surf, a, b, ua, va, ub, vb, p, pt, u, v);
}

void find_node_around_vertex(SurfBdyEdge* start, SurfBdyEdge* excluded, SurfBdyEdge* cur, SurfBdyEdge* first,
                             SurfBdyEdge* last, SurfBdyEdgeEntry* table, int side, int& node, int& steps) {
  for (;;) {
    node = 0;
    if (++steps > 15) return;
    if (!cur->prev && !cur->next) return;
    if (first == last && cur == first) return;
    SurfBdyEdge* n = neighbour(cur, first, last, side);
    int t = side == 1 ? 0 : 1;
    if (!n || n == start || n == excluded || n->mate < 0) return;
    SurfBdyEdge* m = table[n->mate].edge;
    if (!m || m == start || m == excluded) return;
    int dir = 0;
    get_mate_direction(n, m, dir);
    if (dir == 1) t = 1 - t;
    if (!m->first_point || !m->last_point) return;
    SurfBdyPoint* p = t == 1 ? m->last_point : m->first_point;
    if (p->data->index < 0) {
      node = p->data->index;
      return;
    }
    cur = m;
    first = get_first_edge_of_chain(m);
    last = get_last_edge_of_chain(m);
    side = t;
  }
}

void replace_node_around_vertex(SurfBdyEdge* start, SurfBdyEdge* excluded, SurfBdyEdge* cur, SurfBdyEdge* first,
                                SurfBdyEdge* last, SurfBdyEdgeEntry* table, int old_node, int new_node, int side,
                                int& steps) {
  for (;;) {
    if (++steps > 10) return;
    if (!cur->prev && !cur->next) return;
    if (first == last && cur == first) return;
    SurfBdyEdge* n = neighbour(cur, first, last, side);
    if (!n || n == start || n == excluded || n->mate < 0) return;
    SurfBdyEdge* m = table[n->mate].edge;
    if (!m || m == start || m == excluded || !m->first_point || !m->last_point) return;
    if (m->first_point->data->index == old_node) {
      m->first_point->data->index = new_node;
      side = 0;
    } else if (m->last_point->data->index == old_node) {
      m->last_point->data->index = new_node;
      side = 1;
    } else {
      return;
    }
    cur = m;
    first = get_first_edge_of_chain(m);
    last = get_last_edge_of_chain(m);
  }
}

namespace {

// Both refinements: Single is the one-surface form (c is the squared
// chordal deviation, squared deviation tests, the normal test on every
// surface, a record for every leaf and an error when the records are full).
template <bool Single, class R>
void refine_impl(const int& surf, SurfNet net, SurfWeights w, BinTable bin, const float (*pts)[3], const float* u,
                 const float* v, const int& n, R& rec, double a, double b, double c, double d, double e, int last,
                 int& depth, int& error) {
  constexpr int CAP = static_cast<int>(sizeof(rec.node) / sizeof(rec.node[0]));
  error = 0;
  ++depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  if (n <= 1) return;
  const float* p0 = pts[0];
  const float* pe = pts[n - 1];
  const float t = Single ? 0.0f : c >= 0.1 ? 0.001f : c >= 0.05 ? 0.0005f : 0.0f;
  float dirv[3] = {pe[0] - p0[0], pe[1] - p0[1], pe[2] - p0[2]};
  float L0 = 0;
  int flag = 0;
  normalize_3d_vector(dirv, L0, flag, 0.001f);
  const bool chord_ok = flag == 1;
  const bool degenerate = !chord_ok && b > L0;
  const int mi = n == 3 ? 1 : n / 2 - 1;
  const float Lm = n <= 2 ? L0 : bdy_dist(pts[mi], p0) + bdy_dist(pts[mi], pe);

  auto leaf = [&]() {
    if (last) return;
    if (rec.count >= CAP) {  // a node nobody could record is not made
      if (Single) {
        std::printf("NUMBER OF NODES EXCEEDS LIMITS!\n");
        error = 2;
      }
      return;
    }
    int node = 0, status = 0;
    ADDNODEMARK(pe, node, status);
    if (status == 2) {
      error = 2;
      return;
    }
    rec.node[rec.count] = -node;
    rec.u[rec.count] = u[n - 1];
    rec.v[rec.count] = v[n - 1];
    ++rec.count;
  };
  if (!(Lm >= b && (n > 2 || chord_ok)) && !(degenerate && depth <= 1)) return leaf();

  // Middle point M and split index k.
  float M[3], mu = 0, mv = 0, Q1[3] = {0, 0, 0}, Q3[3] = {0, 0, 0};
  int k = 0;
  std::vector<float> pos(n);
  for (int i = 0; i < n; ++i) pos[i] = static_cast<float>(i);
  auto on_surface = [&](const float* A, const float* B, float ua, float va, float ub, float vb, float f) {
    float x[3];
    for (int q = 0; q < 3; ++q) x[q] = A[q] + f * (B[q] - A[q]);
    place_point_on_surf_edge(surf, A, B, ua, va, ub, vb, x, M, mu, mv);
  };
  auto interp = [&](float s, float* out) {
    int h = std::min(static_cast<int>(std::floor(s)), n - 2);
    float f = s - h;
    for (int q = 0; q < 3; ++q) out[q] = pts[h][q] + f * (pts[h + 1][q] - pts[h][q]);
  };
  if (n >= 3) {
    const int segs = n >= 5 ? 4 : 2;
    float st[5];
    int status = 0;
    RESAMPLEPARM(pts, pos.data(), n, segs, st, status);
    if (status) return leaf();
    float s = segs == 4 ? st[2] : st[1];
    int h = std::min(static_cast<int>(std::floor(s)), n - 2);
    on_surface(pts[h], pts[h + 1], u[h], v[h], u[h + 1], v[h + 1], s - h);
    k = h;
    if (segs == 4) interp(st[1], Q1), interp(st[3], Q3);
  } else {
    float smp[9][3], su[9], sv[9];
    std::copy(p0, p0 + 3, smp[0]);
    std::copy(pe, pe + 3, smp[8]);
    su[0] = u[0], sv[0] = v[0], su[8] = u[1], sv[8] = v[1];
    for (int i = 1; i <= 7; ++i) {
      su[i] = u[0] + (u[1] - u[0]) * i / 8.0f;
      sv[i] = v[0] + (v[1] - v[0]) * i / 8.0f;
      SURFPTSUV(surf, 1, su[i], sv[i], -1, smp[i]);
    }
    float spos[9], st[3];
    for (int i = 0; i < 9; ++i) spos[i] = static_cast<float>(i);
    int status = 0;
    RESAMPLEPARM(smp, spos, 9, 2, st, status);
    float s = status ? 0 : st[1];
    int h = std::min(static_cast<int>(std::floor(s)), 7);
    on_surface(smp[h], smp[h + 1], su[h], sv[h], su[h + 1], sv[h + 1], s - h);
    k = 0;
  }

  auto split = [&]() {
    if (depth > 400) return leaf();
    // Half spans live on the heap: the frames of a deep refinement stay small.
    std::vector<std::array<float, 3>> hp;
    std::vector<float> hu, hv;
    for (int i = 0; i <= k; ++i) hp.push_back({pts[i][0], pts[i][1], pts[i][2]}), hu.push_back(u[i]), hv.push_back(v[i]);
    hp.push_back({M[0], M[1], M[2]}), hu.push_back(mu), hv.push_back(mv);
    int hn = static_cast<int>(hp.size());
    refine_impl<Single>(surf, net, w, bin, reinterpret_cast<const float(*)[3]>(hp.data()), hu.data(), hv.data(), hn,
                        rec, a, b, c, d, e, 0, depth, error);
    if (error == 2) return;
    hp.clear(), hu.clear(), hv.clear();
    hp.push_back({M[0], M[1], M[2]}), hu.push_back(mu), hv.push_back(mv);
    for (int i = k + 1; i < n; ++i) hp.push_back({pts[i][0], pts[i][1], pts[i][2]}), hu.push_back(u[i]), hv.push_back(v[i]);
    hn = static_cast<int>(hp.size());
    refine_impl<Single>(surf, net, w, bin, reinterpret_cast<const float(*)[3]>(hp.data()), hu.data(), hv.data(), hn,
                        rec, a, b, c, d, e, last, depth, error);
  };
  auto guarded = [&]() {
    if (depth > 60 || bdy_dist(M, p0) < e || bdy_dist(M, pe) < e) return leaf();
    split();
  };
  if (L0 > 1.4 * a) return split();
  if (L0 < 1.6 * b) {
    if (n >= 3 && L0 <= 0.001f && Lm >= 1.6 * b) {
      const float dm = bdy_dist(pts[mi], p0);
      if (Single ? dm * dm > c : dm > c - t) return split();
    }
    return leaf();
  }
  auto dev = [&](const float* q) {
    float s = 0;
    for (int i = 0; i < 3; ++i) s += (q[i] - p0[i]) * dirv[i];
    float foot[3] = {p0[0] + dirv[0] * s, p0[1] + dirv[1] * s, p0[2] + dirv[2] * s};
    return bdy_dist(q, foot);
  };
  std::vector<const float*> tests;
  if (n > 4) tests = {Q1, M, Q3};
  else tests = {M};
  for (const float* q : tests) {
    const float dv = dev(q);
    if (Single) {
      const float d2 = dv * dv;
      if ((d2 > 0.49f && L0 < 50) || (d2 > 1.414f && L0 < 100) || (!degenerate && d2 > c)) return guarded();
    } else if ((dv > 0.7f && L0 < 50) || (dv > 1.2f && L0 < 100) || (!degenerate && dv > c - t)) {
      return guarded();
    }
  }
  if (!Single && surf >= 1 && surf <= SURF_SLOTS && SFPLANAR[surf] == 1) return leaf();
  float n0[3], n1[3];
  int e0 = 0, e1 = 0;
  calc_nurbs_surface_normal(surf, net, w, bin, u[0], v[0], n0, e0, 0.05);
  calc_nurbs_surface_normal(surf, net, w, bin, u[n - 1], v[n - 1], n1, e1, 0.05);
  if (e0 || e1) return leaf();
  if (d > DOTPROD(n0, n1)) return guarded();
  leaf();
}

}  // namespace

void refine_bdy_span(const int& surf, SurfNet net, SurfWeights w, BinTable bin, const float (*pts)[3],
                     const float* u, const float* v, const int& n, SpanRecords& rec, double a, double b, double c,
                     double d, double e, int last, int& depth, int& error) {
  refine_impl<false>(surf, net, w, bin, pts, u, v, n, rec, a, b, c, d, e, last, depth, error);
}

void refine_bdy_span_single(const int& surf, SurfNet net, SurfWeights w, BinTable bin, const float (*pts)[3],
                            const float* u, const float* v, const int& n, SingleSpanRecords& rec, double a, double b,
                            double c2, double d, double e, int last, int& depth, int& error) {
  refine_impl<true>(surf, net, w, bin, pts, u, v, n, rec, a, b, c2, d, e, last, depth, error);
}

namespace {

// The common steps of both own-surface variants around the interior.
struct OwnEdge {
  SurfBdyEdge* e;
  int first_in, last_in;
  std::vector<std::array<float, 3>> p;
  std::vector<float> u, v;
};

bool own_start(OwnEdge& o, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, int dir, float K, int& error,
               const JoinCands* cands = nullptr) {
  SurfBdyEdge* e = o.e;
  o.first_in = e->first_point->data->index;
  o.last_in = e->last_point->data->index;
  if (!copy_points(e, o.first_in, o.last_in, o.p, o.u, o.v)) {
    std::printf("mesh_bdy_edge: edge %d has more than %d points.\n", e->id, BDY_EDGE_POINTS);
    error = 1;
    return false;
  }
  if (o.first_in >= 0) {
    const float* vp = bdy_pt_xyz(e->start_vertex >= 0 ? e->start_vertex : o.first_in);
    if (!vertex_node(e, mate, table, dir, 0, K, vp, e->first_point, error, cands)) return false;
  }
  return true;
}

bool own_end(OwnEdge& o, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, int dir, float K, int& error,
             const JoinCands* cands = nullptr) {
  SurfBdyEdge* e = o.e;
  if (o.last_in >= 0 && e->last_point->data != e->first_point->data) {
    const float* vp = bdy_pt_xyz(e->end_vertex >= 0 ? e->end_vertex : o.last_in);
    if (!vertex_node(e, mate, table, dir, 1, K, vp, e->last_point, error, cands)) return false;
  }
  return true;
}

// The station point j (fraction s along the copied points) on the surface.
void station_point(const OwnEdge& o, float s, float* x, float& u, float& v) {
  const int n = static_cast<int>(o.p.size());
  int h = std::min(static_cast<int>(std::floor(s)), n - 2);
  float f = s - h;
  float q[3];
  for (int k = 0; k < 3; ++k) q[k] = o.p[h][k] + f * (o.p[h + 1][k] - o.p[h][k]);
  place_point_on_surf_edge(o.e->surf, o.p[h].data(), o.p[h + 1].data(), o.u[h], o.v[h], o.u[h + 1], o.v[h + 1], q,
                           x, u, v);
}

// The interior of an edge from its own surface: segments from a with the
// ratio 1.39, each span refined by size, chord and normal turn.
bool refined_interior(OwnEdge& o, SurfNet net, SurfWeights w, BinTable bin, double a, double b, double c, double d,
                      double ee, std::vector<Rec>& all, int& error) {
  SurfBdyEdge* e = o.e;
  int n = 0;
  calc_segment_count(e->length, a, 1.39, n);
  n = std::min(n, 2000);
  const int np = static_cast<int>(o.p.size());
  std::vector<float> pos(np), st(n + 1);
  for (int i = 0; i < np; ++i) pos[i] = static_cast<float>(i);
  if (n >= 2) {
    int status = 0;
    RESAMPLEPARM(reinterpret_cast<const float(*)[3]>(o.p.data()), pos.data(), np, n, st.data(), status);
    if (status) n = 1;
  }
  auto recs = std::make_unique<SpanRecords>();
  float prev_x[3] = {o.p[0][0], o.p[0][1], o.p[0][2]}, prev_u = o.u[0], prev_v = o.v[0];
  int prev_h = -1;
  for (int j = 1; j <= n; ++j) {
    float x[3], su = 0, sv = 0;
    int h = np - 1;
    if (j < n) {
      station_point(o, st[j], x, su, sv);
      h = std::min(static_cast<int>(std::floor(st[j])), np - 2);
    }
    std::vector<std::array<float, 3>> sp;
    std::vector<float> spu, spv;
    if (j >= 2) sp.push_back({prev_x[0], prev_x[1], prev_x[2]}), spu.push_back(prev_u), spv.push_back(prev_v);
    for (int i = j == 1 ? 0 : prev_h + 1; i <= h; ++i) sp.push_back(o.p[i]), spu.push_back(o.u[i]), spv.push_back(o.v[i]);
    if (j < n) sp.push_back({x[0], x[1], x[2]}), spu.push_back(su), spv.push_back(sv);
    recs->count = 0;
    int depth = 0, err = 0;
    const int spn = static_cast<int>(sp.size());
    refine_bdy_span(e->surf, net, w, bin, reinterpret_cast<const float(*)[3]>(sp.data()), spu.data(), spv.data(),
                    spn, *recs, a, b, c, d, ee, j == n ? 1 : 0, depth, err);
    for (int r = 0; r < recs->count; ++r) all.push_back({recs->node[r], recs->u[r], recs->v[r]});
    if (err == 2) {
      error = 2;
      return false;
    }
    if (j < n) std::copy(x, x + 3, prev_x), prev_u = su, prev_v = sv, prev_h = h;
  }
  return true;
}

bool edge_usable(const SurfBdyEdge* e) {
  return e && e->first_point && e->first_point->next && e->last_point && e->length > 1e-4f;
}

// Evenly spaced interior nodes at n segments (n becomes 1 when the
// stations cannot be found); false with error 2 when the node table is full.
bool even_interior(const OwnEdge& o, int& n, std::vector<Rec>& all, int& error) {
  if (n < 2) return true;
  const int np = static_cast<int>(o.p.size());
  std::vector<float> pos(np), st(n + 1);
  for (int i = 0; i < np; ++i) pos[i] = static_cast<float>(i);
  int status = 0;
  RESAMPLEPARM(reinterpret_cast<const float(*)[3]>(o.p.data()), pos.data(), np, n, st.data(), status);
  if (status) n = 1;
  for (int j = 1; j < n; ++j) {
    float x[3], su = 0, sv = 0;
    station_point(o, st[j], x, su, sv);
    int node = 0;
    ADDNODEMARK(x, node, status);
    if (status == 2) {
      error = 2;
      return false;
    }
    all.push_back({-node, su, sv});
  }
  return true;
}

// The common start of the per-edge routines: K (vertex reuse distance), ee
// (end-closeness), false with error 1 for an edge that cannot be placed.
bool edge_start(const SurfBdyEdge* e, double gap, double b, float& K, double& ee, int& error) {
  error = 0;
  K = static_cast<float>(std::max(gap, 2.0));
  const float e3 = static_cast<float>(0.3 * b);
  ee = e3 < 0.1f ? e3 : 0.1;
  if (edge_usable(e)) return true;
  error = 1;
  return false;
}


}  // namespace

void mesh_bdy_edge_using_own_data(SurfNet net, SurfWeights w, BinTable bin, SurfBdyEdge* e, SurfBdyEdge* mate,
                                  SurfBdyEdgeEntry* table, double a, double b, double c, double d, int dir,
                                  double gap, int& error) {
  float K = 0;
  double ee = 0;
  if (!edge_start(e, gap, b, K, ee, error)) return;
  OwnEdge o{e, 0, 0, {}, {}, {}};
  if (!own_start(o, mate, table, dir, K, error)) return;
  std::vector<Rec> all;
  if (!refined_interior(o, net, w, bin, a, b, c, d, ee, all, error)) return;
  if (!write_back(e, all)) {
    std::printf("mesh_bdy ... own_data: out of memory.\n");
    error = 3;
    return;
  }
  if (!own_end(o, mate, table, dir, K, error)) return;
  e->meshed = 1;
  e->num_points = static_cast<int>(all.size()) + 2;
}

int mesh_bdy_edge_evenly(SurfBdyEdge* e, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, double a, int dir, double gap,
                         int& error) {
  error = 0;
  const float K = static_cast<float>(std::max(gap, 2.0));
  if (!edge_usable(e)) {
    error = 1;
    return 0;
  }
  OwnEdge o{e, 0, 0, {}, {}, {}};
  if (!own_start(o, mate, table, dir, K, error)) return 0;
  const int np = static_cast<int>(o.p.size());
  const bool closed = e->length > 0.1f && bdy_dist(o.p[0].data(), o.p[np - 1].data()) < 0.001f;
  int n = static_cast<int>(e->length / a + 0.5);
  if (n <= 0) n = 1;
  if (n > 2000) n = 2000;
  if (closed && n < 3) n = 3;
  std::vector<Rec> all;
  if (!even_interior(o, n, all, error)) return 0;
  if (!write_back(e, all)) {
    error = 3;
    return 0;
  }
  if (!own_end(o, mate, table, dir, K, error)) return 0;
  e->meshed = 1;
  e->num_points = n < 2 ? 2 : n + 1;
  return e->num_points;
}

void mesh_boundary_edge_using_its_mate(SurfBdyEdge* e, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, int dir,
                                       double gap, int& error) {
  error = 0;
  if (!e || !mate) return;
  if (!e->first_point || !e->first_point->next || !e->last_point) {
    error = 1;
    return;
  }
  if (e->length <= 1e-4f) return;
  float c = std::max(0.3f * e->length, 0.5f);
  if (gap < c) c = static_cast<float>(gap);
  const int last_in = e->last_point->data->index;
  auto takeover = [&](SurfBdyPoint* own, SurfBdyPoint* mp, int side) {
    if (own->data->index >= 0) {
      own->data->index = mp->data->index;
    } else if (mp->data->index < 0 && mp->data->index != own->data->index &&
               bdy_dist(bdy_pt_xyz(own->data->index), bdy_pt_xyz(mp->data->index)) < c) {
      int steps = 0;
      replace_node_around_vertex(e, mate, e, get_first_edge_of_chain(e), get_last_edge_of_chain(e), table,
                                 own->data->index, mp->data->index, side, steps);
    }
  };
  if (mate->first_point && mate->last_point) takeover(e->first_point, dir == 0 ? mate->first_point : mate->last_point, 0);
  if (mate->num_points < 3 || !mate->first_point || !mate->last_point || mate->first_point->next == mate->last_point) {
    if (!write_back(e, {})) {
      error = 3;
      return;
    }
    e->num_points = e->first_point == e->last_point ? 1 : 2;
  } else {
    struct MateNode {
      int node;
      float u, v, station;
    };
    std::vector<MateNode> recs;
    auto visit = [&](SurfBdyPoint* c2) {
      if (c2->data->index >= 0) return;
      const float* p = bdy_pt_xyz(c2->data->index);
      PointData *pa = nullptr, *pb = nullptr;
      float t = 0;
      int idx = 0, code = 0;
      find_nearest_bdy_segment(p, e, pa, pb, t, idx, code);
      if (!pa) return;
      bool ok = code == 1 ? (t >= 0 && t <= 1) : code == 2 ? t >= 0 : code == 3 ? t <= 1 : true;
      if (!ok) return;
      t = std::clamp(t, 0.0f, 1.0f);
      float u = 0, v = 0;
      locate_uv_between_bdy_pts(e->surf, bdy_pt_xyz(pa->index), bdy_pt_xyz(pb->index), pa->u, pa->v, pb->u, pb->v, p,
                                u, v);
      recs.push_back({c2->data->index, u, v, idx + t});
    };
    if (CURSURF.surf != e->surf) LOADCURSURF(e->surf);
    if (dir == 1) {
      for (SurfBdyPoint* c2 = mate->last_point->prev; c2 && c2 != mate->first_point; c2 = c2->prev) visit(c2);
    } else {
      for (SurfBdyPoint* c2 = mate->first_point->next; c2 && c2 != mate->last_point; c2 = c2->next) visit(c2);
    }
    std::stable_sort(recs.begin(), recs.end(), [](const MateNode& x, const MateNode& y) { return x.station < y.station; });
    std::vector<Rec> out;
    for (const MateNode& r : recs) out.push_back({r.node, r.u, r.v});
    if (!write_back(e, out)) {
      std::printf("mesh_boundary_edge_using_its_mate: out of memory.\n");
      error = 3;
      return;
    }
    // The point count follows the cells now on the edge.
    int count = 0;
    for (SurfBdyPoint* c2 = e->first_point; c2; c2 = c2 == e->last_point ? nullptr : c2->next) ++count;
    e->num_points = count;
  }
  if (last_in >= 0 || e->last_point->data->index < 0) {
    SurfBdyPoint* mp = dir == 0 ? mate->last_point : mate->first_point;
    if (last_in >= 0) {
      e->last_point->data->index = mp->data->index;
    } else if (mp->data->index < 0 && mp->data->index != last_in &&
               bdy_dist(bdy_pt_xyz(last_in), bdy_pt_xyz(mp->data->index)) < c) {
      int steps = 0;
      replace_node_around_vertex(e, mate, e, get_first_edge_of_chain(e), get_last_edge_of_chain(e), table, last_in,
                                 mp->data->index, 1, steps);
    }
  }
  e->meshed = 1;
}

namespace {

// Nodes numbered below this count as nodes of the existing mesh; the
// joining pass sets it at the start of each run.
int g_lowest_node_count = 1000000;

// Steps 1 to 7 shared by both joining routines: the vertices (an existing
// node around the vertex, else the nearest old boundary node within g, else
// a new node) and the old nodes along the edge. Returns false on an error;
// done is set when the interior is settled (records in all, or an edge that
// runs along an old boundary segment and needs none).
bool join_common(OwnEdge& o, SurfBdyEdgeEntry* table, const int* cands, int ncand, float lmax, float K, float g,
                 std::vector<Rec>& all, bool& done, int& error) {
  SurfBdyEdge* e = o.e;
  g_lowest_node_count = std::min(g_lowest_node_count, get_node_count());
  const JoinCands jc{cands, ncand, g};
  if (!own_start(o, nullptr, table, 0, K, error, &jc)) return false;
  if (!own_end(o, nullptr, table, 0, K, error, &jc)) return false;
  const int np = static_cast<int>(o.p.size());
  std::vector<CandNode> found;
  for (int k = 0; k < ncand; ++k) {
    const float* q = NODXYZ[cands[k] + 1];
    if (q[0] < e->min_x - g || q[0] > e->max_x + g || q[1] < e->min_y - g || q[1] > e->max_y + g ||
        q[2] < e->min_z - g || q[2] > e->max_z + g)
      continue;
    float near[3], station = 0;
    const float dist = dist_pt_to_polyline(q, reinterpret_cast<const float(*)[3]>(o.p.data()), np, near, station);
    if (dist < g && station > 0.1f && station < np - 1.1f) found.push_back({cands[k], station, dist});
  }
  const int j = static_cast<int>(found.size());
  if (j >= 1) {
    sort_cand_nodes(found.data(), 0, j - 1);
    int m = 0;
    calc_segment_count(e->length, lmax, 1.39, m);
    if (m <= j + 1) {  // the old nodes are dense enough: the edge takes them
      for (const CandNode& r : found) {
        float x[3], u = 0, v = 0;
        station_point(o, r.station, x, u, v);
        all.push_back({-(r.node + 1), u, v});
      }
      done = true;
      return true;
    }
  }
  // An edge from one old boundary node to the next is a segment of the old
  // boundary: no interior node. Both ends must be in the list.
  const int a = e->first_point->data->index, b = e->last_point->data->index;
  if (a < 0 && b < 0 && a > -g_lowest_node_count && b > -g_lowest_node_count) {
    int pa = -1, pb = -1;
    for (int k = 0; k < ncand; ++k) {
      if (cands[k] + 1 == -a) pa = k;
      if (cands[k] + 1 == -b) pb = k;
    }
    if (pa >= 0 && pb >= 0 && (std::abs(pa - pb) == 1 || std::abs(pa - pb) == ncand - 1)) {
      done = true;
      return true;
    }
  }
  done = false;
  return true;
}

}  // namespace

void reset_join_node_count() { g_lowest_node_count = 1000000; }

void sort_cand_nodes(CandNode* recs, int first, int last) {
  if (!recs || last <= first) return;
  std::sort(recs + first, recs + last + 1, [](const CandNode& x, const CandNode& y) { return x.station < y.station; });
}

void mesh_bdy_edge_near_mesh(SurfNet net, SurfWeights w, BinTable bin, SurfBdyEdge* e, SurfBdyEdgeEntry* table,
                             const int* cands, int ncand, double a, double b, double c, double d, float lmax,
                             double gap, double g, int& error) {
  float K = 0;
  double ee = 0;
  if (!edge_start(e, gap, b, K, ee, error)) return;
  OwnEdge o{e, 0, 0, {}, {}, {}};
  std::vector<Rec> all;
  bool done = false;
  if (!join_common(o, table, cands, ncand, lmax, K, static_cast<float>(g), all, done, error)) return;
  if (!done && !refined_interior(o, net, w, bin, a, b, c, d, ee, all, error)) return;
  if (!write_back(e, all)) {
    std::printf("mesh_bdy ... own_data: out of memory.\n");
    error = 3;
    return;
  }
  if (all.empty() && e->length > 2 * a) {  // left for the own-surface passes
    e->num_points = 0;
    e->meshed = 0;
    return;
  }
  e->meshed = 1;
  e->num_points = static_cast<int>(all.size()) + 2;
}

void mesh_bdy_edge_evenly_near_mesh(SurfBdyEdge* e, SurfBdyEdgeEntry* table, const int* cands, int ncand,
                                    const float& a, const float& lmax, const float& gap, const float& g,
                                    int& error) {
  error = 0;
  const float K = std::max(gap, 2.0f);
  if (!edge_usable(e)) {
    error = 1;
    return;
  }
  OwnEdge o{e, 0, 0, {}, {}, {}};
  std::vector<Rec> all;
  bool done = false;
  if (!join_common(o, table, cands, ncand, lmax, K, g, all, done, error)) return;
  if (!done) {
    int m = 0;
    calc_segment_count(e->length, a, 1.39, m);
    m = std::min(m, 2000);
    if (!even_interior(o, m, all, error)) return;
  }
  if (!write_back(e, all)) {
    error = 3;
    return;
  }
  e->meshed = 1;
  e->num_points = static_cast<int>(all.size()) + 2;
}
