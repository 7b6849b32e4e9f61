// The boundary node placement driver: every edge of the run gets its nodes,
// one side of a shared boundary from its own surface and the other copied
// from it, the chains are merged and handed out per chain.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "dieface/dfe_mesh_mode.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_nodes.h"
#include "mesh/node_resample.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

constexpr int MSG_MESHING_BOUNDARIES = 100317;

int first_chain(const int* ends, int i) { return i == 0 ? 0 : ends[i - 1] + 1; }

// The evaluation data of the current surface.
struct Eval {
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  int n = 0, m = 0;
  bool load(int s, bool full) {
    LOADCURSURF(s);
    if (CURSURF.surf != s) return false;
    if (!full) return true;
    n = CURSURF.n, m = CURSURF.m;
    int err = 0;
    if (CURSURF.rational) {
      if (allocate_memory_for_bin(1, &bin)) return false;
      compute_binomial_coefs(1, bin);
      input_nurbs_surface_weights(s, n, CURSURF.p, m, CURSURF.q, &w, err);
      if (err) return false;
    }
    input_nurbs_surface_control(s, n, m, &net, err);
    return !err;
  }
  void release() {
    if (bin) free_memory_for_bin(1, &bin);
    if (w) free_nurbs_surface_weights(n, m, &w);
    if (net) free_nurbs_surface_control(n, m, &net);
    bin = nullptr, w = nullptr, net = nullptr;
  }
  ~Eval() { release(); }
};

SurfBdyEdge* usable_mate(SurfBdyEdge* e, SurfBdyEdgeEntry* table) {
  return has_usable_mate(e, table) ? table[e->mate].edge : nullptr;
}

// Whether e (of surface s) is meshed now from its own surface, its unmeshed
// mate m (of surface t) copying it later.
bool side_first(const SurfBdyEdge* e, const SurfBdyEdge* m) {
  const int p = SFPLANAR[e->surf], q = SFPLANAR[m->surf];
  if (SURFREC[e->surf][9] >= 1) {
    if (p == 1 && q == 0) return false;
    if (p == 0 && q == 1) return true;
    const int ie = check_edge_isoparametric(e), im = check_edge_isoparametric(m);
    if (ie == 1 && im == 0) return true;
    if (ie == 0 && im == 1) return false;
    return get_edge_max_turn_cos(e) < get_edge_max_turn_cos(m) + 0.01f;
  }
  return (p != 1 || q != 0) && ((p == 0 && q == 1) || SURFREC[m->surf][9] >= 1 || e->num_points >= m->num_points);
}

void release_all(const int& nsurf, const int* ends, SurfBdyEdge** chains, SurfBdyEdgeEntry* table, int nedges) {
  for (int c = 0; nsurf > 0 && c <= ends[nsurf - 1]; ++c) {
    free_surf_bdy_edge_chain(chains[c]);
    chains[c] = nullptr;
  }
  for (int k = 0; k < nedges; ++k) free_linked_list(table[k].replaced_by);
}

// The shared body of the two drivers.
void place(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains, SurfBdyEdgeEntry* table,
           const int& nedges, BdyNodeOutput& out, const float& size, const float& minsize, const float& chord,
           const float& featcos, double gap, bool even, int& error) {
  error = 0;
  const int mode = even ? 0 : get_dfe_mesh_mode();
  const bool show = nsurf > 1 && mode != 2;
  if (!even) print_msg(MSG_MESHING_BOUNDARIES, "");
  if (show) {
    reset_progress();
    set_progress_text("Meshing Surface Boundaries ...");
  }
  auto finish = [&]() {
    if (show) close_progress();
  };
  Eval ev;
  auto own = [&](SurfBdyEdge* e, SurfBdyEdge* m, int dir, int& err) {
    if (even) mesh_bdy_edge_evenly(e, m, table, size, dir, gap, err);
    else mesh_bdy_edge_using_own_data(ev.net, ev.w, ev.bin, e, m, table, size, minsize, chord, featcos, dir, gap, err);
  };
  for (int pass = 2; pass <= 3; ++pass) {
    for (int i = 0; i < nsurf; ++i) {
      if (!ev.load(surfs[i], !even)) {
        ev.release();
        error = 1;
        return finish();
      }
      for (int c = first_chain(ends, i); c <= ends[i]; ++c)
        for (SurfBdyEdge* e = chains[c]; e; e = e->next) {
          if (e->meshed == 1) continue;
          int err = 0;
          SurfBdyEdge* m = usable_mate(e, table);
          if (m) {
            int dir = 0;
            get_mate_direction(e, m, dir);
            if (m->meshed == 1) mesh_boundary_edge_using_its_mate(e, m, table, dir, gap, err);
            else if (pass == 3 || side_first(e, m)) own(e, m, dir, err);
          } else {
            own(e, nullptr, 0, err);
          }
          if (err) {
            ev.release();
            release_all(nsurf, ends, chains, table, nedges);
            error = 1;
            return finish();
          }
        }
      ev.release();
      if (show) {
        float f = pass == 2 ? float(i) / (2 * nsurf) : 0.5f + float(i) / (2 * nsurf);
        set_progress_fraction(f);
        if (bdy_confirm_abort()) {
          error = -1;
          return finish();
        }
      }
    }
    if (show && bdy_confirm_abort()) {
      error = -1;
      return finish();
    }
  }
  // Vertex nodes of short edges.
  for (int c = 0; c <= ends[nsurf - 1]; ++c)
    for (SurfBdyEdge* e = chains[c]; e; e = e->next) {
      const int r = check_short_edge_end_nodes(e);
      SurfBdyPoint* cell = r == 1 && e->start_vertex >= 0 ? e->first_point : r == 2 && e->end_vertex >= 0 ? e->last_point : nullptr;
      if (!cell) continue;
      int node = 0, status = 0;
      ADDNODEMARK(bdy_pt_xyz(r == 1 ? e->start_vertex : e->end_vertex), node, status);
      if (status == 2) {
        error = 2;
        return finish();
      }
      cell->data->index = -node;
    }
  // Merge each chain into its first edge.
  for (int c = 0; c <= ends[nsurf - 1]; ++c) {
    SurfBdyEdge* f = chains[c];
    if (!f) continue;
    while (SurfBdyEdge* g = f->next) {
      if (f->last_point && g->first_point && g->first_point->next) {
        SurfBdyPoint* second = g->first_point->next;
        f->last_point->next = second;
        second->prev = f->last_point;
        f->last_point = g->last_point;
        delete g->first_point;  // its data is f's last cell's
        g->first_point = nullptr;
      } else if (g->first_point) {
        // A one-point edge: its cell holds the junction only.
        if (g->first_point->data != (f->last_point ? f->last_point->data : nullptr)) delete g->first_point->data;
        delete g->first_point;
        g->first_point = nullptr;
      }
      f->next = g->next;
      if (g->next) g->next->prev = f;
      if (g->id >= 0 && g->id < MAX_EDGE_NUM) table[g->id].edge = nullptr;
      delete g;
    }
  }
  // Output.
  int t = 0;
  for (int i = 0; i < nsurf; ++i)
    for (int k = first_chain(ends, i); k <= ends[i]; ++k) {
      if (SurfBdyEdge* e = chains[k]) {
        for (SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next) {
          if (c->data->index >= 0) continue;
          if (t >= out.node_cap) {
            error = 3;
            return finish();
          }
          out.node[t] = -c->data->index;
          out.u[t] = c->data->u;
          out.v[t] = c->data->v;
          ++t;
        }
      }
      if (k >= out.chain_cap) {
        error = 3;
        return finish();
      }
      out.chain_count[k] = t;
    }
  finish();
}

}  // namespace

void place_surf_bdy_nodes(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                          SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                          const float& minsize, const float& chord, const float& featcos, double gap, int,
                          int& error) {
  BdyNodeOutput capped = out;
  capped.node_cap = std::min(out.node_cap, 250000);
  place(nsurf, surfs, ends, chains, table, nedges, capped, size, minsize, chord, featcos, gap, false, error);
}

void place_surf_bdy_nodes_evenly(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                                 SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                                 double gap, int& error) {
  BdyNodeOutput capped = out;
  capped.node_cap = std::min(out.node_cap, 150000);
  place(nsurf, surfs, ends, chains, table, nedges, capped, size, size, size, 1, gap, true, error);
}
