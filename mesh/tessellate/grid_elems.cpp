#include "mesh/tessellate/grid_elems.h"

#include <cstdio>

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
    std::printf("%s", full_msg);
    return false;
  }
  return true;
}

constexpr const char* CLASSIFY_FULL = "classfy_cells_and_create_elems: elms exceed limit\n";

// A cell made whole, with or without the duplicate test.
bool whole_cell(int type, int part, TessCell& cell, int** node, int i, int j, bool dedupe, const char* msg) {
  if (cell.status != 0 || !corners_ready(node, i, j)) return true;
  cell.status = 2;
  int nd[4] = {node[i][j], node[i][j + 1], node[i + 1][j + 1], node[i + 1][j]};
  int count = 4;
  if (dedupe) remove_duplicate_corners(nd, count);
  if (count < 3) return true;
  return append(type, part, nd, count, msg);
}

// The triangle of a cell along a collapsed side.
bool side_triangle(int type, int part, TessCell& cell, int** node, int i, int j, const int (&c)[3][2]) {
  if (cell.status != 0 || !corners_ready(node, i, j)) return true;
  cell.status = 2;
  int nd[4] = {node[i + c[0][0]][j + c[0][1]], node[i + c[1][0]][j + c[1][1]], node[i + c[2][0]][j + c[2][1]], 0};
  return append(type, part, nd, 3, CLASSIFY_FULL);
}

}  // namespace

void classfy_cells_and_create_elems(const int& type, const int& part, const int& nu, const int& nv, TessCell** cells,
                                    int** node, const int& collapsed, const int& side, int& err) {
  err = 0;
  if (nu < 2 || nv < 2) {
    err = 1;
    return;
  }
  auto fail = [&](bool ok) {
    if (!ok) err = 1;
    return !ok;
  };
  if (collapsed == 0) {
    for (int i = 0; i < nu - 1; ++i)
      for (int j = 0; j < nv - 1; ++j) {
        bool border = i == 0 || i == nu - 2 || j == 0 || j == nv - 2;
        if (fail(whole_cell(type, part, cells[i][j], node, i, j, border, CLASSIFY_FULL))) return;
      }
    return;
  }
  // The quadrilateral range and the triangle of each cell along the side,
  // as corner offsets from (i, j).
  int i0 = 0, i1 = nu - 2, j0 = 0, j1 = nv - 2;
  int tri[3][2];
  switch (side) {
    case 1: j0 = 1, tri[0][0] = 0, tri[0][1] = 0, tri[1][0] = 0, tri[1][1] = 1, tri[2][0] = 1, tri[2][1] = 1; break;
    case 2: i0 = 1, tri[0][0] = 0, tri[0][1] = 0, tri[1][0] = 1, tri[1][1] = 1, tri[2][0] = 1, tri[2][1] = 0; break;
    case 3: j1 = nv - 3, tri[0][0] = 0, tri[0][1] = 0, tri[1][0] = 0, tri[1][1] = 1, tri[2][0] = 1, tri[2][1] = 0;
      break;
    case 4: i1 = nu - 3, tri[0][0] = 0, tri[0][1] = 0, tri[1][0] = 0, tri[1][1] = 1, tri[2][0] = 1, tri[2][1] = 1;
      break;
    default: return;
  }
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j)
      if (fail(whole_cell(type, part, cells[i][j], node, i, j, false, CLASSIFY_FULL))) return;
  if (side == 1 || side == 3) {
    int j = side == 1 ? 0 : nv - 2;
    for (int i = 0; i < nu - 1; ++i)
      if (fail(side_triangle(type, part, cells[i][j], node, i, j, tri))) return;
  } else {
    int i = side == 2 ? 0 : nu - 2;
    for (int j = 0; j < nv - 1; ++j)
      if (fail(side_triangle(type, part, cells[i][j], node, i, j, tri))) return;
  }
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
      if (!whole_cell(type, part, cells[i][j], node, i, j, true, "check_cells_and_create_elems: elms exceed limit\n")) {
        err = 1;
        return;
      }
}
