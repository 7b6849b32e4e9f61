// Geometry of the tessellation grid's cells in parameter space: position
// and region codes of points (see tess_records.h), snapping onto a side or
// corner, the exit of a segment from a cell and the steps to a neighbour
// cell. A cell is passed as its bounds ulo, uhi, vlo, vhi; (i, j) index
// the cell among the nu x nv grid lines U, V (0 <= i <= nu - 2).
#pragma once

// Moves (u, v) onto the part of the cell named by the code: 0 clamps into
// the cell, 1-4 onto that side (the other coordinate clamped), 5-8 onto
// that corner.
void snap_point_to_cell_side(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                             const int& code, float& u, float& v);
// err 1 and code -1 outside the closed cell; else the position code by
// the tolerance (0 when at least tol from every side).
void classify_point_on_cell(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                            const double& u, const double& v, const double& tol, int& code, int& err);
// The region code of a point, without tolerance (0 inside the closed cell).
void classify_point_outside_cell(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                                 const double& u, const double& v, int& region);
// b lies on a side of a: the side (1-4), else 0.
void common_cell_side(const int& a, const int& b, int& side);
// 0 when b lies on a side or corner of a, else 1.
void codes_share_no_side(const int& a, const int& b, int& flag);
// The index k with X[k] <= x < X[k+1], clamped into 0..n-2; x within 1e-6
// of X[n-1] gives n-2.
int find_grid_interval(const float* X, int n, double x);
// The cell of the segment's start, moved to the neighbour the segment
// heads into when the start lies on a side or corner (tolerance tol).
void locate_segment_cell(const double& su, const double& sv, const double& eu, const double& ev, const float* U,
                         const float* V, const int& nu, const int& nv, const double& tol, int& i, int& j, int& err);
void step_into_adjacent_cell(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                             const double& su, const double& sv, const double& eu, const double& ev,
                             const double& tol, const int& code, const float* U, const float* V, const int& nu,
                             const int& nv, int& i, int& j, int& err);
// Where the segment P-Q (P inside or on the cell) leaves the cell: leaves
// 0 when Q lies in the closed cell (exit = Q), else 1; the exit's position
// code and Q's region. All outputs -1 (exit (ulo, vlo)) for a cell
// narrower than tol_u or lower than tol_v.
void find_cell_exit_point(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                          const double& pu, const double& pv, const double& qu, const double& qv,
                          const double& tol_u, const double& tol_v, float& eu, float& ev, int& leaves,
                          int& code, int& region);
// Move (i, j) across the side or corner of the position code towards the
// region of the segment's end; code becomes the entry position in the new
// cell. Return 1 when the cell moved, 0 when no neighbour inside the grid
// fits. The node variant, for a loop leaving the cell right at one of its
// own points on a corner, takes only the neighbour the region names.
int step_to_next_cell(const int& nu, const int& nv, const int& region, int& i, int& j, int& code);
int step_to_next_cell_at_node(const int& nu, const int& nv, const int& region, int& i, int& j, int& code);
