#include "geometry/bdy_simplify.h"

#include <algorithm>
#include <cmath>

#include "geometry/bdy_closed_split.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_nodes.h"
#include "mesh/surf_mesh_switches.h"

namespace {

SurfBdyEdge* mate_of(const SurfBdyEdge* e, const SurfBdyEdgeEntry* table) {
  return e && e->mate >= 0 && e->mate < MAX_EDGE_NUM ? table[e->mate].edge : nullptr;
}

int chain_size(const SurfBdyEdge* first) {
  int n = 0;
  for (const SurfBdyEdge* e = first; e && n <= MAX_EDGE_NUM; e = e->next) ++n;
  return n;
}

// The chain-table slot whose chain holds e, among the chains of the listed
// surface of e's surface; null when there is none.
SurfBdyEdge** chain_slot(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                         const SurfBdyEdge* e) {
  const SurfBdyEdge* first = get_first_edge_of_chain(const_cast<SurfBdyEdge*>(e));
  for (int i = 0; i < nsurf; ++i) {
    if (surfs[i] != e->surf) continue;
    for (int c = i == 0 ? 0 : ends[i - 1] + 1; c <= ends[i]; ++c)
      if (chains[c] == first) return &chains[c];
  }
  return nullptr;
}

void free_cells(SurfBdyEdge* e) {
  for (SurfBdyPoint* c = e->first_point; c;) {
    SurfBdyPoint* n = c == e->last_point ? nullptr : c->next;
    delete c;
    c = n;
  }
  e->first_point = e->last_point = nullptr;
}

// Appends n to q (n follows q in its chain): n's first cell goes, its other
// cells follow q's, the boxes, counts and lengths add up. The one of the two
// that had a mate hands it to q. False when the cells are missing.
bool merge_edges(SurfBdyEdge* q, SurfBdyEdge* n, SurfBdyEdgeEntry* table) {
  if (!q->last_point || !n->first_point || !n->first_point->next || n->num_points < 2) return false;
  if (SurfBdyEdge* m = mate_of(n, table); m && !mate_of(q, table)) {
    q->mate = n->mate;
    m->mate = q->id;
  }
  SurfBdyPoint* second = n->first_point->next;
  delete n->first_point;
  q->last_point->next = second;
  second->prev = q->last_point;
  q->last_point = n->last_point;
  q->num_points += n->num_points - 1;
  q->min_x = std::min(q->min_x, n->min_x), q->max_x = std::max(q->max_x, n->max_x);
  q->min_y = std::min(q->min_y, n->min_y), q->max_y = std::max(q->max_y, n->max_y);
  q->min_z = std::min(q->min_z, n->min_z), q->max_z = std::max(q->max_z, n->max_z);
  q->length += n->length;
  q->next = n->next;
  if (n->next) n->next->prev = q;
  table[n->id].edge = nullptr;
  delete n;
  return true;
}

// Takes p out of its chain: a first edge hands its start point to the next
// edge, any other edge its end point to the previous one.
void drop_edge(SurfBdyEdge* p, SurfBdyEdge** slot, SurfBdyEdgeEntry* table) {
  if (!p->first_point || !p->last_point || (!p->prev && !p->next)) return;
  strip_edge_inner_points(p);
  SurfBdyEdge* receiver = nullptr;
  if (!p->prev) {
    receiver = p->next;
    delete receiver->first_point->data;  // the point p's end shared with it
    receiver->first_point->data = p->first_point->data;
    receiver->prev = nullptr;
    if (slot) *slot = receiver;
  } else {
    receiver = p->prev;
    delete receiver->last_point->data;  // p's start
    receiver->last_point->data = p->last_point->data;
    receiver->next = p->next;
    if (p->next) p->next->prev = receiver;
  }
  update_edge_box_and_length(receiver);
  table[p->id].edge = nullptr;
  free_cells(p);
  delete p;
}

// Pass 1: pieces of one edge joined again.
bool join_pieces(SurfBdyEdge* q, SurfBdyEdge* n, SurfBdyEdgeEntry* table, float c, float d) {
  const int pq = table[q->id].parent, pn = table[n->id].parent;
  if (pq < 0 || pq != pn) return false;
  const bool mq = mate_of(q, table) != nullptr, mn = mate_of(n, table) != nullptr;
  if (mq && mn) return false;
  if (mq != mn) {
    SurfBdyEdge* s = mq ? n : q;
    SurfBdyEdge* o = mq ? q : n;
    const bool short_piece = (s->length < c && s->length < 0.2f * o->length) || (s->length < d && s->length < o->length);
    if (!short_piece || !(get_edge_chord_length(s) < 0.8f * c)) return false;
  }
  return merge_edges(q, n, table);
}

// Pass 2: consecutive edges whose mates are consecutive too.
bool join_mated_runs(SurfBdyEdge* q, SurfBdyEdge* n, SurfBdyEdgeEntry* table) {
  SurfBdyEdge* p2 = mate_of(q, table);
  SurfBdyEdge* p3 = mate_of(n, table);
  if (!p2 || !p3 || p2->surf != p3->surf || p2 == p3) return false;
  if (p2 == q || p2 == n || p3 == q || p3 == n) return false;
  if (p2->next != p3 && p3->next != p2) return false;
  if (!q->first_point || !n->last_point || q->first_point->data == n->last_point->data) return false;
  const float h = bdy_dist(bdy_cell_xyz(q->first_point), bdy_cell_xyz(n->last_point));
  if (h < 0.001f || (h < 0.2f && (q->length + n->length) / h > 10)) return false;
  int d1 = -1, d2 = -1;
  compare_edge_directions(q, p2, d1);
  compare_edge_directions(n, p3, d2);
  if (d1 == 1 && d2 == 1) std::swap(p2, p3);  // the mates run the other way
  else if (!(d1 == 0 && d2 == 0)) return false;
  if (p2->next != p3) return false;
  if (!p2->last_point || !p3->first_point || !p3->last_point || !p2->first_point) return false;
  if (p2->last_point->data != p3->first_point->data || p3->last_point->data == p2->first_point->data) return false;
  if (!(get_edge_junction_cos(q, n) < -0.939693f || get_edge_junction_cos(p2, p3) < -0.939693f)) return false;
  if (!n->first_point->next || !p3->first_point->next) return false;
  merge_edges(q, n, table);
  merge_edges(p2, p3, table);
  q->mate = p2->id;
  p2->mate = q->id;
  return true;
}

}  // namespace

void strip_edge_inner_points(SurfBdyEdge* e) {
  if (!e || !e->first_point || !e->last_point || e->first_point == e->last_point) return;
  for (SurfBdyPoint* c = e->first_point->next; c && c != e->last_point;) {
    SurfBdyPoint* n = c->next;
    delete c->data;
    delete c;
    c = n;
  }
  e->first_point->next = e->last_point;
  e->last_point->prev = e->first_point;
  e->num_points = 2;
}

void update_edge_box_and_length(SurfBdyEdge* e) {
  if (!e || !e->first_point) return;
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  float len = 0;
  const float* prev = nullptr;
  for (const SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next) {
    const float* p = bdy_cell_xyz(c);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    if (prev) len += bdy_dist(prev, p);
    prev = p;
  }
  if (!(len > 0)) return;
  e->min_x = lo[0], e->max_x = hi[0], e->min_y = lo[1], e->max_y = hi[1], e->min_z = lo[2], e->max_z = hi[2];
  e->length = len;
}

void walk_mate_ring(const SurfBdyEdge* a, const SurfBdyEdge* b, SurfBdyEdge* p, SurfBdyEdge* first,
                    SurfBdyEdge* last, const SurfBdyEdgeEntry* table, int dir, int& result, int& steps) {
  result = 0;
  for (;;) {
    if (++steps > 10 || !p) return;
    if ((!p->prev && !p->next) || (first == p && last == p)) return;
    if (steps > 1) {
      const SurfBdyEdge* pm = mate_of(p, table);
      if (pm && (pm == a || pm == b)) {
        result = 1;
        return;
      }
    }
    SurfBdyEdge* s = dir == 1 ? (!p->next || p == last ? first : p->next) : (!p->prev || p == first ? last : p->prev);
    if (s == a || s == b) {
      result = 1;
      return;
    }
    SurfBdyEdge* sm = mate_of(s, table);
    if (!sm || !sm->first_point) return;
    if (sm == a || sm == b) {
      result = 1;
      return;
    }
    int same = -1;
    compare_edge_directions(s, sm, same);
    if (same == 0) dir = 1 - dir;
    first = get_first_edge_of_chain(sm);
    last = get_last_edge_of_chain(sm);
    p = sm;
  }
}

void remove_edge_from_chain(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                            SurfBdyEdgeEntry* table, SurfBdyEdge* x) {
  if (!x || (!x->prev && !x->next)) return;
  SurfBdyEdge** slot = chain_slot(nsurf, surfs, ends, chains, x);
  if (!slot) return;
  drop_edge(x, slot, table);
}

void simplify_surf_bdy_edges(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                             SurfBdyEdgeEntry* table, double t) {
  const float c = static_cast<float>(std::clamp(t, 0.1, 6.0));
  const float d = static_cast<float>(std::min(t, 0.1));
  auto each_chain = [&](auto f) {
    for (int i = 0; i < nsurf; ++i)
      for (int k = i == 0 ? 0 : ends[i - 1] + 1; k <= ends[i]; ++k)
        if (chains[k]) f(i, k);
  };
  // Passes 1 and 2: pairs of consecutive edges, q staying after a merge.
  for (int pass = 1; pass <= 2; ++pass)
    each_chain([&](int, int k) {
      for (SurfBdyEdge* q = chains[k]; q && q->next;) {
        const bool merged = pass == 1 ? join_pieces(q, q->next, table, c, d) : join_mated_runs(q, q->next, table);
        if (!merged) q = q->next;
      }
    });
  // Pass 3: short unmatched edges at a corner between two matched ones.
  const float most = static_cast<float>(std::min(3.0, t));
  each_chain([&](int, int k) {
    for (SurfBdyEdge* p = chains[k]; p;) {
      SurfBdyEdge* next = p->next;
      if (chain_size(chains[k]) < 4 || mate_of(p, table)) {
        p = next;
        continue;
      }
      SurfBdyEdge* f = p->prev ? p->prev : get_last_edge_of_chain(p);
      SurfBdyEdge* o = p->next ? p->next : chains[k];
      const float L = p->length;
      const float room = L < 0.5f ? 1.2f * L : 2 * L;
      SurfBdyEdge* m = mate_of(o, table);
      if (mate_of(f, table) && m && L < most && room <= f->length && room <= o->length) {
        int same = -1, result = 0, steps = 0;
        compare_edge_directions(o, m, same);
        walk_mate_ring(f, o, m, get_first_edge_of_chain(m), get_last_edge_of_chain(m), table, same != 0 ? 1 : 0,
                       result, steps);
        if (result == 1) drop_edge(p, &chains[k], table);
      }
      p = next;
    }
  });
  // Pass 4: tiny pairs of mates.
  each_chain([&](int, int k) {
    for (SurfBdyEdge* g = chains[k]; g;) {
      SurfBdyEdge* next = g->next;
      SurfBdyEdge* p2 = mate_of(g, table);
      if (chain_size(chains[k]) < 4 || !p2 || p2->mate != g->id || !(g->length < 0.1f) || !(p2->length < 0.1f) ||
          !g->first_point || !g->last_point) {
        g = next;
        continue;
      }
      const PointData* a = g->first_point->data;
      const PointData* b = g->last_point->data;
      bool tiny = !SFPLANAR[g->surf] && std::hypot(a->u - b->u, a->v - b->v) < 3e-4f;
      tiny = tiny || bdy_dist(bdy_cell_xyz(g->first_point), bdy_cell_xyz(g->last_point)) < 0.0025f;
      if (tiny) {
        if (next == p2) next = p2->next;
        drop_edge(g, &chains[k], table);
        remove_edge_from_chain(nsurf, surfs, ends, chains, table, p2);
      }
      g = next;
    }
  });
}
