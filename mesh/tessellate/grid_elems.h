// Elements for the whole cells of the tessellation grid: a quadrilateral
// for every untouched cell whose four corners have model nodes, triangles
// along a collapsed side and at merged corners. Corner order of cell
// (i, j): (i, j), (i, j+1), (i+1, j+1), (i+1, j). node[i][j] is the grid
// node table (nu rows of nv), cells[i][j] the cell table (nu-1 x nv-1).
#pragma once

struct TessCell;

// Drops repeated corners of a four-node element: a node equal to the one
// before it (the fourth also when equal to the first); count becomes the
// number kept, the kept nodes moved to the front in order.
void remove_duplicate_corners(int* nodes, int& count);
// collapsed 1 with side 1-4: the cells along that side become triangles
// (no duplicate test); else border cells lose repeated corners. err 1 for
// a grid with fewer than two lines a way or a full element store
// ("classfy_cells_and_create_elems: elms exceed limit\n").
void classfy_cells_and_create_elems(const int& type, const int& part, const int& nu, const int& nv, TessCell** cells,
                                    int** node, const int& collapsed, const int& side, int& err);
// The untrimmed grid (every entry a node, no cell table): side[1..4] flag
// the collapsed sides when collapsed is 1. err 1 for a grid with fewer
// than two lines a way or a full element store (no message of its own).
void create_grid_elements(const int& type, const int& part, int** node, const int& nu, const int& nv,
                          const int& collapsed, const int* side, int& err);
// The node numbers around the grid's border counterclockwise in (u, v),
// from (0, 0) back to it, a node repeated in a row written once; ok 0 and
// count 0 with "output_untrimmed_surf_boundary: exceed limit.\n" when
// 2 (nu + nv) - 3 passes 4000.
void output_untrimmed_surf_boundary(const int& nu, const int& nv, int** node, int* boundary, int& boundary_ok,
                                    int& boundary_count);
// Every untouched cell whose four corners have nodes, after the cut cells:
// a triangle or quadrilateral by its distinct corners.
void check_cells_and_create_elems(const int& type, const int& part, const int& nu, const int& nv, TessCell** cells,
                                  int** node, int& err);
