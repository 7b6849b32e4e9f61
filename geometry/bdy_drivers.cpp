#include "geometry/bdy_drivers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "base/view.h"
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

void mesh_surf_boundaries(int* chain_count, const int& chain_cap, float* u, float* v, int* node,
                          const int& node_cap, int* surfs, ModelBox* boxes, int& count, const ModelBox& all,
                          int* ends, const float& size, const float& minsize, const float& chord,
                          const float& featcos, const float& gap_tol, const double&, const int& snap, const int&,
                          const int& progress, int& cancel, int& error) {
  auto chains = std::make_unique<SurfBdyEdge*[]>(MAX_BDY_CHAINS);
  auto table = std::make_unique<SurfBdyEdgeEntry[]>(MAX_EDGE_NUM);
  cancel = 0;
  error = 0;
  float tol = gap_tol;
  float shown = tol;
  int points = 0, edges = 0;
  SurfBdySegTreeNode* tree = nullptr;
  auto free_run = [&]() {
    free_surf_bdy_topology(count, ends, chains.get(), table.get(), edges);
    for (int k = 0; k < edges; ++k) table[k] = {nullptr, -1, nullptr};
    free_surf_bdy_segment_tree(&tree);
  };
  for (;;) {
    if (BDYCHECKMODE == 1) begin_check_marks();
    generate_surf_boundary_data(count, surfs, ends, boxes, all, chains.get(), table.get(), tree, points, edges,
                                minsize, error);
    if (error) {
      free_run();
      if (BDYCHECKMODE == 1) close_struct();
      return;
    }
    build_topological_structures(count, surfs, ends, all, chains.get(), table.get(), tree, points, edges, tol,
                                 progress, error);
    free_surf_bdy_segment_tree(&tree);
    if (error) {
      free_run();
      if (BDYCHECKMODE == 1) close_struct();
      return;
    }
    int result = 1;
    shown = tol;
    if (BDYCHECKMODE == 1) {
      check_unmatched_edges(count, ends, chains.get(), table.get(), result);
      if (result == 2) ask_boundary_check(result, shown, 1, 1, 1);
    }
    if (result == 3) {
      cancel = 1;
      free_run();
      close_check_view();
      return;
    }
    if (result == 1) {
      if (BDYCHECKMODE == 1) {
        if (shown < 1e-6f) {
          ring_bell();
          print_msg(MSG_TOLERANCE_TINY, "");
        }
        close_check_view();
      }
      BdyNodeOutput out{node, u, v, chain_count, node_cap, chain_cap};
      place_surf_bdy_nodes(count, surfs, ends, chains.get(), table.get(), edges, out, size, minsize, chord, featcos,
                           tol, snap, error);
      free_run();
      if (error) cancel = 1;
      return;
    }
    // REDO: the tolerance typed with it, asked again until it is above 1e-6
    // and differs from the last one; that question can be cancelled too.
    float value = shown;
    const float last = tol;
    while (value < 1e-6f || std::fabs(value - last) < 1e-6f) {
      ring_bell();
      print_msg(value < 1e-6f ? MSG_TOLERANCE_ZERO : MSG_TOLERANCE_SAME, "");
      int answer = 0;
      ask_boundary_check(answer, value, 0, 1, 1);
      if (answer == 3) {
        cancel = 1;
        free_run();
        close_check_view();
        return;
      }
    }
    tol = value;
    free_run();
    close_check_view();
  }
}
