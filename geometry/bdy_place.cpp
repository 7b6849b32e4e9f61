// The boundary node placement driver: every edge of the run gets its nodes,
// one side of a shared boundary from its own surface and the other copied
// from it, the chains are merged and handed out per chain.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "dieface/addendum_base.h"
#include "dieface/dfe_mesh_mode.h"
#include "geometry/bdy_circles.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_nodes.h"
#include "mesh/node_resample.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

constexpr int MSG_MESHING_BOUNDARIES = 100317;

// The three placements: refined from the surfaces, evenly spaced for the
// boundary regions, evenly spaced for region remeshing.
enum class Variant { full, even, remesh };

// The node spacing of a circular hole in region remeshing (a closed chain
// of one edge that is not its surface's first chain): 8, 10 or 12 nodes
// round small circles; 0 when the edge is no such hole.
float circle_spacing(const SurfBdyEdge* e, bool first_chain_of_surface, float size) {
  if (HOLECIRCLES != 1 || first_chain_of_surface || e->prev || e->next || size <= 0) return 0;
  const float L = e->length, q = L / size;
  float r = 0;
  if (q >= 2 && check_loop_is_circle(e, r)) return q <= 4 ? L / 8 : q <= 8 ? L / 10 : q < 12 ? L / 12 : size;
  if (q >= 3 && fit_circle_to_loop(e, r)) {
    const float h = 2 * float(M_PI) * r / size;
    return h > 2 && h <= 11 ? 2 * float(M_PI) * r / 12 : size;
  }
  return 0;
}

int first_chain(const int* ends, int i) { return i == 0 ? 0 : ends[i - 1] + 1; }

using Eval = BdySurfEval;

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

// The free-boundary nodes of the shown shell mesh near the live edges:
// 0-based node indices in the order of the boundary loops, and the longest
// boundary segment.
std::vector<int> join_candidates(const SurfBdyEdgeEntry* table, int nedges, float size, int buffer_size,
                                 float& longest) {
  float lo[3] = {100000, 100000, 100000}, hi[3] = {-100000, -100000, -100000};
  for (int k = 0; k < nedges; ++k)
    if (const SurfBdyEdge* e = table[k].edge) {
      lo[0] = std::min(lo[0], e->min_x), hi[0] = std::max(hi[0], e->max_x);
      lo[1] = std::min(lo[1], e->min_y), hi[1] = std::max(hi[1], e->max_y);
      lo[2] = std::min(lo[2], e->min_z), hi[2] = std::max(hi[2], e->max_z);
    }
  std::vector<int> buffer(static_cast<std::size_t>(buffer_size));
  int count = 0;
  longest = 0;
  get_shell_free_bdy_nodes(buffer.data(), buffer_size, count, longest);
  std::vector<int> cands;
  cands.reserve(12000);
  for (int k = 0; k < count; ++k) {
    const float* q = NODXYZ[buffer[k]];
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && q[i] > lo[i] - size && q[i] < hi[i] + size;
    if (inside) cands.push_back(buffer[k] - 1);
  }
  return cands;
}

// The shared body of the three placements.
void place(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains, SurfBdyEdgeEntry* table,
           const int& nedges, BdyNodeOutput& out, const float& size, const float& minsize, const float& chord,
           const float& featcos, double gap, Variant variant, int snap, int& error, int& cancelled) {
  error = 0;
  cancelled = 0;
  const bool even = variant != Variant::full, remesh = variant == Variant::remesh;
  const int mode = variant == Variant::even ? 0 : get_dfe_mesh_mode();
  const bool show = nsurf > 1 && mode != 2;
  if (remesh && mode == 1) {
    add_msg_line("REMESHING NODES ON REGION BOUNDARIES...");
  } else if (variant != Variant::even) {
    print_msg(MSG_MESHING_BOUNDARIES, "");
  }
  if (show) {
    reset_progress();
    set_progress_text(remesh && mode == 1 ? "Remeshing nodes on region boundaries..." : "Meshing Surface Boundaries ...");
  }
  // Region remeshing leaves the progress window to its caller.
  auto finish = [&]() {
    if (show && !remesh) close_progress();
  };
  // The abort question between surfaces: true when the run ends.
  auto stopped = [&]() {
    if (!remesh) {
      if (!show || !bdy_confirm_abort()) return false;
      error = -1;
      return true;
    }
    if (nsurf < 2 || !bdy_confirm_abort()) return false;
    cancelled = 1;
    IABORT = 0;
    if (mode != 2) close_progress();
    return true;
  };
  Eval ev;
  // The sizing values of an edge: the run's, or with the per-part values
  // on those of its surface (of the pair with a mate).
  auto sizing = [&](const SurfBdyEdge* e, const SurfBdyEdge* m, float* v) {
    v[0] = size, v[1] = minsize, v[2] = chord, v[3] = featcos;
    if (PERPARTPRM != 1) return;
    if (m) EDGEPARTPRM(e->surf, m->surf, v[0], v[1], v[2], v[3]);
    else SURFPARTPRM(e->surf, v[0], v[1], v[2], v[3]);
  };
  auto own = [&](SurfBdyEdge* e, SurfBdyEdge* m, int dir, int& err) {
    if (even) {
      mesh_bdy_edge_evenly(e, m, table, size, dir, gap, err);
      return;
    }
    float v[4];
    sizing(e, m, v);
    mesh_bdy_edge_using_own_data(ev.net, ev.w, ev.bin, e, m, table, v[0], v[1], v[2], v[3], dir, gap, err);
  };
  // Walks the unmeshed edges of every surface with its evaluation data
  // loaded; after(i) follows each surface and may end the run. false when
  // the run ended (an edge failed: the records are released, error 1).
  auto walk = [&](auto f, auto after) {
    for (int i = 0; i < nsurf; ++i) {
      if (!ev.load(surfs[i], !even)) {
        ev.release();
        error = 1;
        return false;
      }
      for (int c = first_chain(ends, i); c <= ends[i]; ++c)
        for (SurfBdyEdge* e = chains[c]; e; e = e->next) {
          if (e->meshed == 1) continue;
          int err = 0;
          f(e, c == first_chain(ends, i), err);
          if (err) {
            ev.release();
            release_all(nsurf, ends, chains, table, nedges);
            error = 1;
            return false;
          }
        }
      ev.release();
      if (!after(i)) return false;
    }
    return true;
  };
  if ((!even && snap) || (remesh && JOINMESH == 1)) {
    // Joining pass: edges without mate next to the shown shell mesh take its
    // free-boundary nodes (circular holes of region remeshing keep their
    // own node count).
    float longest = 0;
    const std::vector<int> cands = join_candidates(table, nedges, size, remesh ? 5000 : 16000, longest);
    const int ncand = static_cast<int>(cands.size());
    reset_join_node_count();
    const double g = 0.99 * minsize;
    const bool done = walk(
        [&](SurfBdyEdge* e, bool first_of_surface, int& err) {
          if (usable_mate(e, table)) return;
          if (!remesh) {
            float v[4];
            sizing(e, nullptr, v);
            mesh_bdy_edge_near_mesh(ev.net, ev.w, ev.bin, e, table, cands.data(), ncand, v[0], v[1], v[2], v[3],
                                    longest, gap, g, err);
          } else if (const float spacing = circle_spacing(e, first_of_surface, size); spacing > 0) {
            mesh_bdy_edge_evenly(e, nullptr, table, spacing, 0, gap, err);
          } else {
            const float gf = static_cast<float>(gap), half = 0.5f;
            mesh_bdy_edge_evenly_near_mesh(e, table, cands.data(), ncand, size, longest, gf, half, err);
          }
        },
        [](int) { return true; });
    if (!done) return finish();
  }
  for (int pass = 2; pass <= 3; ++pass) {
    const bool done = walk(
        [&](SurfBdyEdge* e, bool first_of_surface, int& err) {
          SurfBdyEdge* m = usable_mate(e, table);
          if (m) {
            int dir = 0;
            get_mate_direction(e, m, dir);
            if (m->meshed == 1) mesh_boundary_edge_using_its_mate(e, m, table, dir, gap, err);
            else if (pass == 3 || side_first(e, m)) own(e, m, dir, err);
          } else if (const float spacing = remesh && pass == 2 ? circle_spacing(e, first_of_surface, size) : 0;
                     spacing > 0) {
            mesh_bdy_edge_evenly(e, nullptr, table, spacing, 0, gap, err);
          } else {
            own(e, nullptr, 0, err);
          }
        },
        [&](int i) {
          if (show) {
            float f = pass == 2 ? float(i) / (2 * nsurf) : 0.5f + float(i) / (2 * nsurf);
            set_progress_fraction(f);
          }
          return !stopped();
        });
    if (!done || stopped()) return finish();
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
            error = remesh ? 4 : 3;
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
                          const float& minsize, const float& chord, const float& featcos, double gap, int snap,
                          int& error) {
  BdyNodeOutput capped = out;
  capped.node_cap = std::min(out.node_cap, 250000);
  int cancelled = 0;
  place(nsurf, surfs, ends, chains, table, nedges, capped, size, minsize, chord, featcos, gap, Variant::full, snap, error,
        cancelled);
}

void place_surf_bdy_nodes_evenly(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains,
                                 SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                                 double gap, int& error) {
  BdyNodeOutput capped = out;
  capped.node_cap = std::min(out.node_cap, 150000);
  int cancelled = 0;
  place(nsurf, surfs, ends, chains, table, nedges, capped, size, size, size, 1, gap, Variant::even, 0, error, cancelled);
}

void remesh_region_bdy_nodes(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                             SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                             double gap, int& error, int& cancelled) {
  place(nsurf, surfs, chain_ends, chains, table, nedges, out, size, size, size, 1, gap, Variant::remesh, 0, error,
        cancelled);
}
