#include "mesh/section_mesher.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <vector>

#include "mesh/bdy2d_tree.h"
#include "mesh/front_services.h"
#include "mesh/quad_pairing.h"
#include "mesh/section_grid.h"
#include "model/store.h"

namespace {

// The interior grid of a section stays below this many points.
constexpr long GRID_LIMIT = 1000000;

void free_all(Triangulation*& tri, DelaunayVertex*& list, DelaunayVertex* enclosing[3]) {
  free_triangulation(tri);
  free_vertex_list(list);
  free_enclosing_vertices(enclosing);
}

}  // namespace

bool make_bdy2d_loop_chain(int start, int last, const int* nodes, const float* xy, const float* bu, const float* bv,
                           Bdy2dSegList& chain) {
  init_bdy2d_seg_list(chain);
  auto seg = [&](int a, int b) {
    Bdy2dSeg* s = creat_bdy_2dbl_seg(nodes[a], xy[2 * a], xy[2 * a + 1], bu[a], bv[a], nodes[b], xy[2 * b],
                                     xy[2 * b + 1], bu[b], bv[b]);
    if (!s) return false;
    append_bdy2d_seg(chain, s);
    return true;
  };
  bool ok = true;
  for (int j = start; ok && j + 1 <= last - 1; ++j) ok = seg(j, j + 1);
  if (ok && last - 1 >= start) {
    if (same_model_node(nodes[last], nodes[start]))
      ok = seg(last - 1, start);
    else
      ok = seg(last - 1, last) && seg(last, start);
  }
  return ok;
}

void insert_bdy2d_chain(Triangulation* tri, DelaunayVertex*& list, const Bdy2dSegList& chain, int& error) {
  error = 0;
  DelaunayVertex *first = nullptr, *prev = nullptr;
  for (Bdy2dSeg* s = chain.first; s; s = s->next) {
    DelaunayVertex* p = creat_vertex(s->start_x, s->start_y, s->start_u, s->start_v, s->start_node, 0);
    DelaunayVertex* existing = nullptr;
    if (!p || !insert_vertex(tri, p, existing)) {
      delete p;
      p = existing;
      if (!p) {
        error = 1;
        return;
      }
    } else {
      push_vertex(list, p);
    }
    if (!first) first = p;
    // A start on the spot of the one before adds no edge.
    if (prev && prev != p) {
      insert_constrained_edge(tri, prev, p, error);
      if (error) return;
    }
    prev = p;
  }
  if (prev && prev != first) insert_constrained_edge(tri, prev, first, error);
}

void insert_surface_boundary_nodes(Triangulation* tri, DelaunayVertex*& list, int nloop, const int* ends,
                                   const float* bu, const float* bv, const int* nodes, const float* xy, int& error) {
  error = 0;
  for (int k = 0; k < nloop && !error; ++k) {
    const int start = k == 0 ? 0 : ends[k - 1], last = ends[k] - 1;
    Bdy2dSegList chain;
    const bool made = make_bdy2d_loop_chain(start, last, nodes, xy, bu, bv, chain);
    if (!made) std::printf("insert_surface_boundary_nodes: not enough menory\n");
    if (!made || chain.count < 3)
      error = 1;
    else
      insert_bdy2d_chain(tri, list, chain, error);
    free_bdy2d_seg_list(chain);
  }
}

void insert_surface_section_points(Triangulation* tri, DelaunayVertex*& list, int surface, int nloop,
                                   const int* ends, const float* xy, double xmin, double xmax, double ymin,
                                   double ymax, const float* e1, const float* e2, const float* o, float size,
                                   int& node_status, int& error) {
  error = 0;
  if (size < 1e-4f) return;
  float lu = 0, v_at = 0, lv = 0, u_at = 0;
  get_surf_param_lengths(surface, lu, v_at, lv, u_at);
  int nu = int(lu / size + 0.5f), nv = int(lv / size + 0.5f);
  nu = nu < 1 ? 1 : (nu > 5000 ? 5000 : nu);
  nv = nv < 1 ? 1 : (nv > 5000 ? 5000 : nv);
  if (nu == 1 || nv == 1) return;
  // The limit is tested before the grid is reserved.
  const long cap = long(nu + 1) * long(nv + 1) + 2;
  if (cap - 2 >= GRID_LIMIT) {
    std::printf("insert_surface_section_points: grid of %d x %d points is too large\n", nu + 1, nv + 1);
    error = 1;
    return;
  }
  std::vector<float> pts, gu, gv;
  try {
    pts.resize(std::size_t(cap) * 3);
    gu.resize(std::size_t(cap));
    gv.resize(std::size_t(cap));
  } catch (const std::bad_alloc&) {
    std::printf("insert_surface_section_points: no enough memory.\n");
    error = 1;
    return;
  }
  const bool trimmed = SURFREC[surface][9] >= 1;
  int count = 0, status = 0;
  Bdy2dTreeNode* tree = nullptr;
  if (trimmed) {
    make_trimmed_section_grid_pts(surface, nu, nv, size, size, pts.data(), gu.data(), gv.data(), count, status);
    creat_bdy2d_tree_root(tree, xmin, ymin, xmax, ymax);
    if (!tree || insert_loops_into_bdy2d_tree(tree, nloop, ends, xy)) status = 1;
  } else {
    make_section_grid_pts(surface, nu, nv, size, size, pts.data(), gu.data(), gv.data(), count, status);
  }
  if (status != 0) {
    free_bdy2d_tree(tree);
    error = 1;
    return;
  }
  const float s = float(loops_scale(xmin, xmax, ymin, ymax));
  const float half = 0.5f * size;
  for (int i = 0; i < count && !error; ++i) {
    const float* p = &pts[3 * std::size_t(i)];
    float x = 0, y = 0;
    project_pt_to_plane_frame(p, e1, e2, o, x, y);
    if (trimmed) {
      const float q[2] = {x, y};
      if (!(get_the_distance_to_2d_boundary(tree, q, half, xmin, ymin, xmax, ymax) > half)) continue;
    }
    int node = 0, st = 0;
    ADDNODE(p[0], p[1], p[2], node, st);
    if (st == 2) {
      std::printf("insert_surface_section_points: node creation failed!\n");
      node_status = 2;
      break;
    }
    DelaunayVertex* vx = creat_vertex(float((x - xmin) / s), float((y - ymin) / s), gu[i], gv[i], node, 0);
    if (!vx) {
      std::printf("insert_surface_section_points: not enough menory\n");
      break;
    }
    push_vertex(list, vx);
    if (!insert_point(tri, vx)) error = 1;
  }
  free_bdy2d_tree(tree);
}

Triangulation* triangulate_section(int surface, DelaunayVertex*& list, int nloop, const int* ends, const float* bu,
                                   const float* bv, const int* nodes, float* xy, double xmin, double xmax,
                                   double ymin, double ymax, const float* e1, const float* e2, const float* o,
                                   float size, DelaunayVertex* enclosing[3], int& node_status) {
  const double s = loops_scale(xmin, xmax, ymin, ymax);
  const int n = ends[nloop - 1];
  for (int i = 0; i < n; ++i) normalise_point(xy[2 * i], xy[2 * i + 1], xmin, ymin, s);
  init_vertex_list(list);
  Triangulation* tri = start_enclosing_triangulation(enclosing);
  if (!tri) return nullptr;
  int error = 0;
  insert_surface_boundary_nodes(tri, list, nloop, ends, bu, bv, nodes, xy, error);
  for (int i = 0; i < n; ++i) {
    xy[2 * i] = float(xy[2 * i] * s + xmin);
    xy[2 * i + 1] = float(xy[2 * i + 1] * s + ymin);
  }
  if (error) {
    free_triangulation(tri);
    return nullptr;
  }
  insert_surface_section_points(tri, list, surface, nloop, ends, xy, xmin, xmax, ymin, ymax, e1, e2, o, size,
                                node_status, error);
  if (node_status == 2 || error) {
    free_triangulation(tri);
    return nullptr;
  }
  mark_outside_triangles(tri, error);
  if (error) {
    free_triangulation(tri);
    return nullptr;
  }
  remove_marked_triangles(tri);
  denormalise_vertices(list, xmin, xmax, ymin, ymax);
  return tri;
}

int mesh_section_surf(const int& surface, const int& part, const int* nodes, const int& nloop, const int* ends,
                      const float* bu, const float* bv, const float& size, const int&, int& elem_status,
                      int& node_status) {
  if (nloop <= 0) return 0;
  float e1[3], e2[3], o[3];
  int flag = -1;
  get_coordinate_system_vectors(nodes, ends[0], e1, e2, o, flag);
  if (flag == -1) return 0;
  const int n = ends[nloop - 1];
  std::vector<float> xy;
  try {
    std::size_t capacity = 7500;
    while (capacity <= std::size_t(n)) capacity *= 2;
    xy.resize(2 * capacity);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    const int m = nodes[i];
    if (m < 1 || m > NODE_SLOTS) return 0;
    project_pt_to_plane_frame(NODXYZ[m], e1, e2, o, xy[2 * i], xy[2 * i + 1]);
  }
  double xmin = xy[0], xmax = xy[0], ymin = xy[1], ymax = xy[1];
  for (int i = 0; i < n; ++i) {
    xmin = std::min<double>(xmin, xy[2 * i]);
    xmax = std::max<double>(xmax, xy[2 * i]);
    ymin = std::min<double>(ymin, xy[2 * i + 1]);
    ymax = std::max<double>(ymax, xy[2 * i + 1]);
  }
  DelaunayVertex* list = nullptr;
  DelaunayVertex* enclosing[3] = {};
  int nst = node_status;
  Triangulation* tri = triangulate_section(surface, list, nloop, ends, bu, bv, nodes, xy.data(), xmin, xmax, ymin,
                                           ymax, e1, e2, o, size, enclosing, nst);
  if (!tri) {
    if (nst == 2) node_status = 2;
    free_all(tri, list, enclosing);
    return 0;
  }
  for (DelaunayTriangle* t = tri->first; t;) {
    DelaunayTriangle* next = t->next;
    if (t->v[0]->id <= 0 || t->v[1]->id <= 0 || t->v[2]->id <= 0) remove_triangle(tri, t);
    t = next;
  }
  int error = 0;
  pair_grid_triangles(tri, 0.3, error);
  for (int pass = 0; !error && pass < 15; ++pass) {
    int changed = 0;
    swap_obtuse_triangles(tri, error, changed);
    if (!changed) break;
  }
  for (double t : {0.8, 0.7, 0.5, 0.2}) {
    if (error) break;
    pair_triangles_by_quality(tri, t, error);
  }
  const int type = 4;
  bool full = false;
  auto write = [&](const int* nd, int count) {
    int st = 0;
    ADDSHELLELEM(nd, type, part, count, ELEMTYPE2D, st);
    elem_status = st;
    if (st == 1) {
      std::printf("Number of elems exceeds NASIZE\n");
      full = true;
    }
  };
  for (DelaunayTriangle* t = tri->first; t && !full; t = t->next) {
    if (t->partner) continue;
    const int nd[4] = {t->v[0]->id, t->v[1]->id, t->v[2]->id, t->v[2]->id};
    write(nd, 3);
  }
  for (DelaunayTriangle* t = tri->first; t && !full; t = t->next) {
    DelaunayTriangle* n = t->partner;
    if (!n) continue;
    t->partner = n->partner = nullptr;
    int i = 0;
    while (i < 3 && t->nb[i] != n) ++i;
    int err = 0;
    int j = i < 3 ? opposite_vertex_index(n, t, err) : -1;
    if (i == 3 || err) continue;
    const int nd[4] = {t->v[i]->id, n->v[j]->id, t->v[(i + 1) % 3]->id, t->v[(i + 2) % 3]->id};
    write(nd, 4);
  }
  free_all(tri, list, enclosing);
  return 1;
}

void mesh_planar_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends, float* bu,
                      float* bv, const float& maxsize, const float&, int& elem_status, int& node_status) {
  const int unused = 0;
  mesh_section_surf(s, part, nodes, nloop, ends, bu, bv, maxsize, unused, elem_status, node_status);
}
