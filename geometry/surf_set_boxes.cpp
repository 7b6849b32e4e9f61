#include "geometry/surf_set_boxes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "base/progress.h"
#include "geometry/bdy_generate.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_draw.h"
#include "model/store.h"
#include "model/work_table.h"

namespace {

constexpr int FIRST_BUFFER = 5000;  // points of the box pass's first buffer
constexpr int BOX_SLOTS = 32000;

void swap_pos(float* boxes, int* surfs, int a, int b) {
  for (int k = 0; k < 6; ++k) std::swap(boxes[6 * a + k], boxes[6 * b + k]);
  std::swap(surfs[a], surfs[b]);
}

// The work tables of the drivers (too large for the stack): the chain and
// edge tables of the boundary topology, and what a check leaves for its
// caller (the surfaces and their chain ends, the edge count).
SurfBdyEdge* g_chains[MAX_BDY_CHAINS];
SurfBdyEdgeEntry g_table[MAX_EDGE_NUM];
float g_boxes[6 * BOX_SLOTS];
ModelBox g_mboxes[BOX_SLOTS];
int g_kept_count = 0, g_kept_edges = 0;
int g_kept_surfs[BOX_SLOTS];
int g_kept_ends[BOX_SLOTS];

ModelBox set_model_box(int count, const float* set_box) {
  ModelBox all{};
  for (int k = 0; k < 6; ++k) all.v[k] = set_box[k];
  for (int i = 0; i < count; ++i) std::memcpy(g_mboxes[i].v, g_boxes + 6 * i, sizeof g_mboxes[i].v);
  return all;
}

void free_run(int count, const int* ends, int& edges) {
  free_surf_bdy_topology(count, ends, g_chains, g_table, edges);
  for (int k = 0; k < edges; ++k) g_table[k] = {nullptr, -1, nullptr};
  edges = 0;
}

// Copies the boundary points of every surface into the buffer; false when
// it ran out of room.
bool copy_boundary_pts(const int* surfs, int count, std::vector<float>& buf, std::vector<int>& ends) {
  std::size_t used = 0;
  ends.clear();
  for (int i = 0; i < count; ++i) {
    const int s = surfs[i];
    if (s >= 1 && s <= NSURF) {
      LOADCURSURF(s);
      bool full = false;
      for_each_boundary_loop(s, 1, [&](int first, int last) {
        for (int p = first; p <= last && !full; ++p) {
          if (used + 3 > buf.size()) {
            full = true;
            return;
          }
          std::memcpy(&buf[used], SLPXYZ.v[p], 3 * sizeof(float));
          used += 3;
        }
      });
      if (full) return false;
    }
    ends.push_back(int(used / 3));
  }
  return true;
}

void quicksort_keys(int* ids, double* keys, int first, int last) {
  while (first < last) {
    const double pivot = keys[(first + last) / 2];
    int i = first, j = last;
    while (i <= j) {
      while (keys[i] < pivot) ++i;
      while (keys[j] > pivot) --j;
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        std::swap(ids[i], ids[j]);
        ++i, --j;
      }
    }
    if (first < j) quicksort_keys(ids, keys, first, j);
    first = i;
  }
}

}  // namespace

void calc_surf_boxes(int* surfs, int count, float* boxes, float* set_box) {
  std::vector<float> buf(3 * std::size_t(FIRST_BUFFER));
  std::vector<int> ends;
  while (!copy_boundary_pts(surfs, count, buf, ends)) buf.assign(buf.size() * 2, 0.0f);
  int from = 0;
  for (int i = 0; i < count; ++i) {
    float* b = boxes + 6 * i;
    for (int k = 0; k < 3; ++k) b[2 * k] = 1e6f, b[2 * k + 1] = -1e6f;
    for (int p = from; p < ends[std::size_t(i)]; ++p)
      for (int k = 0; k < 3; ++k) {
        const float v = buf[std::size_t(3 * p + k)];
        if (v < b[2 * k]) b[2 * k] = v;
        if (v > b[2 * k + 1]) b[2 * k + 1] = v;
      }
    from = ends[std::size_t(i)];
    for (int k = 0; k < 6; ++k) {
      if (i == 0)
        set_box[k] = b[k];
      else if (k % 2 == 0 ? b[k] < set_box[k] : b[k] > set_box[k])
        set_box[k] = b[k];
    }
  }
  if (count > 0) sort_boxes(boxes, surfs, 0, count - 1, 0);
}

int partition_boxes(float* boxes, int* surfs, int below, int last, const float* pivot, int key) {
  int store = below + 1;
  for (int i = below + 1; i <= last; ++i)
    if (!(boxes[6 * i + key] > pivot[key])) swap_pos(boxes, surfs, i, store++);
  return store;
}

void sort_boxes(float* boxes, int* surfs, int first, int last, int key) {
  while (first < last) {
    if (last - first == 1) {
      if (boxes[6 * first + key] > boxes[6 * last + key]) swap_pos(boxes, surfs, first, last);
      return;
    }
    swap_pos(boxes, surfs, (first + last) / 2, last);
    float pivot[6];
    std::memcpy(pivot, boxes + 6 * last, sizeof pivot);
    const int at = partition_boxes(boxes, surfs, first - 1, last - 1, pivot, key);
    swap_pos(boxes, surfs, at, last);
    sort_boxes(boxes, surfs, first, at - 1, key);
    first = at + 1;
  }
}

void build_surf_set_boundaries(int count, const int* surfs, const float* boxes, const float* set_box,
                               BdySetOutput* out, double size, const double& angle, const double& cosine,
                               int& error) {
  error = 0;
  if (!out || !out->chain_ends || count < 1) {
    error = 1;
    return;
  }
  free_surf_set_boundaries();
  std::vector<int> list(surfs, surfs + count);
  for (int i = 0; i < count; ++i) std::memcpy(g_mboxes[i].v, boxes + 6 * i, sizeof g_mboxes[i].v);
  ModelBox all{};
  for (int k = 0; k < 6; ++k) all.v[k] = set_box[k];
  int* ends = out->chain_ends;
  int n = count, points = 0, edges = 0;
  SurfBdySegTreeNode* tree = nullptr;
  generate_surf_boundary_data(n, list.data(), ends, g_mboxes, all, g_chains, g_table, tree, points, edges,
                              out->minsize, error);
  if (!error) {
    build_topological_structures(n, list.data(), ends, all, g_chains, g_table, tree, points, edges, size, 1, error);
    if (n >= 2) close_progress();
  }
  free_surf_bdy_segment_tree(&tree);
  if (!error)
    place_surf_bdy_nodes(n, list.data(), ends, g_chains, g_table, edges, out->nodes, static_cast<float>(angle),
                         out->minsize, out->chord, static_cast<float>(cosine), size, 0, error);
  free_run(n, ends, edges);
}

void mesh_surf_set_boundaries(int count, int* surfs, BdySetOutput* out, double size, int& error) {
  if (count > BOX_SLOTS) count = BOX_SLOTS;
  float set_box[6];
  calc_surf_boxes(surfs, count, g_boxes, set_box);
  const double angle = 15.0, cosine = std::cos(35.0 * M_PI / 180.0);
  build_surf_set_boundaries(count, surfs, g_boxes, set_box, out, size, angle, cosine, error);
}

int check_surf_set_boundaries(int count, int* surfs, BdySetOutput* out, double size, int& error, int& result) {
  error = 0;
  free_surf_set_boundaries();
  if (count > BOX_SLOTS) count = BOX_SLOTS;
  if (count < 1) return 0;
  float set_box[6];
  calc_surf_boxes(surfs, count, g_boxes, set_box);
  const ModelBox all = set_model_box(count, set_box);
  int n = count, points = 0, edges = 0;
  std::copy(surfs, surfs + count, g_kept_surfs);
  int* ends = out && out->chain_ends ? out->chain_ends : g_kept_ends;
  SurfBdySegTreeNode* tree = nullptr;
  generate_region_boundary_data(n, g_kept_surfs, ends, g_mboxes, all, g_chains, g_table, tree, points, edges,
                                static_cast<float>(size), error);
  if (!error) {
    int status = 0;
    generate_topological_structures(n, g_kept_surfs, ends, all, g_chains, g_table, tree, points, edges, size,
                                    error, status);
    if (n > 1) close_progress();
    free_surf_bdy_segment_tree(&tree);
    if (!error && status != 1) {
      if (ends != g_kept_ends) std::copy(ends, ends + n, g_kept_ends);
      g_kept_count = n;
      g_kept_edges = edges;
      result = n;
      return result;
    }
  }
  free_surf_bdy_segment_tree(&tree);
  free_run(n, ends, edges);
  return 0;
}

void free_surf_set_boundaries() {
  if (g_kept_count > 0) free_run(g_kept_count, g_kept_ends, g_kept_edges);
  g_kept_count = 0;
}

void sort_keys_with_ids(int* ids, double* keys, int first, int last) {
  if (ids && keys) quicksort_keys(ids, keys, first, last);
}

int compare_ints(const void* a, const void* b) { return *static_cast<const int*>(a) - *static_cast<const int*>(b); }

int list_work_triples(int** pairs, int* npairs, int** thirds, int* nthirds) {
  *pairs = *thirds = nullptr;
  *npairs = *nthirds = 0;
  const int n = PWORK[1];
  if (n <= 0 || 2 + 3 * n > PWORK_SLOTS) return -1;
  int* p = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(2 * n)));
  int* t = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(n)));
  if (!p || !t) {
    std::free(p);
    std::free(t);
    return -1;
  }
  for (int i = 0; i < n; ++i) {
    p[2 * i] = PWORK[2 + 3 * i];
    p[2 * i + 1] = PWORK[3 + 3 * i];
    t[i] = PWORK[4 + 3 * i];
  }
  auto unique_sorted = [](int* a, int m) {
    std::qsort(a, std::size_t(m), sizeof(int), compare_ints);
    int k = 0;
    for (int i = 0; i < m; ++i)
      if (k == 0 || a[k - 1] != a[i]) a[k++] = a[i];
    return k;
  };
  *npairs = unique_sorted(p, 2 * n);
  *nthirds = unique_sorted(t, n);
  *pairs = p;
  *thirds = t;
  return 0;
}
