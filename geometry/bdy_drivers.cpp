#include "geometry/bdy_drivers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "base/view.h"
#include "dieface/dfe_mesh_mode.h"
#include "geometry/bdy_generate.h"
#include "geometry/bdy_nodes.h"
#include "geometry/bdy_topology.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/standins_frame.h"
#include "mesh/surf_mesh_switches.h"

namespace {

constexpr int MSG_TOLERANCE_TINY = 100306;
constexpr int MSG_TOLERANCE_ZERO = 100308;
constexpr int MSG_TOLERANCE_SAME = 100309;
constexpr int MSG_UNMATCHED_EDGES = 104132;
constexpr int MSG_REMESH_STOPPED = 100326;

void close_check_view() {
  close_struct();
  reset_check_marks();
  redraw_view_and_flush();
}

}  // namespace

void check_unmatched_edges(const int& nsurf, const int* ends, SurfBdyEdge** chains, const SurfBdyEdgeEntry* table,
                           int& result) {
  set_colour(15);
  set_line_width(2.0f);
  int drawn = 0;
  for (int c = 0; nsurf > 0 && c <= ends[nsurf - 1]; ++c)
    for (SurfBdyEdge* e = chains[c]; e; e = e->next) {
      if (e->mate >= 0 && table[e->mate].edge) continue;
      const SurfBdyPoint* p = e->first_point;
      if (!p) continue;
      const float* a = bdy_pt_xyz(p->data->index);
      MOVEPEN(a[0], a[1], a[2]);
      for (p = p->next; p; p = p == e->last_point ? nullptr : p->next) {
        const float* b = bdy_pt_xyz(p->data->index);
        line_to(b[0], b[1], b[2]);
      }
      ++drawn;
    }
  set_line_width(1.0f);
  redraw_view_and_flush();
  result = drawn ? ask_yes_no_abort_msg(MSG_UNMATCHED_EDGES, "") : 1;
}

namespace {

// The boundary check after a topology pass, with the boundary-check dialog
// and the question for another tolerance: 1 accept (shown: the tolerance
// the dialog showed last), 2 run again with tol changed, 3 cancel. The check
// marks are closed again except after an accept without the check.
int check_step(bool check_on, const int& count, const int* ends, SurfBdyEdge** chains,
               const SurfBdyEdgeEntry* table, float& tol) {
  int result = 1;
  float shown = tol;
  if (!check_on) return 1;
  check_unmatched_edges(count, ends, chains, table, result);
  if (result == 2) ask_boundary_check(result, shown, 1, 1, 1);
  if (result == 3) {
    close_check_view();
    return 3;
  }
  if (result == 1) {
    if (shown < 1e-6f) {
      ring_bell();
      print_msg(MSG_TOLERANCE_TINY, "");
    }
    close_check_view();
    return 1;
  }
  // REDO: the tolerance typed with it, asked again until it is above 1e-6
  // and differs from the last one; that question can be cancelled too.
  float value = shown;
  while (value < 1e-6f || std::fabs(value - tol) < 1e-6f) {
    ring_bell();
    print_msg(value < 1e-6f ? MSG_TOLERANCE_ZERO : MSG_TOLERANCE_SAME, "");
    int answer = 0;
    ask_boundary_check(answer, value, 0, 1, 1);
    if (answer == 3) {
      close_check_view();
      return 3;
    }
  }
  tol = value;
  close_check_view();
  return 2;
}

// The tables of one driver run.
struct RunTables {
  std::unique_ptr<SurfBdyEdge*[]> chains{new SurfBdyEdge*[MAX_BDY_CHAINS]()};
  std::unique_ptr<SurfBdyEdgeEntry[]> table{new SurfBdyEdgeEntry[MAX_EDGE_NUM]()};
  int points = 0, edges = 0;
  SurfBdySegTreeNode* tree = nullptr;
  RunTables() {
    for (int k = 0; k < MAX_EDGE_NUM; ++k) table[k] = {nullptr, -1, nullptr};
  }
  void free_run(int count, const int* ends) {
    free_surf_bdy_topology(count, ends, chains.get(), table.get(), edges);
    for (int k = 0; k < edges; ++k) table[k] = {nullptr, -1, nullptr};
    free_surf_bdy_segment_tree(&tree);
  }
};

}  // namespace

namespace {

// The run of the two surface drivers: generation (gen), topology, the check
// and placement (place), again from the generation with each REDO.
template <class Gen, class Place>
void run_driver(int& count, int* surfs, int* ends, const ModelBox& all, const int& progress, int& cancel,
                int& error, float tol, Gen gen, Place place) {
  RunTables t;
  cancel = 0;
  error = 0;
  const bool check_on = BDYCHECKMODE == 1;
  for (;;) {
    if (check_on) begin_check_marks();
    gen(t, error);
    if (!error)
      build_topological_structures(count, surfs, ends, all, t.chains.get(), t.table.get(), t.tree, t.points, t.edges,
                                   tol, progress, error);
    if (!error && count >= 2 && progress) close_progress();
    free_surf_bdy_segment_tree(&t.tree);
    if (error) {
      t.free_run(count, ends);
      if (check_on) close_struct();
      return;
    }
    const int result = check_step(check_on, count, ends, t.chains.get(), t.table.get(), tol);
    if (result == 3) {
      cancel = 1;
      t.free_run(count, ends);
      return;
    }
    if (result == 1) {
      place(t, tol, error);
      t.free_run(count, ends);
      if (error) cancel = 1;
      return;
    }
    t.free_run(count, ends);
  }
}

}  // namespace

void mesh_surf_boundaries(int* chain_count, const int& chain_cap, float* u, float* v, int* node,
                          const int& node_cap, int* surfs, ModelBox* boxes, int& count, const ModelBox& all,
                          int* ends, const float& size, const float& minsize, const float& chord,
                          const float& featcos, const float& gap_tol, const double&, const int& snap, const int&,
                          const int& progress, int& cancel, int& error) {
  run_driver(
      count, surfs, ends, all, progress, cancel, error, gap_tol,
      [&](RunTables& t, int& err) {
        generate_surf_boundary_data(count, surfs, ends, boxes, all, t.chains.get(), t.table.get(), t.tree, t.points,
                                    t.edges, minsize, err);
      },
      [&](RunTables& t, float tol, int& err) {
        BdyNodeOutput out{node, u, v, chain_count, node_cap, chain_cap};
        place_surf_bdy_nodes(count, surfs, ends, t.chains.get(), t.table.get(), t.edges, out, size, minsize, chord,
                             featcos, tol, snap, err);
      });
}

void mesh_surf_bdy_regions(int* chain_count, float* u, float* v, int* node, int* surfs, ModelBox* boxes, int& count,
                           const ModelBox& all, int* ends, const int&, const float& size, const float& gap_tol,
                           int& cancel, int& error) {
  run_driver(
      count, surfs, ends, all, 1, cancel, error, gap_tol,
      [&](RunTables& t, int& err) {
        generate_surf_bdy_region_data(count, surfs, ends, boxes, all, t.chains.get(), t.table.get(), t.tree,
                                      t.points, t.edges, size, err);
      },
      [&](RunTables& t, float tol, int& err) {
        BdyNodeOutput out{node, u, v, chain_count, REGION_NODE_CAP, MAX_BDY_CHAINS};
        place_surf_bdy_nodes_evenly(count, surfs, ends, t.chains.get(), t.table.get(), t.edges, out, size, tol, err);
        if (count >= 2) close_progress();
      });
}

void remesh_region_boundaries(int* chain_count, const int& chain_cap, float* u, float* v, int* node,
                              const int& node_cap, int* surfs, ModelBox* boxes, int& count, const ModelBox& all,
                              int* ends, const int&, const float& size, const float& gap_tol, int& status,
                              int& error, const int& check) {
  RunTables t;
  status = 0;
  error = 0;
  const int mode = get_dfe_mesh_mode();
  const bool closing = mode != 2;
  float tol = gap_tol;
  const bool check_on = check == 1;
  for (;;) {
    if (check_on) begin_check_marks();
    generate_region_boundary_data(count, surfs, ends, boxes, all, t.chains.get(), t.table.get(), t.tree, t.points,
                                  t.edges, size, error);
    if (error) {  // both failures release what the pass made
      t.free_run(count, ends);
      if (check_on) close_struct();
      return;
    }
    generate_topological_structures(count, surfs, ends, all, t.chains.get(), t.table.get(), t.tree, t.points,
                                    t.edges, tol, error, status);
    if (count >= 2 && closing) close_progress();
    free_surf_bdy_segment_tree(&t.tree);
    if (error || status == 1) {
      t.free_run(count, ends);
      if (check_on) close_struct();
      return;
    }
    const int result = check_step(check_on, count, ends, t.chains.get(), t.table.get(), tol);
    if (result == 3) {
      status = 1;
      t.free_run(count, ends);
      return;
    }
    if (result == 1) {
      BdyNodeOutput out{node, u, v, chain_count, node_cap, chain_cap};
      int cancelled = 0;
      remesh_region_bdy_nodes(count, surfs, ends, t.chains.get(), t.table.get(), t.edges, out, size, tol, error,
                              cancelled);
      if (count >= 2 && closing) close_progress();
      // An edge failure released the records already; the others are freed
      // here (the caller may enlarge its arrays and run again).
      if (error != 1) t.free_run(count, ends);
      if (cancelled) status = 1;
      if (status == 1) print_msg(MSG_REMESH_STOPPED, "");
      if (error == 1) status = 1;
      return;
    }
    t.free_run(count, ends);
  }
}
