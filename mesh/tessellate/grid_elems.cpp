#include "mesh/tessellate/grid_elems.h"

#include <cstdio>
#include <initializer_list>

#include "mesh/element_appenders.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/tessellate/tess_records.h"

void remove_duplicate_corners(int* nodes, int& count) {
  if (count != 4) return;
  int kept[4], n = 0;
  kept[n++] = nodes[0];
  if (nodes[1] != nodes[0]) kept[n++] = nodes[1];
  if (nodes[2] != nodes[1]) kept[n++] = nodes[2];
  if (nodes[3] != nodes[2] && nodes[3] != nodes[0]) kept[n++] = nodes[3];
  if (n == 4) return;
  for (int k = 0; k < n; ++k) nodes[k] = kept[k];
  count = n;
}

namespace {

bool corners_ready(int** node, int i, int j) {
  return node[i][j] > 0 && node[i][j + 1] > 0 && node[i + 1][j + 1] > 0 && node[i + 1][j] > 0;
}

// Appends the element of `count` nodes (a triangle repeats its third);
// false when the element store is full.
bool append(int type, int part, int* nd, int count, const char* full_msg) {
  if (count == 3) nd[3] = nd[2];
  int status = 0;
  ADDSHELLELEM(nd, type, part, count, ELEMTYPE2D, status);
  if (status == 1) {
    if (full_msg) std::printf("%s", full_msg);
    return false;
  }
  return true;
}

constexpr const char* CLASSIFY_FULL = "classfy_cells_and_create_elems: elms exceed limit\n";

// A cell made whole (cell may be null: no status kept), with or without
// the duplicate test.
bool whole_cell(int type, int part, TessCell* cell, int** node, int i, int j, bool dedupe, const char* msg) {
  if (cell && cell->status != 0) return true;
  if (!corners_ready(node, i, j)) return true;
  if (cell) cell->status = 2;
  int nd[4] = {node[i][j], node[i][j + 1], node[i + 1][j + 1], node[i + 1][j]};
  int count = 4;
  if (dedupe) remove_duplicate_corners(nd, count);
  if (count < 3) return true;
  return append(type, part, nd, count, msg);
}

// The triangle of cell (i, j) along collapsed side s, as corner offsets.
constexpr int SIDE_TRIANGLE[5][3][2] = {{{0, 0}, {0, 0}, {0, 0}},
                                        {{0, 0}, {0, 1}, {1, 1}},
                                        {{0, 0}, {1, 1}, {1, 0}},
                                        {{0, 0}, {0, 1}, {1, 0}},
                                        {{0, 0}, {0, 1}, {1, 1}}};

bool side_triangle(int type, int part, TessCell* cell, int** node, int i, int j, int s, const char* msg) {
  if (cell && cell->status != 0) return true;
  if (!corners_ready(node, i, j)) return true;
  if (cell) cell->status = 2;
  const auto& c = SIDE_TRIANGLE[s];
  int nd[4] = {node[i + c[0][0]][j + c[0][1]], node[i + c[1][0]][j + c[1][1]], node[i + c[2][0]][j + c[2][1]], 0};
  return append(type, part, nd, 3, msg);
}

TessCell* cell_at(TessCell** cells, int i, int j) { return cells ? &cells[i][j] : nullptr; }

// The elements of the grid's whole cells with the collapsed sides flagged
// in side[1..4] (sides of one direction at a time): quadrilaterals inside,
// a triangle per cell along each collapsed side; without a collapsed side
// the border cells lose repeated corners. msg: the line printed when the
// element store is full (null: none).
bool make_grid_cells(int type, int part, int nu, int nv, TessCell** cells, int** node, const int* side,
                     const char* msg) {
  bool any = side[1] || side[2] || side[3] || side[4];
  if (!any) {
    for (int i = 0; i < nu - 1; ++i)
      for (int j = 0; j < nv - 1; ++j) {
        bool border = i == 0 || i == nu - 2 || j == 0 || j == nv - 2;
        if (!whole_cell(type, part, cell_at(cells, i, j), node, i, j, border, msg)) return false;
      }
    return true;
  }
  auto quads = [&](int i0, int i1, int j0, int j1) {
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j)
        if (!whole_cell(type, part, cell_at(cells, i, j), node, i, j, false, msg)) return false;
    return true;
  };
  if (side[1] || side[3]) {
    if (!quads(0, nu - 2, side[1] ? 1 : 0, side[3] ? nv - 3 : nv - 2)) return false;
    for (int s : {1, 3}) {
      if (!side[s]) continue;
      int j = s == 1 ? 0 : nv - 2;
      for (int i = 0; i < nu - 1; ++i)
        if (!side_triangle(type, part, cell_at(cells, i, j), node, i, j, s, msg)) return false;
    }
  }
  if (side[2] || side[4]) {
    if (!quads(side[2] ? 1 : 0, side[4] ? nu - 3 : nu - 2, 0, nv - 2)) return false;
    for (int s : {2, 4}) {
      if (!side[s]) continue;
      int i = s == 2 ? 0 : nu - 2;
      for (int j = 0; j < nv - 1; ++j)
        if (!side_triangle(type, part, cell_at(cells, i, j), node, i, j, s, msg)) return false;
    }
  }
  return true;
}

}  // namespace

void classfy_cells_and_create_elems(const int& type, const int& part, const int& nu, const int& nv, TessCell** cells,
                                    int** node, const int& collapsed, const int& side, int& err) {
  err = 0;
  if (nu < 2 || nv < 2) {
    err = 1;
    return;
  }
  int sides[5] = {0, 0, 0, 0, 0};
  if (collapsed) {
    if (side < 1 || side > 4) return;
    sides[side] = 1;
  }
  if (!make_grid_cells(type, part, nu, nv, cells, node, sides, CLASSIFY_FULL)) err = 1;
}

void create_grid_elements(const int& type, const int& part, int** node, const int& nu, const int& nv,
                          const int& collapsed, const int* side, int& err) {
  err = 0;
  if (nu < 2 || nv < 2) {
    err = 1;
    return;
  }
  int sides[5] = {0, 0, 0, 0, 0};
  if (collapsed)
    for (int s = 1; s <= 4; ++s) sides[s] = side[s] != 0;
  if (!make_grid_cells(type, part, nu, nv, nullptr, node, sides, nullptr)) err = 1;
}

void output_untrimmed_surf_boundary(const int& nu, const int& nv, int** node, int* boundary, int& boundary_ok,
                                    int& boundary_count) {
  boundary_ok = 0;
  boundary_count = 0;
  if (2 * (nu + nv) - 3 > 4000) {
    std::printf("output_untrimmed_surf_boundary: exceed limit.\n");
    return;
  }
  int n = 0;
  auto put = [&](int i, int j) {
    if (n > 0 && boundary[n - 1] == node[i][j]) return;
    boundary[n++] = node[i][j];
  };
  put(0, 0);
  for (int i = 1; i < nu; ++i) put(i, 0);
  for (int j = 1; j < nv; ++j) put(nu - 1, j);
  for (int i = nu - 2; i >= 0; --i) put(i, nv - 1);
  for (int j = nv - 2; j >= 0; --j) put(0, j);
  boundary_ok = 1;
  boundary_count = n;
}

void check_cells_and_create_elems(const int& type, const int& part, const int& nu, const int& nv, TessCell** cells,
                                  int** node, int& err) {
  err = 0;
  if (nu < 2 || nv < 2) {
    err = 1;
    return;
  }
  for (int i = 0; i < nu - 1; ++i)
    for (int j = 0; j < nv - 1; ++j)
      if (!whole_cell(type, part, &cells[i][j], node, i, j, true, "check_cells_and_create_elems: elms exceed limit\n")) {
        err = 1;
        return;
      }
}
