#include "mesh/tessellate/tess_drivers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "edit/surf_side_len.h"
#include "geometry/bdy_nodes.h"
#include "geometry/surface_points.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/surf_boxes.h"
#include "mesh/front3d/surf_eval.h"
#include "mesh/tessellate/cell_polygons.h"
#include "mesh/tessellate/cell_triangulation.h"
#include "mesh/tessellate/grid_elems.h"
#include "mesh/tessellate/grid_merge.h"
#include "mesh/tessellate/surf_grid.h"
#include "mesh/tessellate/tess_records.h"
#include "mesh/tessellate/trim_march.h"
#include "mesh/tmp_mesh_services.h"
#include "model/store.h"

namespace {

TessGridUse last_use;

constexpr int SHELL = 4;
constexpr int POLE_LOOP_POINTS = 2000;

// The grid node table (all -1), nu rows of nv.
struct NodeTable {
  std::vector<int> cells;
  std::vector<int*> rows;
  bool make(int nu, int nv) {
    try {
      cells.assign(std::size_t(nu) * nv, -1);
      rows.resize(std::size_t(nu));
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (int i = 0; i < nu; ++i) rows[std::size_t(i)] = cells.data() + std::size_t(i) * nv;
    return true;
  }
  int** get() { return rows.data(); }
  std::size_t bytes() const { return cells.capacity() * sizeof(int) + rows.capacity() * sizeof(int*); }
};

// The crossing table and the cell table with their chains, freed when it
// goes.
struct TrimTables {
  std::vector<GridLineCrossings> cross;
  std::vector<TessCell> cells;
  std::vector<TessCell*> rows;
  int ncu = 0, ncv = 0;
  bool make(int nu, int nv) {
    ncu = nu - 1, ncv = nv - 1;
    try {
      cross.assign(std::size_t(nv), GridLineCrossings{});
      cells.assign(std::size_t(ncu) * ncv, TessCell{});
      rows.resize(std::size_t(ncu));
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (int i = 0; i < ncu; ++i) rows[std::size_t(i)] = cells.data() + std::size_t(i) * ncv;
    return true;
  }
  std::size_t bytes() const {
    return cross.capacity() * sizeof(GridLineCrossings) + cells.capacity() * sizeof(TessCell) +
           rows.capacity() * sizeof(TessCell*);
  }
  ~TrimTables() {
    for (auto& c : cross) free_avl_tree(&c.root);
    if (!rows.empty()) free_cell_table_chains(rows.data(), ncu, ncv);
  }
};

// Lengths of the working range's sides: Lu the longer along u, Lv along v.
struct SideLengths {
  float L[4] = {}, c[4] = {};
  double lu = 0, lv = 0;
  void measure(int s) {
    SURFSIDELEN(s, L[0], L[1], L[2], L[3], c[0], c[1], c[2], c[3]);
    lu = std::max(L[0], L[2]), lv = std::max(L[1], L[3]);
  }
};

// The adaptive grid of the surface; false when it cannot be built or has
// fewer than two lines a way.
bool build_grid(int surface, const BdySurfEval& ev, const SideLengths& sides, float tolerance, float max_size,
                float min_size, SurfGrid& g) {
  int err = 0;
  last_use = TessGridUse{};
  const float tol2 = tolerance * tolerance;
  set_memory_for_surf_grid_points(surface, ev.net, ev.w, &g.ptree, &g.utree, &g.vtree, tol2, max_size, min_size,
                                  sides.lu, sides.lv, g.U, g.V, g.nu, g.nv, err);
  if (err || g.nu < 2 || g.nv < 2) return false;
  last_use.nu = g.nu, last_use.nv = g.nv;
  last_use.table_bytes = (g.U.capacity() + g.V.capacity()) * sizeof(float);
  return true;
}

void fill_tree_points(const PtreeNode* n, const AvlTreeNode* utree, const AvlTreeNode* vtree, int** table,
                      int& err) {
  for (; n; n = n->right) {
    fill_tree_points(n->left, utree, vtree, table, err);
    const SurfPoint* p = n->point;
    int i = -1, j = -1;
    get_avl_tree_data_index(utree, p->u, i);
    get_avl_tree_data_index(vtree, p->v, j);
    int node = 0, status = 0;
    if (i >= 0 && j >= 0) ADDNODE(p->x, p->y, p->z, node, status);
    if (i < 0 || j < 0 || status == 2) {
      err = 1;
      return;
    }
    table[i][j] = node;
  }
}

// Boundary points a rounding error outside the working range (the
// boundary stage may give -1e-17 for 0) are put on its side; the march
// would not find their cell.
void snap_points_into_range(float* bu, float* bv, int n) {
  const CurSurf& c = CURSURF;
  constexpr float tol = 1e-5f;
  for (int k = 0; k < n; ++k) {
    if (bu[k] < c.umin && bu[k] > c.umin - tol) bu[k] = c.umin;
    if (bu[k] > c.umax && bu[k] < c.umax + tol) bu[k] = c.umax;
    if (bv[k] < c.vmin && bv[k] > c.vmin - tol) bv[k] = c.vmin;
    if (bv[k] > c.vmax && bv[k] < c.vmax + tol) bv[k] = c.vmax;
  }
}

}  // namespace

TessGridUse last_tess_grid_use() { return last_use; }

void fill_grid_node_table(const PtreeNode* ptree, const AvlTreeNode* utree, const AvlTreeNode* vtree, int** table,
                          int& err) {
  err = 0;
  fill_tree_points(ptree, utree, vtree, table, err);
}

void tessellate_trimmed_surf(const int& surface, const int& part, int* bnode, const int& nloops, int* loop_end,
                             float* bu, float* bv, const float& tolerance, const float& max_size,
                             const float& min_size, int& flag_a, int& flag_fatal, int& flag_fail) {
  flag_a = flag_fatal = flag_fail = 0;
  const int type = SHELL;
  if (nloops <= 0) return;
  BdySurfEval ev;
  if (!ev.load(surface, true)) {
    flag_fatal = 1;
    return;
  }
  SideLengths sides;
  sides.measure(surface);
  int collapsed = 0, side = 0;
  find_collapsed_surf_side(sides.lu, sides.lv, sides.L[0], sides.L[1], sides.L[2], sides.L[3], sides.c[0],
                           sides.c[1], sides.c[2], sides.c[3], collapsed, side);
  if (collapsed) {
    int pole = -1, status = 0;
    find_collapsed_side_node(bnode, nloops, loop_end, bu, bv, side, pole);
    split_collapsed_side_points(bnode, nloops, loop_end, bu, bv, side, pole, POLE_LOOP_POINTS, status);
    if (status) {
      flag_fail = 1;
      return;
    }
  }
  SurfGrid g;
  int err = 0;
  if (!build_grid(surface, ev, sides, tolerance, max_size, min_size, g)) {
    flag_fatal = 1;
    return;
  }
  const int nu = g.nu, nv = g.nv;
  const float* U = g.U.data();
  const float* V = g.V.data();
  NodeTable table;
  TrimTables t;
  std::unique_ptr<CellPolygons> poly(new (std::nothrow) CellPolygons);
  if (!table.make(nu, nv) || !t.make(nu, nv) || !poly) {
    std::printf("tessellate_trimmed_surf: out of memory.\n");
    flag_fatal = 1;
    return;
  }
  last_use.table_bytes += table.bytes() + t.bytes() + sizeof(CellPolygons);
  int** node = table.get();
  TessCell** cells = t.rows.data();
  snap_points_into_range(bu, bv, loop_end[nloops - 1]);
  for (int k = 0, first = 0; k < nloops; first = loop_end[k++]) {
    const int last = loop_end[k] - 1;
    if (last < first + 2) {
      flag_fail = 1;
      return;
    }
    create_its_node_chain(surface, ev.net, ev.w, ev.bin, g.ptree, first, last, bnode, bu, bv, U, V, nu, nv, node,
                          t.cross.data(), cells, err);
    if (err) {
      flag_fail = 1;
      return;
    }
  }
  generate_interior_grid_nodes(surface, ev.net, ev.w, g.ptree, U, V, nu, nv, node, t.cross.data(), nloops, loop_end,
                               bu, bv, err);
  if (err) {
    flag_fail = 1;
    return;
  }
  // A pole side becomes one node; a closed surface's seam lines are merged
  // also when it has a pole.
  if (collapsed) merge_collapsed_side_nodes(node, nu, nv, 1, side);
  float merge2 = 0;
  compute_merge_tolerance(float(sides.lu), float(sides.lv), merge2);
  merge_trimmed_boundary_grid_nodes(node, nu, nv, merge2);
  classfy_cells_and_create_elems(type, part, nu, nv, cells, node, collapsed, side, err);
  if (err) {
    flag_fail = 1;
    return;
  }
  for (int i = 0; i < nu - 1; ++i)
    for (int j = 0; j < nv - 1; ++j) {
      TessCell* cell = &cells[i][j];
      if (cell->status != 1 || !cell->first || !cell->last) continue;
      generate_cell_polygons(surface, ev.net, ev.w, cell, i, j, U[i], U[i + 1], V[j], V[j + 1], U, V, node,
                             poly.get());
      if (poly->status > 0) {
        flag_fail = poly->status;
        return;
      }
      if (poly->npoly < 1) continue;
      int status = 0;
      tesellate_trimmed_cell(&type, &part, poly->npoint, poly->node, poly->u, poly->v, poly->npoly, poly->ends,
                             poly->separate, status);
      if (status) {
        flag_fail = 1;
        return;
      }
    }
  check_cells_and_create_elems(type, part, nu, nv, cells, node, err);
  if (err) flag_fail = 1;
}

void tessellate_untrimmed_surf(const int& surface, const int& part, const float& tolerance, const float& max_size,
                               const float& min_size, int& flag_a, int& flag_fail, int& flag_c,
                               const int& want_boundary, int* boundary, int& boundary_ok, int& boundary_count) {
  flag_a = flag_fail = flag_c = 0;
  const int type = SHELL;
  BdySurfEval ev;
  if (!ev.load(surface, true)) {
    flag_fail = 1;
    return;
  }
  SideLengths sides;
  sides.measure(surface);
  SurfGrid g;
  int err = 0;
  if (!build_grid(surface, ev, sides, tolerance, max_size, min_size, g)) {
    flag_fail = 1;
    return;
  }
  const int nu = g.nu, nv = g.nv;
  NodeTable table;
  if (!table.make(nu, nv)) {
    flag_fail = 1;
    return;
  }
  last_use.table_bytes += table.bytes();
  int** node = table.get();
  fill_grid_node_table(g.ptree, g.utree, g.vtree, node, err);
  if (err) {
    flag_fail = 1;
    return;
  }
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      if (node[i][j] != -1) continue;
      float xyz[3];
      get_point_on_surf(ev.net, ev.w, g.U[std::size_t(i)], g.V[std::size_t(j)], xyz, err);
      if (err) SURFPTSUV(surface, 1, g.U[std::size_t(i)], g.V[std::size_t(j)], -1, xyz);
      int status = 0;
      ADDNODE(xyz[0], xyz[1], xyz[2], node[i][j], status);
      if (status == 2) {
        flag_fail = 2;
        return;
      }
    }
  int collapsed = 0, flags[5] = {};
  find_collapsed_net_sides(ev.net, sides.lu, sides.lv, collapsed, flags);
  if (collapsed)
    for (int s = 1; s <= 4; ++s)
      if (flags[s]) merge_collapsed_side_nodes(node, nu, nv, 1, s);
  float merge2 = 0;
  compute_merge_tolerance(float(sides.lu), float(sides.lv), merge2);
  merge_boundary_grid_nodes(node, nu, nv, merge2);
  create_grid_elements(type, part, node, nu, nv, collapsed, flags, err);
  if (err) {
    flag_fail = 1;
    return;
  }
  if (want_boundary == 1) output_untrimmed_surf_boundary(nu, nv, node, boundary, boundary_ok, boundary_count);
}

// The forms the temporary single-surface meshes call.
void tessellate_untrimmed_surf(const int& s, const int& part, const float& length, const float& max_size,
                               const float& element, int& err1, int& err2, int& status) {
  int flag_c = 0, ok = 0, count = 0;
  const int no_boundary = 0;
  tessellate_untrimmed_surf(s, part, length, max_size, element, err1, err2, flag_c, no_boundary, nullptr, ok, count);
  status = err2 != 0 ? 1 : 0;
}

void tessellate_trimmed_surf(const int& s, const int& part, BdyWorkArrays& a, const int& count,
                             const float& tolerance, const float& max_size, const float& element, int& err1, int& err2,
                             int& status) {
  const int nloops = std::min(count, int(a.ends.size()));
  a.ends.resize(std::size_t(std::max(nloops, 0)));
  const std::size_t n = nloops > 0 ? std::size_t(a.ends.back()) : 0;
  err1 = err2 = status = 0;
  if (nloops < 1) return;
  if (a.nodes.size() < n || a.uv.size() < 2 * n) {
    status = 1;
    return;
  }
  const std::size_t room = std::max<std::size_t>(n, POLE_LOOP_POINTS);
  std::vector<int> nodes(a.nodes.begin(), a.nodes.begin() + std::ptrdiff_t(n));
  std::vector<float> bu(room), bv(room);
  nodes.resize(room);
  for (std::size_t k = 0; k < n; ++k) bu[k] = a.uv[2 * k], bv[k] = a.uv[2 * k + 1];
  tessellate_trimmed_surf(s, part, nodes.data(), nloops, a.ends.data(), bu.data(), bv.data(), tolerance, max_size,
                          element, err1, err2, status);
  // The loops as rewritten (a pole point doubled, a loop closed).
  const std::size_t m = std::size_t(a.ends.back());
  a.nodes.assign(nodes.begin(), nodes.begin() + std::ptrdiff_t(m));
  a.uv.resize(2 * m);
  for (std::size_t k = 0; k < m; ++k) a.uv[2 * k] = bu[k], a.uv[2 * k + 1] = bv[k];
  if (m == n) return;
  a.xyz.resize(3 * m);
  for (std::size_t k = 0; k < m; ++k) {
    const int nd = a.nodes[k];
    if (nd >= 1 && nd <= NNODE)
      for (int c = 0; c < 3; ++c) a.xyz[3 * k + std::size_t(c)] = NODXYZ[nd][c];
  }
}
