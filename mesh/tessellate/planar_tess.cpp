#include "mesh/tessellate/planar_tess.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "mesh/afront_frame.h"
#include "mesh/element_appenders.h"
#include "mesh/point_range_2d.h"
#include "mesh/section_mesher.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/tessellate/trim_loop_clean.h"
#include "mesh/tmp_mesh_services.h"

namespace {

constexpr int REGION_FAILED = 2;

// Twice the signed area of the loop entries first..last (closed or not).
double loop_area2(const float* xy, int first, int last) {
  double a = 0;
  for (int i = first; i <= last; ++i) {
    const int j = i == last ? first : i + 1;
    a += double(xy[2 * i]) * xy[2 * j + 1] - double(xy[2 * j]) * xy[2 * i + 1];
  }
  return a;
}

// The plane points of every loop entry in a buffer of 7500 points,
// doubled until every loop fits; false when memory runs out.
bool project(const int* nodes, int nloops, const int* ends, const float* e1, const float* e2, const float* o,
             std::vector<float>& xy) {
  for (int capacity = 7500;; capacity *= 2) {
    try {
      xy.assign(2 * std::size_t(capacity), 0.0f);
    } catch (const std::bad_alloc&) {
      return false;
    }
    int err = 0;
    project_loops_to_plane_frame(nodes, nloops, ends, e1, e2, o, xy.data(), capacity, err);
    if (err == 0) return true;
  }
}

}  // namespace

void insert_planar_boundary_loops(Triangulation* tri, DelaunayVertex*& list, const int& nloops, const int* ends,
                                  const float* u, const float* v, const int* nodes, const float* xy, int& failed) {
  failed = 0;
  for (int k = 0; k < nloops && !failed; ++k) {
    const int first = k == 0 ? 0 : ends[k - 1], last = ends[k] - 1;
    Bdy2dSegList chain;
    if (!make_bdy2d_loop_chain(first, last, nodes, xy, u, v, chain) || chain.count < 3) {
      failed = 1;
    } else {
      remove_loop_spikes(chain);
      if (chain.count < 3)
        failed = 1;
      else
        insert_bdy2d_chain(tri, list, chain, failed);
    }
    free_bdy2d_seg_list(chain);
  }
}

Triangulation* triangulate_planar_region(DelaunayVertex*& list, const int& nloops, const int* ends, const float* u,
                                         const float* v, const int* nodes, float* xy, const float& xmin,
                                         const float& xmax, const float& ymin, const float& ymax,
                                         DelaunayVertex* enclosing[3]) {
  normalize_points_2d(nloops, ends, xy, xmin, xmax, ymin, ymax);
  init_vertex_list(list);
  Triangulation* tri = start_enclosing_triangulation(enclosing);
  if (!tri) return nullptr;
  int failed = 0;
  insert_planar_boundary_loops(tri, list, nloops, ends, u, v, nodes, xy, failed);
  if (!failed) mark_outside_triangles(tri, failed);
  if (failed) {
    free_triangulation(tri);
    return nullptr;
  }
  remove_marked_triangles(tri);
  return tri;
}

void tessellate_planar_trimmed_surf(const int&, const int& part, const int* nodes, const int& nloops,
                                    const int* ends, const float* u, const float* v, int& status, int&) {
  if (nloops <= 0) {
    status = REGION_FAILED;
    return;
  }
  float e1[3], e2[3], o[3];
  int flag = -1;
  get_coordinate_system_vectors(nodes, ends[0], e1, e2, o, flag);
  std::vector<float> xy;
  if (flag == -1 || !project(nodes, nloops, ends, e1, e2, o, xy)) {
    status = REGION_FAILED;
    return;
  }
  // A frame laid on a reflex corner sees the first loop clockwise: turn its
  // y axis round so that the triangles do not depend on the corner.
  if (loop_area2(xy.data(), 0, ends[0] - 1) < 0)
    for (int i = 0; i < ends[nloops - 1]; ++i) xy[2 * std::size_t(i) + 1] = -xy[2 * std::size_t(i) + 1];
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  get_points_2d_range(nloops, ends, xy.data(), xmin, xmax, ymin, ymax);
  DelaunayVertex* list = nullptr;
  DelaunayVertex* enclosing[3] = {};
  Triangulation* tri =
      triangulate_planar_region(list, nloops, ends, u, v, nodes, xy.data(), xmin, xmax, ymin, ymax, enclosing);
  xy.clear();
  if (!tri) {
    status = REGION_FAILED;
  } else {
    for (DelaunayTriangle* t = tri->first; t;) {
      DelaunayTriangle* next = t->next;
      if (t->v[0]->id <= 0 || t->v[1]->id <= 0 || t->v[2]->id <= 0) remove_triangle(tri, t);
      t = next;
    }
    const int type = 4, count = 3;
    for (DelaunayTriangle* t = tri->first; t; t = t->next) {
      const int nd[4] = {t->v[0]->id, t->v[1]->id, t->v[2]->id, t->v[2]->id};
      ADDSHELLELEM(nd, type, part, count, ELEMTYPE2D, status);
      if (status == 1) {
        std::printf("Number of elems exceeds NASIZE\n");
        break;
      }
    }
    free_triangulation(tri);
  }
  free_vertex_list(list);
  free_enclosing_vertices(enclosing);
}

// The temporary single-surface meshes hand over their work arrays.
void tessellate_planar_trimmed_surf(const int& s, const int& part, BdyWorkArrays& a, const int& count, int& err1,
                                    int& err2) {
  const int nloops = std::min<int>(count, int(a.ends.size()));
  if (nloops < 1) {
    err1 = REGION_FAILED;
    return;
  }
  const std::size_t n = std::size_t(a.ends[std::size_t(nloops - 1)]);
  std::vector<float> u(n), v(n);
  for (std::size_t k = 0; k < n; ++k) u[k] = a.uv[2 * k], v[k] = a.uv[2 * k + 1];
  tessellate_planar_trimmed_surf(s, part, a.nodes.data(), nloops, a.ends.data(), u.data(), v.data(), err1, err2);
}
