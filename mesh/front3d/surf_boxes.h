// Boxes and collapsed sides of the current surface: the box of its control
// net, the min-max box of points sampled over its trimmed parameter range
// (grid density from the element size), and the tests that tell which
// sides of the surface or of its control net have shrunk to a point.
#pragma once

#include "geometry/nurbs_eval.h"

void get_control_net_box(SurfNet net, float& xmin, float& ymin, float& zmin, float& xmax, float& ymax, float& zmax);
// The largest number of sample points of one sampled box; a surface that
// would need more fails with status 1.
constexpr double BOX_SAMPLE_CAP = 4.0e6;
void set_up_minmax_box_for_surf(int s, SurfNet net, SurfWeights w, float size, float& xmin, float& ymin, float& zmin,
                                float& xmax, float& ymax, float& zmax, int& status);
void set_up_minmax_box_for_nurbs_surf(int n, int m, int p, int q, const float* U, const float* V, double umin,
                                      double umax, double vmin, double vmax, SurfNet net, SurfWeights w, int nu,
                                      int nv, float* box, int& status);
void set_up_minmax_box_for_ibspl_surf(int n, int m, int p, int q, const float* U, const float* V, double umin,
                                      double umax, double vmin, double vmax, SurfNet net, int nu, int nv, float* box,
                                      int& status);
void get_basis_funs_for_box(int i, double u, int p, const float* U, float* N, int& status);

// Sides: 1 v = vmin, 2 u = umin, 3 v = vmax, 4 u = umax.
void find_collapsed_surf_side(double eu, double ev, double L1, double L2, double L3, double L4, double c1, double c2,
                              double c3, double c4, int& found, int& side);
void find_collapsed_net_sides(SurfNet net, double eu, double ev, int& found, int* flags);
// One side's control polygon (side 1 to 4) against the thresholds.
void check_collapsed_net_side(SurfNet net, int side, double t, double half, double chord, int& result);
