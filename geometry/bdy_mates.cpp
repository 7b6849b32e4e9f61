#include "geometry/bdy_mates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_separators.h"
#include "geometry/nurbs_eval.h"
#include "mesh/surf_edge_place.h"
#include "model/kernel_utils.h"

namespace {

SurfBdyEdge* edge_of(SurfBdyEdgeEntry* table, int id) { return id >= 0 && id < MAX_EDGE_NUM ? table[id].edge : nullptr; }

// Recomputes the length, count and box of an edge from its cells.
void measure(SurfBdyEdge* e) {
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  float len = 0;
  int n = 0;
  for (SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next) {
    const float* p = bdy_cell_xyz(c);
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
    if (c != e->first_point) len += bdy_dist(bdy_cell_xyz(c->prev), p);
    ++n;
  }
  e->min_x = lo[0], e->max_x = hi[0], e->min_y = lo[1], e->max_y = hi[1], e->min_z = lo[2], e->max_z = hi[2];
  e->length = len;
  e->num_points = n;
}

void edge_key(const SurfBdyEdge* e, double* key) {
  key[0] = e->min_x, key[1] = e->min_y, key[2] = e->min_z;
  key[3] = e->max_x, key[4] = e->max_y, key[5] = e->max_z;
}

void append_int(IntNumber*& head, int value, bool& ok) {
  IntNumber* rec = creat_int_number(value);
  if (!rec) {
    ok = false;
    return;
  }
  IntNumber** link = &head;
  while (*link) link = &(*link)->next;
  *link = rec;
}

}  // namespace

void replace_edge_by_pieces(SurfBdyEdge* e, SurfBdyEdge* p1, SurfBdyEdge* p2, SurfBdyEdge** chain_entry,
                            SurfBdyEdgeEntry* table, IntNumber* list) {
  if (e->prev) {
    e->prev->next = p1;
    p1->prev = e->prev;
  } else if (chain_entry) {
    *chain_entry = p1;
  }
  p2->next = e->next;
  if (e->next) e->next->prev = p2;
  table[e->id].edge = nullptr;
  free_linked_list(table[e->id].replaced_by);
  table[e->id].replaced_by = list;
  delete e;
}

float edge_end_pair_gap(const SurfBdyEdge* a, const SurfBdyEdge* b) {
  return get_end_pair_gap(bdy_cell_xyz(a->first_point), bdy_cell_xyz(a->last_point), bdy_cell_xyz(b->first_point), bdy_cell_xyz(b->last_point));
}

void refine_boundary_edge(SurfBdyEdge* e, int& point_count) {
  if (!e || e->num_points != 2) return;
  SurfBdyPoint* f = e->first_point;
  SurfBdyPoint* l = e->last_point;
  if (CURSURF.surf != e->surf) LOADCURSURF(e->surf);
  float sub[5][5];
  subdivide_segment_on_surf(e->surf, bdy_cell_xyz(f), bdy_cell_xyz(l), f->data->u, f->data->v, l->data->u, l->data->v, 4, sub);
  for (int i = 1; i <= 3; ++i) {
    if (point_count >= MAX_BDY_POINTS) {
      std::printf("refine_boundary_edge: points exceeds limit.\n");
      return;
    }
    PointData* pd = creat_point_data(point_count, sub[i][3], sub[i][4]);
    SurfBdyPoint* c = pd ? creat_surf_bdy_point(pd) : nullptr;
    if (!c) {
      delete pd;
      std::printf("refine_boundary_edge: out of memory.\n");
      return;
    }
    std::copy(sub[i], sub[i] + 3, bdy_pt_array() + 3 * static_cast<long>(point_count));
    ++point_count;
    c->prev = l->prev;
    c->next = l;
    l->prev->next = c;
    l->prev = c;
    e->min_x = std::min(e->min_x, sub[i][0]), e->max_x = std::max(e->max_x, sub[i][0]);
    e->min_y = std::min(e->min_y, sub[i][1]), e->max_y = std::max(e->max_y, sub[i][1]);
    e->min_z = std::min(e->min_z, sub[i][2]), e->max_z = std::max(e->max_z, sub[i][2]);
    ++e->num_points;
  }
  float len = 0;
  for (int i = 1; i <= 4; ++i) len += bdy_dist(sub[i - 1], sub[i]);
  e->length = len;
}

void confirm_mate_by_ends(const SurfBdyEdge* e, SurfBdyEdgeEntry* table, int k, double a, double t) {
  SurfBdyEdge* m = edge_of(table, k);
  if (!m || table[k].replaced_by || m->mate >= 0 || check_edge_nearly_closed(m)) return;
  float limit = static_cast<float>(0.25 * a);
  if (t < limit) limit = static_cast<float>(std::min(t, 2.0));
  limit = std::max(limit, 0.001f);
  if (edge_end_pair_gap(e, m) <= limit) m->mate = e->id;
}

void separate_boundary(int& edge_count, int& point_count, SurfBdyEdge*& chain_entry, SurfBdyEdge* prev,
                       SurfBdyEdge*& cur, SurfBdyEdge* next, SamplePointList samples, SurfBdySegTreeNode* tree,
                       SurfBdyEdgeEntry* table, double a, double b, int& chain_start, int& error, double t) {
  error = 0;
  chain_start = 0;
  SurfBdyEdge* e = cur;
  EdgeSeparatorList seps;
  int k = -1, err = 0;
  build_edge_separators(seps, k, samples, e, point_count, table, b, err, t);
  if (err) {
    free_edge_separator_list(seps);
    error = 1;
    return;
  }
  if (!seps.head) {
    if (k >= 0) {
      e->mate = k;
      confirm_mate_by_ends(e, table, k, a, t);
    }
    return;
  }
  if (edge_count + seps.count + 1 > MAX_EDGE_NUM) {
    std::printf("separate_boundary ...: num_of_edges exceeds MAX_EDGE_NUM\n");
    free_edge_separator_list(seps);
    error = 2;
    return;
  }
  // Cut the cell list; each piece is [start .. end].
  struct Piece {
    SurfBdyPoint* first;
    SurfBdyPoint* last;
    int mate;
  };
  std::vector<Piece> pieces;
  std::vector<SurfBdyPoint*> made;  // cells made here, freed if memory runs short
  bool oom = false;
  SurfBdyPoint* start = e->first_point;
  const EdgeSeparator* last_used = nullptr;
  auto new_cell = [&](PointData* d) {
    SurfBdyPoint* c = creat_surf_bdy_point(d);
    if (!c) oom = true;
    else made.push_back(c);
    return c;
  };
  // Ends the piece after cell 'end' (holding end's data) and starts the
  // next one with a cell for data before 'rest'.
  auto cut_after = [&](SurfBdyPoint* end, SurfBdyPoint* rest, PointData* data, int mate) {
    SurfBdyPoint* nc = new_cell(data);
    if (!nc) return false;
    end->next = nullptr;
    nc->next = rest;
    if (rest) rest->prev = nc;
    pieces.push_back({start, end, mate});
    start = nc;
    return true;
  };
  for (EdgeSeparator* q = seps.head; q && !oom; q = q->next) {
    const int mate = q->from_edge;
    if (q->split_point >= 0) {
      SurfBdyPoint* c = start->next;
      while (c && c->data->index != q->split_point) c = c == e->last_point ? nullptr : c->next;
      if (!c || c == e->last_point) continue;
      if (!cut_after(c, c->next, c->data, mate)) break;
    } else {
      SurfBdyPoint* at = nullptr;
      if (q->same_seg == 1) {
        if (!start->next) continue;
        at = start;
      } else {
        for (SurfBdyPoint* c = start; c && !at; c = c == e->last_point ? nullptr : c->next)
          if (c->data->index == q->seg_start) at = c;
        if (!at || at == e->last_point) continue;
      }
      SurfBdyPoint* end = new_cell(q->new_point);
      if (!end) break;
      SurfBdyPoint* rest = at->next;
      at->next = end;
      end->prev = at;
      if (!cut_after(end, rest, q->new_point, mate)) break;
      q->new_point = nullptr;  // the cells hold it now
    }
    last_used = q;
  }
  if (oom) {
    // Memory ran out half way: the edge cannot be put back together safely
    // without its cells, so report it; the run ends and frees its chains.
    std::printf("separate_boundary ...: out of memory.\n");
    free_edge_separator_list(seps);
    error = 1;
    return;
  }
  if (!last_used) {  // no separator met the edge
    free_edge_separator_list(seps);
    return;
  }
  pieces.push_back({start, e->last_point, last_used->to_edge});
  // Make the edges.
  std::vector<SurfBdyEdge*> edges;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SurfBdyEdge* p = creat_surf_bdy_edge(e->surf, edge_count, 0);
    bool ok = p != nullptr;
    if (ok) append_int(table[e->id].replaced_by, edge_count, ok);
    if (!ok) {
      std::printf("separate_boundary ...: out of memory\n");
      delete p;
      error = 1;
      break;
    }
    p->first_point = pieces[i].first;
    p->last_point = pieces[i].last;
    pieces[i].first->prev = nullptr;
    measure(p);
    if (pieces[i].mate >= 0) p->mate = pieces[i].mate;
    if (i == 0) p->start_trimmed = e->start_trimmed;
    if (p->num_points == 2) refine_boundary_edge(p, point_count);
    table[edge_count] = {p, e->id, nullptr};
    if (!edges.empty()) edges.back()->next = p, p->prev = edges.back();
    edges.push_back(p);
    ++edge_count;
  }
  free_edge_separator_list(seps);
  if (error) return;
  // A one-edge closed loop whose first and last pieces share a mate.
  SurfBdyEdge* first = edges.front();
  SurfBdyEdge* last = edges.back();
  if (chain_entry == e && !prev && !next && edges.size() > 1 && last->mate == first->mate &&
      last->last_point->data == first->first_point->data) {
    SurfBdyPoint* old = first->first_point;
    last->last_point->next = old->next;
    if (old->next) old->next->prev = last->last_point;
    if (first->last_point == old) first->last_point = last->last_point;
    first->first_point = last->first_point;
    delete old;
    measure(first);
    edges.pop_back();
    edges.back()->next = nullptr;
    table[last->id] = {nullptr, -1, nullptr};
    IntNumber** link = &table[e->id].replaced_by;
    while (*link && (*link)->value != last->id) link = &(*link)->next;
    if (*link) {
      IntNumber* gone = *link;
      *link = gone->next;
      delete gone;
    }
    delete last;
    --edge_count;
    last = edges.back();
  }
  table[e->id].edge = nullptr;
  if (chain_entry == e) {
    chain_entry = first;
    chain_start = 1;
  } else if (prev) {
    prev->next = first;
    first->prev = prev;
  }
  last->next = next;
  if (next) next->prev = last;
  for (SurfBdyEdge* p : edges) {
    double key[6];
    edge_key(p, key);
    int terr = 0;
    insert_surf_bdy_segment_into_tree(tree, key, p->id, terr);
    if (terr) {
      std::printf("separate_boundary ...: errors appear in inserting into tree\n");
      error = 2;
      cur = last;
      delete e;  // its cells belong to the pieces
      return;
    }
  }
  double key[6];
  edge_key(e, key);
  int derr = 0;
  delete_surf_bdy_segment_from_tree(&tree, key, e->id, derr);
  delete e;  // the record only: its cells belong to the pieces
  cur = last;
}

void split_edge_at_near_point(SurfBdyEdgeEntry* table, int& point_count, int& edge_count, SurfBdyEdge* e,
                              PointData* pa, PointData* pb, const float* target, SurfBdyEdge*& first,
                              SurfBdyEdge*& second, int& result) {
  result = -1;
  first = second = nullptr;
  if (!e || !pa || !pb) return;
  LOADCURSURF(e->surf);
  float x[3], u = 0, v = 0;
  place_point_on_surf_edge(e->surf, bdy_pt_xyz(pa->index), bdy_pt_xyz(pb->index), pa->u, pa->v, pb->u, pb->v,
                           target, x, u, v);
  int s = -1;
  PointData* n = nullptr;
  if (bdy_dist(x, bdy_pt_xyz(pa->index)) < 0.001f) s = pa->index;
  else if (bdy_dist(x, bdy_pt_xyz(pb->index)) < 0.001f) s = pb->index;
  else {
    if (point_count > MAX_BDY_POINTS - 1) {
      std::printf("split_edge_utilizing_ ...: pts exceeds limit.\n");
      return;
    }
    n = creat_point_data(point_count, u, v);
    if (!n) {
      std::printf("split_edge_utilizing_ ...: out of memory.\n");
      return;
    }
    std::copy(x, x + 3, bdy_pt_array() + 3 * static_cast<long>(point_count));
    ++point_count;
  }
  if (s >= 0 && (s == e->first_point->data->index || s == e->last_point->data->index)) {
    result = 0;
    return;
  }
  int err = 0;
  separate_a_edge(edge_count, e, table, s, pa->index, n, first, second, err);
  if (first && second) result = 1;
  else delete n;
}

void choose_proper_edge_mates(SurfBdyEdge* e, SurfBdyEdgeEntry* table, double x, SurfBdyEdge*& piece) {
  piece = nullptr;
  if (!e || e->mate < 0) return;
  const int k = e->mate;
  const float L = e->length;
  if (table[k].replaced_by) {
    SurfBdyEdge* best = nullptr;
    float gap = 0;
    for (IntNumber* p = table[k].replaced_by; p; p = p->next) {
      if (p->value == -1) continue;
      if (table[p->value].parent != k) {
        std::printf("choose_proper_edge_mates: child's parent err.\n");
        continue;
      }
      SurfBdyEdge* c = table[p->value].edge;
      if (!c || c->mate != e->id) continue;
      float g = edge_end_pair_gap(e, c);
      if (!best || g < gap) best = c, gap = g;
    }
    if (!best) {
      e->mate = -1;
    } else if (gap < x) {
      e->mate = best->id;
    } else {
      piece = best;
      float mx = std::max(L, best->length);
      if (mx < 2 && mx * 5 < gap) e->mate = -1;
    }
    return;
  }
  SurfBdyEdge* m = table[k].edge;
  if (!m) {
    e->mate = -1;
    return;
  }
  float lp = std::max(L, m->length);
  if (!(lp >= 2 || edge_end_pair_gap(e, m) <= 5 * lp)) e->mate = -1;
}

void match_edge_with_mate_ends(int nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                               SurfBdyEdgeEntry* table, int& point_count, int& edge_count, double x, SurfBdyEdge* l,
                               SurfBdyEdge* ie, SurfBdyEdge*& first, SurfBdyEdge*& second, int& result) {
  result = -1;
  first = second = nullptr;
  if (!l || !ie) return;
  const float tol = static_cast<float>(x);
  const SurfBdyPoint* lends[2] = {l->first_point, l->last_point};
  const SurfBdyPoint* iends[2] = {ie->first_point, ie->last_point};
  int bl = 0, bi = 0;
  float best = 1e30f;
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      float d = bdy_dist(bdy_cell_xyz(lends[a]), bdy_cell_xyz(iends[b]));
      if (d < best) best = d, bl = a, bi = b;
    }
  if (!(best < tol)) return;
  const float* fl = bdy_cell_xyz(lends[1 - bl]);
  const float* fi = bdy_cell_xyz(iends[1 - bi]);
  float pl[3], pi[3];
  PointData *la = nullptr, *lb = nullptr, *ia = nullptr, *ib = nullptr;
  float dl = locate_pt_on_bdy_edge(fl, ie, pl, ia, ib);  // FL on I
  float di = locate_pt_on_bdy_edge(fi, l, pi, la, lb);   // FI on L
  if (dl >= tol && di >= tol) return;
  SurfBdyEdge *p1 = nullptr, *p2 = nullptr;
  int r = -1;
  if (dl > di) {
    if (bdy_dist(fl, pi) < 0.2f && bdy_dist(fl, pi) < tol) {
      result = 0;
      return;
    }
    split_edge_at_near_point(table, point_count, edge_count, l, la, lb, pi, p1, p2, r);
    if (r < 1) {
      result = r;
      return;
    }
    SurfBdyEdge* near = bl == 0 ? p1 : p2;
    SurfBdyEdge* far = bl == 0 ? p2 : p1;
    near->mate = ie->id;
    far->mate = -1;
    ie->mate = near->id;
    first = p1;
    second = p2;
    result = 1;
    return;
  }
  if (bdy_dist(fi, pl) < 0.2f && bdy_dist(fi, pl) < tol) {
    result = 0;
    return;
  }
  // Everything that can fail is settled before I is cut.
  int slot = find_edge_slot_of_surface(nsurf, surfs, chain_ends, ie->surf, chains, ie);
  if (!ie->prev && !(slot >= 0 && chains[slot] == ie)) return;
  IntNumber* n1 = creat_int_number(0);
  IntNumber* n2 = creat_int_number(0);
  if (!n1 || !n2) {
    std::printf("match_curr_edge_ ...: out of memory.\n");
    delete n1;
    delete n2;
    return;
  }
  split_edge_at_near_point(table, point_count, edge_count, ie, ia, ib, pl, p1, p2, r);
  if (r < 1) {
    delete n1;
    delete n2;
    result = r;
    return;
  }
  SurfBdyEdge* near = bi == 0 ? p1 : p2;
  SurfBdyEdge* far = bi == 0 ? p2 : p1;
  n1->value = p1->id;
  n2->value = p2->id;
  n1->next = n2;
  IntNumber* list = n1;
  near->mate = l->id;
  far->mate = -1;
  l->mate = near->id;
  replace_edge_by_pieces(ie, p1, p2, ie->prev ? nullptr : &chains[slot], table, list);
  result = 2;
}

void check_mutual_mate(SurfBdyEdge* e, SurfBdyEdgeEntry* table, double x) {
  if (!e || e->mate < 0) return;
  const int k = e->mate;
  SurfBdyEdge* m = table[k].edge;
  if (!m || table[k].replaced_by || m->mate == e->id) return;
  SurfBdyEdge* j = m->mate >= 0 ? table[m->mate].edge : nullptr;
  if (j && j->mate == k) {
    e->mate = -1;
    return;
  }
  float limit = std::min(0.4f * std::min(e->length, m->length), static_cast<float>(x));
  limit = std::max(limit, 0.001f);
  if (edge_end_pair_gap(e, m) < limit) {
    e->mate = k;
    m->mate = e->id;
  } else {
    e->mate = -1;
    m->mate = -1;
  }
}
