#include "mesh/tessellate/cell_triangulation.h"

#include <algorithm>
#include <cstdio>

#include "mesh/delaunay.h"
#include "mesh/element_appenders.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/tessellate/diagonal_swap.h"
#include "mesh/tessellate/tess_records.h"

namespace {

constexpr int SHELL = 4;

// A triangle as a shell element, its third node repeated; status 1 when
// the element store is full.
void add_triangle(int type, int part, int a, int b, int c, int& status) {
  const int nd[4] = {a, b, c, c};
  ADDSHELLELEM(nd, type, part, 3, ELEMTYPE2D, status);
}

// Everything one planar triangulation allocates, released on every path.
struct CellTriangulation {
  DelaunayVertex* enclosing[3] = {nullptr, nullptr, nullptr};
  DelaunayVertex* vertices = nullptr;
  Triangulation* tri = nullptr;
  CellTriangulation() { tri = start_enclosing_triangulation(enclosing); }
  ~CellTriangulation() {
    if (tri) free_triangulation(tri);
    free_vertex_list(vertices);
    free_enclosing_vertices(enclosing);
  }
  CellTriangulation(const CellTriangulation&) = delete;
  CellTriangulation& operator=(const CellTriangulation&) = delete;
};

// Makes and inserts the vertex of a point; the vertex in use (an existing
// one it coincides with) or null on failure.
DelaunayVertex* insert_point_vertex(CellTriangulation& ct, float u, float v, int node, const char* memory_msg) {
  DelaunayVertex* p = creat_vertex(u, v, u, v, node, 0);
  if (!p) {
    std::printf("%s", memory_msg);
    return nullptr;
  }
  DelaunayVertex* existing = nullptr;
  if (insert_vertex(ct.tri, p, existing)) {
    push_vertex(ct.vertices, p);
    return p;
  }
  delete p;
  return existing;
}

// The points first..last of one polygon, the last being its closing copy:
// the vertices and the constrained edges between consecutive ones.
void insert_polygon(CellTriangulation& ct, int first, int last, const int* node, const float* u, const float* v,
                    const char* first_msg, const char* msg, int& status) {
  status = 0;
  if (last - first + 1 <= 2) {
    status = 1;
    return;
  }
  DelaunayVertex* start = insert_point_vertex(ct, u[first], v[first], node[first], first_msg);
  if (!start) {
    status = 1;
    return;
  }
  DelaunayVertex* prev = start;
  for (int k = first + 1; k < last; ++k) {
    DelaunayVertex* p = insert_point_vertex(ct, u[k], v[k], node[k], msg);
    if (!p) {
      status = 1;
      return;
    }
    if (vertices_coincide(p, prev)) continue;
    int err = 0;
    insert_constrained_edge(ct.tri, prev, p, err);
    if (err) {
      status = 1;
      return;
    }
    prev = p;
  }
  if (prev == start || vertices_coincide(prev, start)) return;
  int err = 0;
  insert_constrained_edge(ct.tri, prev, start, err);
  if (err) status = 1;
}

// Inside marking, up to four swap passes, then the inside triangles. A
// refused swap keeps status 1 after the triangles are appended.
void finish_triangulation(CellTriangulation& ct, int part, int& status) {
  int err = 0;
  mark_outside_triangles(ct.tri, err);
  if (err) {
    status = 1;
    return;
  }
  int swap_status = 0;
  for (int pass = 0; pass < 4; ++pass) {
    int swapped = 0;
    swap_folded_diagonals(ct.tri, swap_status, swapped);
    if (swap_status || !swapped) break;
  }
  for (DelaunayTriangle* t = ct.tri->first; t; t = t->next) {
    if (t->mark > 0) continue;
    int a = t->v[0]->id, b = t->v[1]->id, c = t->v[2]->id;
    if (a <= 0 || b <= 0 || c <= 0) continue;
    // A neighbour of a collapsed triangle that shares its merged nodes.
    if (a == b || b == c || c == a) continue;
    int st = 0;
    add_triangle(SHELL, part, a, b, c, st);
    if (st == 1) {
      std::printf("Number of elems exceeds NASIZE\n");
      status = 1;
      return;
    }
  }
  status = swap_status;
}

}  // namespace

void get_polygon_uv_range(int n, const float* u, const float* v, float& umin, float& umax, float& vmin,
                          float& vmax) {
  umin = umax = u[0];
  vmin = vmax = v[0];
  for (int k = 1; k < n; ++k) {
    umin = std::min(umin, u[k]), umax = std::max(umax, u[k]);
    vmin = std::min(vmin, v[k]), vmax = std::max(vmax, v[k]);
  }
}

void normalize_polygon_uv(int n, float* u, float* v, float umin, float umax, float vmin, float vmax) {
  float l = std::max(umax - umin, vmax - vmin);
  if (!(l > 0)) return;
  for (int k = 0; k < n; ++k) u[k] = (u[k] - umin) / l, v[k] = (v[k] - vmin) / l;
}

void get_polygons_uv_range(int npoly, const int* ends, const float* u, const float* v, float& umin, float& umax,
                           float& vmin, float& vmax) {
  get_polygon_uv_range(npoly > 0 ? ends[npoly - 1] + 1 : 1, u, v, umin, umax, vmin, vmax);
}

void normalize_polygons_uv(int npoly, const int* ends, float* u, float* v, float umin, float umax, float vmin,
                           float vmax) {
  if (npoly > 0) normalize_polygon_uv(ends[npoly - 1] + 1, u, v, umin, umax, vmin, vmax);
}

void triangulate_quadrilateral(const int& type, const int& part, const float* u, const float* v, const int* node,
                               int& status) {
  status = 0;
  float p[4][2];
  for (int k = 0; k < 4; ++k) p[k][0] = u[k], p[k][1] = v[k];
  float a0 = calc_double_signed_area(p[3], p[0], p[1]), a1 = calc_double_signed_area(p[0], p[1], p[2]);
  float a2 = calc_double_signed_area(p[1], p[2], p[3]), a3 = calc_double_signed_area(p[2], p[3], p[0]);
  int corner = a3 < std::min(a2, std::min(a0, a1)) ? 3 : (a2 < std::min(a0, a1) ? 2 : (a0 > a1 ? 1 : 0));
  int tri[2][3];
  if (corner == 1 || corner == 3) {
    const int t[2][3] = {{3, 2, 1}, {0, 3, 1}};
    std::copy(&t[0][0], &t[0][0] + 6, &tri[0][0]);
  } else {
    const int t[2][3] = {{0, 2, 1}, {0, 3, 2}};
    std::copy(&t[0][0], &t[0][0] + 6, &tri[0][0]);
  }
  for (auto& t : tri) {
    add_triangle(type, part, node[t[0]], node[t[1]], node[t[2]], status);
    if (status == 1) {
      std::printf("triangulate_quadrilateral: elms exceed limit\n");
      return;
    }
  }
}

void triangulate_single_polygon(const int& part, int n, float* u, float* v, const int* node, int& status) {
  status = 0;
  float umin, umax, vmin, vmax;
  get_polygon_uv_range(n, u, v, umin, umax, vmin, vmax);
  if (!(std::max(umax - umin, vmax - vmin) > 0)) return;  // no area to cover
  normalize_polygon_uv(n, u, v, umin, umax, vmin, vmax);
  CellTriangulation ct;
  if (!ct.tri) {
    status = 1;
    return;
  }
  insert_polygon(ct, 0, n - 1, node, u, v, "insert_polygon_boundary_nodes: out of memory\n",
                 "insert_polygon_boundary_nodes: out of memory\n", status);
  if (status) return;
  finish_triangulation(ct, part, status);
}

void triangulate_polygon_with_holes(const int& part, int npoly, const int* ends, const int* node, float* u,
                                    float* v, int& status) {
  status = 0;
  if (npoly <= 0) return;
  float umin, umax, vmin, vmax;
  get_polygons_uv_range(npoly, ends, u, v, umin, umax, vmin, vmax);
  if (!(std::max(umax - umin, vmax - vmin) > 0)) return;
  normalize_polygons_uv(npoly, ends, u, v, umin, umax, vmin, vmax);
  CellTriangulation ct;
  if (!ct.tri) {
    status = 1;
    return;
  }
  for (int k = 0; k < npoly; ++k) {
    int first = k == 0 ? 0 : ends[k - 1] + 1;
    insert_polygon(ct, first, ends[k], node, u, v, "triangulate_polygons ...: out of menory\n",
                   "triangulate_polygons ...: out of memory\n", status);
    if (status) return;
  }
  finish_triangulation(ct, part, status);
}

void tesellate_trimmed_cell(const int* type, const int* part, int npoint, const int* node, float* u, float* v,
                            int npoly, const int* ends, int separate, int& status) {
  status = 0;
  if (npoly <= 0 || npoint <= 0) return;
  if (npoint > CELL_POLY_POINTS || npoly > CELL_POLY_MAX || ends[npoly - 1] >= npoint) {
    status = 1;
    return;
  }
  if (separate) {
    int pn[CELL_POLY_POINTS];
    float pu[CELL_POLY_POINTS], pv[CELL_POLY_POINTS];
    for (int k = 0; k < npoly; ++k) {
      int first = k == 0 ? 0 : ends[k - 1] + 1, n = ends[k] - first + 1;
      if (n <= 0) {
        status = 1;
        return;
      }
      std::copy(node + first, node + first + n, pn);
      std::copy(u + first, u + first + n, pu);
      std::copy(v + first, v + first + n, pv);
      triangulate_single_polygon(*part, n, pu, pv, pn, status);
      if (status) return;
    }
    return;
  }
  if (npoly == 1) {
    if (npoint <= 3) return;
    if (npoint == 4) {
      add_triangle(*type, *part, node[0], node[2], node[1], status);
    } else if (npoint == 5) {
      triangulate_quadrilateral(*type, *part, u, v, node, status);
    } else {
      triangulate_single_polygon(*part, npoint, u, v, node, status);
      return;
    }
    if (status == 1) std::printf("tesellate_trimmed_cell: elms exceed limit\n");
    return;
  }
  triangulate_polygon_with_holes(*part, npoly, ends, node, u, v, status);
}
