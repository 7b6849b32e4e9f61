#include "geometry/bdy_closed_split.h"

#include <algorithm>
#include <cstdio>

#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_mates.h"
#include "geometry/bdy_separators.h"
#include "geometry/nurbs_eval.h"
#include "mesh/surf_edge_place.h"

namespace {

// The split point of e nearest p: an existing point (index) or a new one
// (n); false when it is an end of e or cannot be made (error set).
bool split_point_near(SurfBdyEdge* e, const float* p, int& point_count, int& s, PointData*& n, PointData*& a,
                      int& error) {
  float x[3];
  PointData* b = nullptr;
  a = nullptr;
  locate_pt_on_bdy_edge(p, e, x, a, b);
  if (!a || !b) return false;
  float f[3], u = 0, v = 0;
  place_point_on_surf_edge(e->surf, bdy_pt_xyz(a->index), bdy_pt_xyz(b->index), a->u, a->v, b->u, b->v, x, f, u, v);
  n = nullptr;
  s = -1;
  if (bdy_dist(f, bdy_pt_xyz(a->index)) < 0.001f) s = a->index;
  else if (bdy_dist(f, bdy_pt_xyz(b->index)) < 0.001f) s = b->index;
  if (s >= 0) return s != e->first_point->data->index && s != e->last_point->data->index;
  if (point_count >= MAX_BDY_POINTS) {
    std::printf("split_closed_edges_with_closed_mates: pts exceeds limit.\n");
    error = 1;
    return false;
  }
  n = creat_point_data(point_count, u, v);
  if (!n) {
    std::printf("split_closed_edges_with_closed_mates: out of memory.\n");
    error = 1;
    return false;
  }
  float* P = bdy_pt_array() + 3 * static_cast<long>(point_count);
  P[0] = f[0], P[1] = f[1], P[2] = f[2];
  ++point_count;
  return true;
}

// Joins the two pieces of a split back into e and frees them; with a new
// split point its two cells and the point go as well.
void undo_split(SurfBdyEdge* e, SurfBdyEdge* p1, SurfBdyEdge* p2, bool new_point, SurfBdyEdgeEntry* table,
                int& edge_count) {
  SurfBdyPoint* start2 = p2->first_point;
  SurfBdyPoint* join = p1->last_point;
  if (new_point) {
    SurfBdyPoint* c1 = join;
    join = c1->prev;
    delete start2->data;
    delete c1;
  }
  join->next = start2->next;
  if (start2->next) start2->next->prev = join;
  e->last_point = p2->last_point == start2 ? join : p2->last_point;
  delete start2;
  table[p1->id] = {nullptr, -1, nullptr};
  table[p2->id] = {nullptr, -1, nullptr};
  edge_count -= 2;
  delete p1;
  delete p2;
}

}  // namespace

void compare_edge_directions(const SurfBdyEdge* a, const SurfBdyEdge* b, int& result) {
  result = -1;
  if (!a || !b || !a->first_point || !b->first_point) return;
  const float* as = bdy_cell_xyz(a->first_point);
  const float* ae = bdy_cell_xyz(a->last_point);
  const float* bs = bdy_cell_xyz(b->first_point);
  const float* be = bdy_cell_xyz(b->last_point);
  const float ss = bdy_dist(as, bs), se = bdy_dist(as, be), es = bdy_dist(ae, bs), ee = bdy_dist(ae, be);
  result = (ss <= se && ss <= es) || (ee < ss && ee < se && ee < es) ? 0 : 1;
}

void split_closed_edges_with_closed_mates(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                                          SurfBdyEdgeEntry* table, int& point_count, int& edge_count, double tol,
                                          int& error) {
  error = 0;
  for (int i = 0; i < nsurf; ++i) {
    LOADCURSURF(surfs[i]);
    for (int c = i == 0 ? 0 : ends[i - 1] + 1; c <= ends[i]; ++c) {
      for (SurfBdyEdge* e = chains[c]; e;) {
        SurfBdyEdge* next = e->next;
        SurfBdyEdge* m = e->mate >= 0 ? table[e->mate].edge : nullptr;
        if (!m || m->mate != e->id || !check_edge_nearly_closed(e) || !check_edge_nearly_closed(m) ||
            !e->first_point || !m->first_point) {
          e = next;
          continue;
        }
        const float* pe = bdy_cell_xyz(e->first_point);
        const float* pm = bdy_cell_xyz(m->first_point);
        const float d0 = bdy_dist(pe, pm);
        const int slot = find_edge_slot_of_surface(nsurf, surfs, ends, m->surf, chains, m);
        float x[3];
        if (d0 < 0.2f || slot < 0 || project_pt_to_bdy_edge(pm, e, x, 1e4) > d0 || bdy_dist(x, pe) < 0.2f ||
            (!m->prev && chains[slot] != m)) {
          e = next;
          continue;
        }
        int s = -1;
        PointData *n = nullptr, *a = nullptr;
        if (!split_point_near(e, pm, point_count, s, n, a, error)) {
          if (error) return;
          e = next;
          continue;
        }
        if (edge_count + 4 > MAX_EDGE_NUM) {
          std::printf("split_closed_edges_with_closed_mates: out of memory.\n");
          delete n;
          error = 1;
          return;
        }
        SurfBdyEdge *e1 = nullptr, *e2 = nullptr;
        int err = 0;
        separate_a_edge(edge_count, e, table, s, a->index, n, e1, e2, err);
        if (!e1) {
          delete n;
          e = next;
          continue;
        }
        LOADCURSURF(m->surf);
        float y[3];
        project_pt_to_bdy_edge(pe, m, y, 1e4);
        int sm = -1;
        PointData *nm = nullptr, *am = nullptr;
        SurfBdyEdge *m1 = nullptr, *m2 = nullptr;
        if (bdy_dist(y, pm) >= 0.2f && split_point_near(m, pe, point_count, sm, nm, am, error))
          separate_a_edge(edge_count, m, table, sm, am->index, nm, m1, m2, err);
        LOADCURSURF(e->surf);
        if (error) return;
        if (!m1) {
          delete nm;
          undo_split(e, e1, e2, n != nullptr, table, edge_count);
          e = next;
          continue;
        }
        // Pair the pieces: the short with the short.
        SurfBdyEdge *pair1 = nullptr, *pair2 = nullptr;
        SurfBdyEdge* shorter = m2->length <= m1->length ? m2 : m1;
        SurfBdyEdge* longer = shorter == m1 ? m2 : m1;
        if (e2->length > 1.5f * e1->length) {
          pair1 = shorter, pair2 = longer;
        } else if (e1->length > 1.5f * e2->length) {
          pair1 = longer, pair2 = shorter;
        } else {
          const double w = std::max(4.0, 2 * tol);
          const bool first = get_edge_to_edge_max_dist(e1, m1, w) < get_edge_to_edge_max_dist(e1, m2, w);
          pair1 = first ? m1 : m2, pair2 = first ? m2 : m1;
        }
        e1->mate = pair1->id, pair1->mate = e1->id;
        e2->mate = pair2->id, pair2->mate = e2->id;
        IntNumber* le = creat_int_number(e1->id);
        if (le) le->next = creat_int_number(e2->id);
        IntNumber* lm = creat_int_number(m1->id);
        if (lm) lm->next = creat_int_number(m2->id);
        if (!le || !le->next || !lm || !lm->next) {
          std::printf("split_closed_edges_with_closed_mates: out of memory.\n");
          free_linked_list(le);
          free_linked_list(lm);
          error = 1;
          return;
        }
        const bool e_first = chains[c] == e;
        replace_edge_by_pieces(e, e1, e2, e_first ? &chains[c] : nullptr, table, le);
        replace_edge_by_pieces(m, m1, m2, m->prev ? nullptr : &chains[slot], table, lm);
        e = next;
      }
    }
  }
}
