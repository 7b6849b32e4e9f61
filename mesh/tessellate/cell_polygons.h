// The polygons of one grid cell cut by the trim loops, traced from the
// cell's chains: counterclockwise along the chains (material on their
// left) and, where a chain leaves through a side, counterclockwise along
// the cell boundary through its corners to the next chain or back to the
// start. Corners reached get model nodes on demand (grid node table).
// Clockwise polygons are holes.
#pragma once

#include "geometry/nurbs_eval.h"

struct TessCell;
struct ItsectNode;
struct CellPolygons;

// The surface point at (u, v) of the current surface, by its own
// evaluator or, when that fails, the model's single-point evaluator.
void get_surf_point_at_uv(const int& surface, SurfNet net, SurfWeights w, const double& u, const double& v,
                          float* xyz);

// +1 when the polygon first..last (closing point included) runs
// counterclockwise or has no area, else -1.
int get_polygon_orientation(const float* u, const float* v, int first, int last);

// Fills out (its status: 0 success, 1 failure, 2 the cell's chains cross)
// from cell (i, j) = [ulo, uhi] x [vlo, vhi]; node is the grid node table.
// A cell that is not cut gives no polygon and status 0.
void generate_cell_polygons(const int& surface, SurfNet net, SurfWeights w, TessCell* cell, const int& i,
                            const int& j, const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                            const float* U, const float* V, int** node, CellPolygons* out);
