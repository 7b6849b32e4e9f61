// The boundary triangulation of the domain-triangulation mesher in the
// normalised parameter square, and the measures of its swap passes that
// work on the Delaunay records.
#pragma once

#include "mesh/delaunay.h"

// The constrained triangulation of the boundary loops (model nodes, loop
// ends, u, v; each loop's repeated last point is not inserted). The u and
// v arrays are normalised in place with the box bumin..bvmax. Null on
// failure: error 1 for a failed insertion or edge, 0 when memory ran out.
// The caller frees the triangulation, the vertex list and the enclosing
// vertices, also after a failure.
Triangulation* triangulate_surf_via_bdy_params(DelaunayVertex*& list, const int* nodes, int nloop, const int* ends,
                                               float* bu, float* bv, const float* seglen, const int* segends,
                                               double bumin, double bumax, double bvmin, double bvmax,
                                               DelaunayVertex* enclosing[3], int& error);

// 1 when the chord Pa-Pb strays from the surface by more than 2.2 t at
// the fractions 0.5, 0.75 and 0.25 (largest deviation out), else 0.
int calc_edge_chord_deviation(int surface, const float* pa, const float* pb, double ua, double va, double ub,
                              double vb, float& t, float& largest);
// 1 when edge a-b may be replaced by o-d, judged in the mean plane of the
// two triangles; -1 when not.
int check_swap_in_mean_plane(const float* n, const float* pa, const float* po, const float* pb, const float* pd,
                             double ua, double va, double uo, double vo, double ub, double vb, double ud, double vd);
int check_swap_in_mean_plane_normal(const float* n, const float* pa, const float* po, const float* pb,
                                    const float* pd, double ua, double va, double uo, double vo, double ub,
                                    double vb, double ud, double vd, float* normal, int& flag);
// The grid crossing classes of a parameter box in u and in v; the larger.
int get_grid_crossing_classes(int nu, int nv, const float* ulines, const float* vlines, const float* uabove,
                              const float* ubelow, const float* vabove, const float* vbelow, double ua, double ub,
                              double va, double vb, int& uclass, int& vclass);
// 1 when the two ends share a u (within 1e-5), else 2 when they share a v,
// else 0.
int get_param_line_dir(double ua, double ub, double va, double vb);
