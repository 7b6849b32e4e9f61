#include "geometry/bdy_generate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "dieface/dfe_mesh_mode.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_filters.h"
#include "mesh/standins_surface_mesh.h"
#include "mesh/bdy_segments.h"
#include "model/store.h"
#include "readers/igesconv/iges_thin.h"

namespace {

constexpr int MSG_GENERATE_START = 100310;
constexpr int MSG_POINT_LIMIT = 100313;
constexpr int MSG_REGION_START = 100321;
constexpr int MSG_REGION_CHAINS = 100330;

// The three generation passes: surface meshing, the boundary-region mesher
// and region remeshing.
enum class Pass { mesh, region, remesh };

void edge_key(const SurfBdyEdge* e, double* key) {
  key[0] = e->min_x, key[1] = e->min_y, key[2] = e->min_z;
  key[3] = e->max_x, key[4] = e->max_y, key[5] = e->max_z;
}

void drop_surface(int& count, int* surfs, ModelBox* boxes, int i) {
  for (int k = i; k + 1 < count; ++k) surfs[k] = surfs[k + 1], boxes[k] = boxes[k + 1];
  --count;
}

struct Work {
  int pcap = 5000, scap = 1000;
  bool fixed = false;  // capacities never grown: what the source delivers is used
  std::vector<float> xyz, u, v, scratch;
  std::vector<int> ends, ids;
  bool alloc_points() {
    try {
      xyz.assign(3 * static_cast<size_t>(pcap), 0);
      u.assign(pcap, 0), v.assign(pcap, 0), scratch.assign(pcap, 0);
      return true;
    } catch (...) {
      return false;
    }
  }
  bool alloc_segs() {
    try {
      ends.assign(scap, 0), ids.assign(scap, 0);
      return true;
    } catch (...) {
      return false;
    }
  }
  float (*pts())[3] { return reinterpret_cast<float (*)[3]>(xyz.data()); }
};

// Frees the chains of one pass and empties the edge table entries.
void undo_pass(SurfBdyEdge** chains, int nchains, SurfBdyEdgeEntry* table, int& edge_count, SurfBdySegTreeNode*& tree) {
  for (int c = 0; c < nchains; ++c) {
    free_surf_bdy_edge_chain(chains[c]);
    chains[c] = nullptr;
  }
  for (int k = 0; k < edge_count; ++k) table[k] = {nullptr, -1, nullptr};
  edge_count = 0;
  free_surf_bdy_segment_tree(&tree);
}

}  // namespace

int count_chain_edges(const SurfBdyEdge* first, int& count) {
  count = 0;
  if (!first) return 0;
  const SurfBdyEdge* e = first;
  for (; e; e = e->next) {
    ++count;
    if (!e->next) break;
  }
  return first->first_point && e->last_point && first->first_point->data == e->last_point->data ? 1 : 0;
}

void remove_last_surf_bdy_chain(SurfBdySegTreeNode*& tree, SurfBdyEdgeEntry* table, SurfBdyEdge* first,
                                int& edge_count, int n) {
  for (int k = edge_count - n; k < edge_count; ++k) {
    if (k < 0 || !table[k].edge) continue;
    double key[6];
    edge_key(table[k].edge, key);
    int err = 0;
    delete_surf_bdy_segment_from_tree(&tree, key, k, err);
    table[k].edge = nullptr;
  }
  edge_count -= n;
  free_surf_bdy_edge_chain(first);
}

namespace {

void generate_pass(Pass pass, int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                   SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree, int& point_count,
                   int& edge_count, const float& size, int& error) {
  const bool mesh = pass == Pass::mesh, remesh = pass == Pass::remesh;
  Work w;
  if (!mesh) w.pcap = 4000, w.scap = pass == Pass::region ? 500 : 1000, w.fixed = pass == Pass::region;
  tree = nullptr;
  if (!w.alloc_points() || !w.alloc_segs()) {
    error = 2;
    return;
  }
  if (count <= 0) {
    error = 1;
    return;
  }
  if (!bdy_pt_array()) {  // the shared work buffer holds the boundary points
    int status = 0;
    ALLOCWORK6M(status);
    if (!bdy_pt_array()) {
      error = 2;
      return;
    }
  }
  // No chain yet: a failure part way leaves ends that free nothing twice.
  for (int i = 0; i < count; ++i) chain_ends[i] = -1;
  const float s = size;
  // The region passes filter with a size derived from the element size.
  float sa = s;
  if (!mesh) {
    sa = static_cast<float>(0.3 * static_cast<double>(s));
    if (sa < 0.5f && s > 0.5f) sa = 0.5f;
  }
  const float K = static_cast<float>(static_cast<double>(sa) * 0.6);
  const float box_tol = std::min(0.006f, K);
  const float thin_tol = std::min(0.3f, K) * 1e-4f;
  error = 0;
  point_count = 0;
  edge_count = 0;
  for (int i = 0; i < count;) {
    if (check_box_small_in_two_dirs(boxes[i], box_tol)) {
      drop_surface(count, surfs, boxes, i);
      if (count == 0) {
        error = 1;
        return;
      }
    } else {
      ++i;
    }
  }
  bool thinning = false;
  int level = 3;
  float* P = bdy_pt_array();
  for (;;) {  // one pass; restarted with thinning at the point limit
    if (mesh) print_msg(MSG_GENERATE_START, "");
    else if (remesh && get_dfe_mesh_mode() == 1) add_msg_line("DETECTING REGION BOUNDARY ERRORS...");
    else print_msg(MSG_REGION_START, "");
    init_surf_bdy_segment_tree(tree, all);
    if (!tree) {
      error = 1;
      return;
    }
    int nchains = 0;
    bool point_limit = false;
    auto fail = [&](int code) {
      undo_pass(chains, nchains, table, edge_count, tree);
      point_count = 0;
      error = code;
    };
    for (int i = 0; i < count && !point_limit;) {
      const int surf = surfs[i];
      int nseg = 0, status = 0;
      const bool trimmed = SURFREC[surf][9] >= 1;
      for (;;) {
        status = 0;
        if (trimmed) {
          get_trimmed_surf_bdy_segs(surf, w.pts(), w.u.data(), w.v.data(), w.ends.data(), nseg, w.ids.data(), sa,
                                    w.pcap, w.scap, status);
        } else {
          get_untrimmed_surf_bdy_segs(surf, w.pts(), w.u.data(), w.v.data(), w.ends.data(), nseg, w.ids.data(),
                                      w.pcap, w.scap);
          if (nseg > 0) {  // tiny angles between the sides seamed
            std::vector<int> flags(static_cast<std::size_t>(nseg), 0);
            int ferr = 0;
            filter_untrimmed_surface_boundaries(surf, sa, w.pts(), w.u.data(), w.v.data(), w.ends.data(), nseg,
                                                flags.data(), w.pcap, ferr);
          }
        }
        if (w.fixed && (status == 2 || status == 3)) {
          status = 0;
          break;
        }
        if (status == 2) {
          w.pcap *= 2;
          if (!w.alloc_points()) return fail(2);
          continue;
        }
        if (status == 3) {
          w.scap *= 2;
          if (!w.alloc_segs()) return fail(2);
          continue;
        }
        break;
      }
      // code: the error when the last surface goes.
      auto drop = [&](int code) {
        drop_surface(count, surfs, boxes, i);
        if (count == 0) fail(code);
        return count == 0;
      };
      if (nseg == 0 || status == 1) {
        if (drop(remesh ? 2 : 1)) return;
        continue;
      }
      int j = 0;
      while (j < nseg && w.ids[j] == w.ids[0]) ++j;
      if (thinning && level > 0) {
        std::fill(w.scratch.begin(), w.scratch.end(), 0.0f);
        if (remesh) {
          float t = thin_tol;
          THINLOOPS(w.u.data(), w.v.data(), w.scratch.data(), w.pts(), w.ends.data(), nseg, t);
        }
        else THINBDYPTS(w.u.data(), w.v.data(), w.scratch.data(), w.pts(), w.ends.data(), nseg, thin_tol, level);
      }
      int surf_edges = 0, chain_id = 0, first_chain = nchains;
      PointData* chain_first = nullptr;
      PointData* prev_last = nullptr;
      SurfBdyEdge* prev_edge = nullptr;
      bool prev_continued = false;  // the last edge made went on from another
      for (int k = 0; k < nseg && !point_limit; ++k) {
        const int a = k == 0 ? 0 : w.ends[k - 1], b = w.ends[k];
        if (b - a < 2) continue;
        const float(*p)[3] = w.pts();
        float L = 0;
        for (int m = a + 1; m < b; ++m) L += std::hypot(p[m][0] - p[m - 1][0], p[m][1] - p[m - 1][1], p[m][2] - p[m - 1][2]);
        const bool outer = w.ids[k] == w.ids[0];
        const bool last_of_loop = k == nseg - 1 || w.ids[k + 1] != w.ids[k];
        const float d3 = std::hypot(p[b - 1][0] - p[a][0], p[b - 1][1] - p[a][1], p[b - 1][2] - p[a][2]);
        const float duv = std::hypot(w.u[b - 1] - w.u[a], w.v[b - 1] - w.v[a]);
        if (mesh) {
          if (L < s && j > 4 && outer && ((j > 6 && L < 0.2f) || (j > 5 && L < 0.05f) || L < 0.01f)) continue;
          if (L < s && j > 4 && !trimmed && L < 0.05f) continue;
          if (L < s && L < 0.1f && (d3 < 0.0025f || duv < 0.0004f)) continue;
          if (L < 4 * s && w.ids[k] > 1 && k > 0 && w.ids[k - 1] != w.ids[k] && last_of_loop) continue;
        } else {
          bool short_piece = j > 6 && outer && L < 0.7f && L < s;
          if (!short_piece && L < sa)
            short_piece = (trimmed && j > 4 && L < 0.1f) || (!trimmed && j > 4 && L < 0.5f) ||
                          (L < 0.1f && (d3 < 0.0025f || duv < 0.0004f));
          if (short_piece) {
            // The last piece of a loop closes it by stretching the edge before.
            if (surf_edges > 0 && prev_continued && prev_edge && k > 0 && w.ids[k - 1] == w.ids[k] &&
                last_of_loop && chain_first) {
              extend_surf_bdy_edge(tree, prev_edge, chain_first, L);
              prev_last = chain_first;
            }
            continue;
          }
          if (L < 1.5f * s && w.ids[k] > 1 && k > 0 && w.ids[k - 1] != w.ids[k] && last_of_loop) continue;
        }
        if (edge_count >= MAX_EDGE_NUM) {
          std::printf("generate_surf_boundary_data: edges exceeds limit.\n");
          return fail(1);
        }
        if (nchains >= MAX_BDY_CHAINS) {
          std::printf("generate_surf_boundary_data: chains exceed limit.\n");
          return fail(1);
        }
        SurfBdyEdge* e = creat_surf_bdy_edge(surf, edge_count, L);
        if (!e) {
          std::printf("generate_surf_boundary_data: out of memory.\n");
          return fail(1);
        }
        const bool continuing = surf_edges > 0 && w.ids[k] == chain_id && prev_edge;
        if (!continuing && !mesh && surf_edges > 0 && nchains > first_chain) {
          // The surface's previous chain does not close: it goes.
          int n = 0;
          if (!count_chain_edges(chains[nchains - 1], n)) {
            remove_last_surf_bdy_chain(tree, table, chains[nchains - 1], edge_count, n);
            chains[--nchains] = nullptr;
            surf_edges -= n;
            e->id = edge_count;
          }
        }
        if (!continuing) {
          chains[nchains++] = e;
          chain_id = w.ids[k];
          chain_first = nullptr;
          prev_last = nullptr;
          prev_edge = nullptr;
        }
        // Entered before its points, so that a failure frees it with its chain.
        table[edge_count] = {e, -1, nullptr};
        if (continuing) prev_edge->next = e, e->prev = prev_edge;
        ++edge_count;
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        // Region remeshing closes a one-piece first loop only when its ends
        // come near each other; otherwise its last point is left out.
        const bool closes = !(remesh && !continuing && surf_edges == 0) || (d3 < 0.5f * L && L > sa);
        for (int m = a; m < b; ++m) {
          if (m == b - 1 && last_of_loop && !continuing && !closes) break;
          for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], p[m][c]), hi[c] = std::max(hi[c], p[m][c]);
          PointData* d = nullptr;
          const bool own_point = !(m == a && continuing) && !(m == b - 1 && last_of_loop && chain_first);
          if (!own_point) {
            d = m == a ? prev_last : chain_first;
          } else {
            if (point_count >= MAX_BDY_POINTS) {
              point_limit = true;
              break;
            }
            d = creat_point_data(point_count, w.u[m], w.v[m]);
            if (!d) {
              std::printf("generate_surf_boundary_data: out of memory.\n");
              return fail(1);
            }
            std::copy(p[m], p[m] + 3, P + 3 * static_cast<long>(point_count));
            ++point_count;
          }
          SurfBdyPoint* cell = creat_surf_bdy_point(d);
          if (!cell) {
            if (own_point) delete d;
            std::printf("generate_surf_boundary_data: out of memory.\n");
            return fail(1);
          }
          append_surf_bdy_point(e, cell);
          if (m == a && !continuing) chain_first = d;
        }
        if (point_limit) break;
        prev_last = e->last_point->data;
        e->min_x = lo[0], e->max_x = hi[0], e->min_y = lo[1], e->max_y = hi[1], e->min_z = lo[2], e->max_z = hi[2];
        double key[6];
        edge_key(e, key);
        int terr = 0;
        insert_surf_bdy_segment_into_tree(tree, key, e->id, terr);
        if (terr) return fail(1);
        prev_edge = e;
        prev_continued = continuing;
        ++surf_edges;
        if (remesh && nchains >= MAX_BDY_CHAINS) {
          ring_bell();
          print_msg(MSG_REGION_CHAINS, "");
          return fail(2);
        }
      }
      if (point_limit) break;
      if (surf_edges == 0) {
        if (drop(1)) return;
        continue;
      }
      if (surf_edges == 1) {
        int n = 0;
        if (!count_chain_edges(chains[nchains - 1], n)) {
          remove_last_surf_bdy_chain(tree, table, chains[nchains - 1], edge_count, n);
          chains[--nchains] = nullptr;
          if (drop(1)) return;
          continue;
        }
      }
      (void)first_chain;
      chain_ends[i] = nchains - 1;
      ++i;
    }
    if (!point_limit) return;
    print_msg(MSG_POINT_LIMIT, "");
    undo_pass(chains, nchains, table, edge_count, tree);
    point_count = 0;
    if (thinning && level <= 1) {
      print_msg(MSG_POINT_LIMIT, "");
      error = 1;
      return;
    }
    if (!thinning) {
      thinning = true;
      level = 3;
    } else {
      --level;
    }
  }
}

}  // namespace

void generate_surf_boundary_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                 SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                 int& point_count, int& edge_count, const float& size, int& error) {
  generate_pass(Pass::mesh, count, surfs, chain_ends, boxes, all, chains, table, tree, point_count, edge_count, size,
                error);
}

void generate_surf_bdy_region_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                   SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                   int& point_count, int& edge_count, const float& size, int& error) {
  generate_pass(Pass::region, count, surfs, chain_ends, boxes, all, chains, table, tree, point_count, edge_count,
                size, error);
}

void generate_region_boundary_data(int& count, int* surfs, int* chain_ends, ModelBox* boxes, const ModelBox& all,
                                   SurfBdyEdge** chains, SurfBdyEdgeEntry* table, SurfBdySegTreeNode*& tree,
                                   int& point_count, int& edge_count, const float& size, int& error) {
  generate_pass(Pass::remesh, count, surfs, chain_ends, boxes, all, chains, table, tree, point_count, edge_count,
                size, error);
}

void extend_surf_bdy_edge(SurfBdySegTreeNode*& tree, SurfBdyEdge* e, PointData* d, const float& length) {
  if (!e || !d) return;
  double key[6];
  edge_key(e, key);
  int err = 0;
  delete_surf_bdy_segment_from_tree(&tree, key, e->id, err);
  const float* q = bdy_pt_xyz(d->index);
  e->min_x = std::min(e->min_x, q[0]), e->max_x = std::max(e->max_x, q[0]);
  e->min_y = std::min(e->min_y, q[1]), e->max_y = std::max(e->max_y, q[1]);
  e->min_z = std::min(e->min_z, q[2]), e->max_z = std::max(e->max_z, q[2]);
  if (SurfBdyPoint* cell = creat_surf_bdy_point(d)) append_surf_bdy_point(e, cell);
  e->length += length;
  edge_key(e, key);
  insert_surf_bdy_segment_into_tree(tree, key, e->id, err);
}
