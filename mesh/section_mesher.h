// Meshing of a flat surface region (a section) with quads and triangles of
// a given size: a plane frame on the first boundary loop, a constrained
// Delaunay triangulation of the projected boundary, interior nodes from a
// regular grid of the surface's parameters, and triangles paired into
// quads. New nodes and elements reach the model through the drivers'
// appenders.
#pragma once

#include "mesh/bdy2d_tree.h"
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
// The segment chain of the loop entries start..last (plane points xy):
// consecutive entries, closed on the first (by the repeat, or by an extra
// closing segment); false when a segment cannot be made (the chain keeps
// what was made, the caller frees it).
bool make_bdy2d_loop_chain(int start, int last, const int* nodes, const float* xy, const float* bu, const float* bv,
                           Bdy2dSegList& chain);
// The chain's starts inserted as vertices (a coinciding existing vertex
// taken in place of a new one) and its segments forced as edges, closed
// back to the first vertex; error 1 on a failed insertion or edge.
void insert_bdy2d_chain(Triangulation* tri, DelaunayVertex*& list, const Bdy2dSegList& chain, int& error);
void insert_surface_boundary_nodes(Triangulation* tri, DelaunayVertex*& list, int nloop, const int* ends,
                                   const float* bu, const float* bv, const int* nodes, const float* xy, int& error);
void insert_surface_section_points(Triangulation* tri, DelaunayVertex*& list, int surface, int nloop,
                                   const int* ends, const float* xy, double xmin, double xmax, double ymin,
                                   double ymax, const float* e1, const float* e2, const float* o, float size,
                                   int& node_status, int& error);

// The planar mesher of one surface that the mesh drivers call: the section
// mesher at the largest size (the smallest size is not read). Loops as
// above; elem_status 1 when the element table is full, node_status 2 when
// the node table is full.
void mesh_planar_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends, float* bu,
                      float* bv, const float& maxsize, const float& minsize, int& elem_status, int& node_status);
