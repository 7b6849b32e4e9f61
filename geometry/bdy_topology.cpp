#include "geometry/bdy_topology.h"

#include <cstring>
#include <vector>

#include <algorithm>
#include <cstdio>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "geometry/bdy_closed_split.h"
#include "geometry/bdy_simplify.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_mate_prune.h"
#include "geometry/bdy_mates.h"
#include "geometry/bdy_separators.h"
#include "geometry/bdy_samples.h"
#include "geometry/nurbs_eval.h"
#include "dieface/dfe_mesh_mode.h"
#include "mesh/surf_mesh_switches.h"


namespace {

constexpr int MSG_BUILD_TOPOLOGY = 100316;
constexpr int MSG_GENERATE_TOPOLOGY = 100318;

int first_chain(const int* ends, int i) { return i == 0 ? 0 : ends[i - 1] + 1; }

// Calls f(edge) for every edge of every chain; f may replace the edge
// (the walk takes next before calling).
template <class F>
void each_edge(int nsurf, const int* ends, SurfBdyEdge** chains, F f) {
  for (int i = 0; i < nsurf; ++i)
    for (int c = first_chain(ends, i); c <= ends[i]; ++c)
      for (SurfBdyEdge* e = chains[c]; e;) {
        SurfBdyEdge* n = e->next;
        f(e, c);
        e = n;
      }
}

// The mate search of one surface slot; false on a tree or separation
// failure.
bool search_surface(int i, const int* surfs, const int* ends, const ModelBox& box, SurfBdyEdge** chains,
                    SurfBdyEdgeEntry* table, SurfBdySegTreeNode* tree, int& point_count, int& edge_count,
                    double tol) {
  LOADCURSURF(surfs[i]);
  for (int c = first_chain(ends, i); c <= ends[i]; ++c) {
    SurfBdyEdge* e = chains[c];
    while (e) {
      if (e->mate >= 0) {
        e = e->next;
        continue;
      }
      IntNumber* cands = nullptr;
      SamplePointList samples = nullptr;
      const double ebox[6] = {e->min_x, e->min_y, e->min_z, e->max_x, e->max_y, e->max_z};
      int err = 0;
      search_for_intersecting_bdy_seg(tree, cands, box, ebox, e->surf, table, err);
      if (err) {
        free_linked_list(cands);
        return false;
      }
      double l1 = 1e9, l2 = 1e9;
      if (cands) drop_cands_off_segment_tree(e, &cands, table, tol);
      if (cands) {
        l1 = get_min_cand_edge_length(cands, table);
        drop_touching_candidates(e, &cands, table, 1.0f, 0.707169f);
        drop_cands_leaving_shared_ends(e, &cands, table, 1);
        drop_cands_beyond_distance(e, &cands, table, tol);
      }
      if (cands) {
        l2 = get_min_cand_edge_length(cands, table);
        double spacing = std::max(0.001, static_cast<double>(static_cast<float>(0.25 * l2)));
        get_sample_point_list(e, spacing, cands, table, samples, tol);
        assign_nearest_mates(samples, cands, table, tol);
      }
      SurfBdyEdge* next = e->next;
      int chain_start = 0;
      separate_boundary(edge_count, point_count, chains[c], e->prev, e, next, samples, tree, table, l1, l2,
                        chain_start, err, tol);
      free_sample_point_list(samples);
      free_linked_list(cands);
      if (err) return false;
      e = next;
    }
  }
  return true;
}

void fail_pass(const int& nsurf, const int* ends, SurfBdyEdge** chains, SurfBdyEdgeEntry* table,
               SurfBdySegTreeNode*& tree, const int& edge_count) {
  for (int i = 0; i < nsurf; ++i)
    for (int c = first_chain(ends, i); c <= ends[i]; ++c) {
      free_surf_bdy_edge_chain(chains[c]);
      chains[c] = nullptr;
    }
  free_surf_bdy_segment_tree(&tree);
  for (int k = 0; k < edge_count; ++k) free_linked_list(table[k].replaced_by);
}

// Pairs the two unmated sides of a seam in the first chain of a closed surface.
void pair_seam(SurfBdyEdge* first) {
  SurfBdyEdge *ba = nullptr, *bb = nullptr;
  float best = 1e8f;
  for (SurfBdyEdge* a = first; a && a->next; a = a->next) {
    if (a->mate >= 0) continue;
    for (SurfBdyEdge* b = first; b; b = b->next) {
      if (b == a || b->mate >= 0 || b == a->prev || b == a->next) continue;
      float g = get_end_pair_gap(bdy_pt_xyz(a->first_point->data->index), bdy_pt_xyz(a->last_point->data->index),
                                 bdy_pt_xyz(b->first_point->data->index), bdy_pt_xyz(b->last_point->data->index));
      if (g < best) best = g, ba = a, bb = b;
    }
  }
  if (ba && best < 0.5f) {
    ba->mate = bb->id;
    bb->mate = ba->id;
  }
}

// The common body of both passes. abort_at: -1 no abort, else the slot
// count handled when the user confirmed it (nsurf when after the last).
int run_pass(const int& nsurf, const int* surfs, const int* ends, const ModelBox& box, SurfBdyEdge** chains,
             SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree, int& point_count, int& edge_count, double tol,
             bool progress, int& abort_at) {
  abort_at = -1;
  // Priority: closed surfaces and cylinder-like first chains.
  std::vector<int> priority;
  for (int i = 0; i < nsurf; ++i) {
    int cu = 0, cv = 0;
    get_surf_closed_flags(surfs[i], cu, cv);
    bool pick = cu || cv;
    if (!pick && ends[i] >= first_chain(ends, i)) {
      int flags[5] = {0, 0, 0, 0, 0}, n = 0;
      for (SurfBdyEdge* e = chains[first_chain(ends, i)]; e && n < 5; e = e->next) flags[n++] = check_edge_nearly_closed(e);
      pick = n == 4 && ((flags[0] && !flags[1] && flags[2] && !flags[3]) || (!flags[0] && flags[1] && !flags[2] && flags[3]));
    }
    if (pick) priority.push_back(i);
  }
  // Close every chain, then trim hooked starts.
  for (int i = 0; i < nsurf; ++i)
    for (int c = first_chain(ends, i); c <= ends[i]; ++c) {
      SurfBdyEdge* f = chains[c];
      if (!f || !f->first_point) continue;
      SurfBdyEdge* l = f;
      while (l->next) l = l->next;
      PointData* start = f->first_point->data;
      if (start && l->last_point && l->last_point->data != start) {
        delete l->last_point->data;
        l->last_point->data = start;
      }
    }
  each_edge(nsurf, ends, chains, [](SurfBdyEdge* e, int) { trim_edge_start_hook(e, 0.3); });
  for (int i : priority)
    if (!search_surface(i, surfs, ends, box, chains, table, tree, point_count, edge_count, tol)) return 1;
  const bool show = progress && nsurf >= 2;
  for (int i = 0; i < nsurf; ++i) {
    bool first = std::find(priority.begin(), priority.end(), i) != priority.end();
    if (!first && !search_surface(i, surfs, ends, box, chains, table, tree, point_count, edge_count, tol)) return 1;
    if (show) {
      float f = float(i + 1) / float(nsurf);
      set_progress_fraction(f);
      if (bdy_confirm_abort()) {
        abort_at = i + 1;
        return 0;
      }
    }
  }
  if (show && bdy_confirm_abort()) {
    abort_at = nsurf;
    return 0;
  }
  int split_error = 0;
  split_closed_edges_with_closed_mates(nsurf, surfs, ends, chains, table, point_count, edge_count, tol, split_error);
  if (split_error) return 1;
  adjust_mates(nsurf, surfs, ends, chains, table, point_count, edge_count, static_cast<float>(tol));
  simplify_surf_bdy_edges(nsurf, surfs, ends, chains, table, tol);
  for (int i : priority)
    if (ends[i] >= first_chain(ends, i)) pair_seam(chains[first_chain(ends, i)]);
  each_edge(nsurf, ends, chains, [](SurfBdyEdge* e, int) {
    e->start_vertex = e->first_point ? e->first_point->data->index : -1;
    e->end_vertex = e->last_point ? e->last_point->data->index : -1;
  });
  return 0;
}

}  // namespace

void adjust_mates(const int& nsurf, const int* surfs, const int* ends, SurfBdyEdge** chains, SurfBdyEdgeEntry* table,
                  int& point_count, int& edge_count, double tol) {
  each_edge(nsurf, ends, chains, [&](SurfBdyEdge* e, int) {
    if (e->mate < 0) return;
    SurfBdyEdge* piece = nullptr;
    choose_proper_edge_mates(e, table, tol, piece);
    if (!piece) return;
    SurfBdyEdge *p1 = nullptr, *p2 = nullptr;
    int result = -1;
    match_edge_with_mate_ends(nsurf, surfs, ends, chains, table, point_count, edge_count, tol, e, piece, p1, p2, result);
    if (result == -1) {
      e->mate = -1;
    } else if (result == 0) {
      e->mate = piece->id;
      piece->mate = e->id;
    } else if (result == 1) {
      IntNumber* n1 = creat_int_number(p1->id);
      IntNumber* n2 = n1 ? creat_int_number(p2->id) : nullptr;
      if (!n2) {
        std::printf("adjust_mates_ ...: out of memory.\n");
        delete n1;
        return;  // the pieces stay in the table, the edge keeps its place
      }
      n1->next = n2;
      const int slot = find_edge_slot_of_surface(nsurf, surfs, ends, e->surf, chains, e);
      replace_edge_by_pieces(e, p1, p2, slot >= 0 ? &chains[slot] : nullptr, table, n1);
    }
  });
  each_edge(nsurf, ends, chains, [&](SurfBdyEdge* e, int) {
    if (e->mate >= 0) check_mutual_mate(e, table, tol);
  });
}

namespace {

// The common frame of both passes: 0 done, 1 failed (records released),
// with abort_at the slot count handled when the user confirmed an abort.
int topology_pass(const int& nsurf, const int* surfs, const int* ends, const ModelBox& box, SurfBdyEdge** chains,
                  SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree, int& point_count, int& edge_count, double tol,
                  int message, const char* text, bool show, int& abort_at) {
  abort_at = -1;
  print_msg(message, "");
  if (show) {
    reset_progress();
    set_progress_text(text);
  }
  int failed = 1;
  // Missing chains or edges fail in both passes.
  if (ends[nsurf - 1] >= 0 && edge_count >= 1) {
    failed = run_pass(nsurf, surfs, ends, box, chains, table, tree, point_count, edge_count, tol, show, abort_at);
    if (failed) fail_pass(nsurf, ends, chains, table, tree, edge_count);
  }
  if (show) close_progress();
  return failed;
}

}  // namespace

void build_topological_structures(const int& nsurf, const int* surfs, const int* ends, const ModelBox& box,
                                  SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                  int& point_count, int& edge_count, double tol, const int& progress, int& error) {
  error = 1;
  if (nsurf < 1) return;
  int abort_at = -1;
  error = topology_pass(nsurf, surfs, ends, box, chains, table, tree, point_count, edge_count, tol,
                        MSG_BUILD_TOPOLOGY, "Building topological structures...", nsurf >= 2 && progress != 0,
                        abort_at);
  if (!error && abort_at >= 0) error = -1;
}

void generate_topological_structures(const int& nsurf, const int* surfs, const int* ends, const ModelBox& box,
                                     SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                     int& point_count, int& edge_count, double tol, int& error, int& status) {
  status = 0;
  error = 1;
  if (nsurf < 1) return;
  int abort_at = -1;
  error = topology_pass(nsurf, surfs, ends, box, chains, table, tree, point_count, edge_count, tol,
                        MSG_GENERATE_TOPOLOGY, "Generating topological structures...",
                        nsurf >= 2 && get_dfe_mesh_mode() != 2, abort_at);
  if (!error && abort_at >= 0) {
    if (abort_at < nsurf) status = 1;
    else error = 1;
    IABORT = 0;
  }
}
