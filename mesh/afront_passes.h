// Improvement passes over the front mesher's triangle list: swaps of a
// common edge to the other diagonal for grid crossings and surface fit,
// and pairings of neighbour triangles into quadrilaterals (spouse links).
// Each pass is one sweep; a swap pass sets *changed at its first swap.
// Passes return 0, or 1 when a neighbour does not list its triangle back
// (broken links; the caller abandons the run).
#pragma once

#include "mesh/afront_records.h"

struct GridBands {
  const float* ulines;
  const float* vlines;
  const float* u_above;
  const float* u_below;
  const float* v_above;
  const float* v_below;
  int nu, nv;
};

int swap_grid_crossing_edges(FrontTriangle* list, const GridBands& grid, int singular, int side,
                             int excluded, int& changed);
int swap_edges_for_surface_fit(FrontTriangle* list, const int& s, const GridBands& grid,
                               double chord_tol, int excluded, double angle_step,
                               double angle_limit, int& changed);
int pair_grid_corner_triangles(FrontTriangle* list, double threshold, int excluded);
int pair_best_neighbors(FrontTriangle* list, const GridBands& grid, double threshold,
                        double cos_limit, int excluded);
