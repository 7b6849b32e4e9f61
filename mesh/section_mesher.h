// Meshing of a flat surface region (a section) with quads and triangles of
// a given size: a plane frame on the first boundary loop, a constrained
// Delaunay triangulation of the projected boundary, interior nodes from a
// regular grid of the surface's parameters, and triangles paired into
// quads. New nodes and elements reach the model through the drivers'
// appenders.
#pragma once

#include "mesh/delaunay.h"

// Meshes surface `surface` of part `part` from its boundary loops (model
// nodes, loop ends, u and v; each loop repeats its first node last). The
// ninth argument is not read. Element status 1: the element store filled;
// node status 2: the node store filled. Returns 1 when the section was
// meshed, 0 when it failed (no frame, a failed triangulation or inside
// marking, a grid over 1,000,000 points, memory); a failure writes no
// element and leaves the status words as they were.
int mesh_section_surf(const int& surface, const int& part, const int* nodes, const int& nloop, const int* ends,
                      const float* bu, const float* bv, const float& size, const int& unused, int& elem_status,
                      int& node_status);

// The triangulation of a section in plane coordinates, or null; xy holds
// the boundary entries' plane points (normalised and restored in place).
Triangulation* triangulate_section(int surface, DelaunayVertex*& list, int nloop, const int* ends, const float* bu,
                                   const float* bv, const int* nodes, float* xy, double xmin, double xmax,
                                   double ymin, double ymax, const float* e1, const float* e2, const float* o,
                                   float size, DelaunayVertex* enclosing[3], int& node_status);
void insert_surface_boundary_nodes(Triangulation* tri, DelaunayVertex*& list, int nloop, const int* ends,
                                   const float* bu, const float* bv, const int* nodes, const float* xy, int& error);
void insert_surface_section_points(Triangulation* tri, DelaunayVertex*& list, int surface, int nloop,
                                   const int* ends, const float* xy, double xmin, double xmax, double ymin,
                                   double ymax, const float* e1, const float* e2, const float* o, float size,
                                   int& node_status, int& error);
