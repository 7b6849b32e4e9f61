// Pairing of Delaunay triangles into quadrilaterals, with the quad shape
// and quality measures and an edge-flip pass against obtuse angles. A pair
// is recorded in the partner fields of its two triangles.
#pragma once

#include "mesh/delaunay.h"

// The candidate quad of triangle T and its neighbour N across T's edge i:
// q0 = T.v[i], q1 = N's far corner, q2 = T.v[i+1], q3 = T.v[i+2]; it runs
// clockwise and q0-q2 is its diagonal.
struct QuadCorners {
  DelaunayVertex *q0, *q1, *q2, *q3;
};

void sort_floats_descending(float* values, int n);
// 1 when the corner angles are acceptable, else -1 (2-float points).
int quad_shape_ok(const float* q3, const float* q2, const float* q1, const float* q0);
// In (0, 1], 1 for a square; -1 when unacceptable.
float quad_quality(const QuadCorners& q);
void pair_grid_triangles(Triangulation* tri, double threshold, int& error);
void pair_triangles_by_quality(Triangulation* tri, double threshold, int& error);
int swap_keeps_convex(const float* a, const float* b, const float* c, const float* d);
void swap_obtuse_triangles(Triangulation* tri, int& error, int& changed);
