// Triangulation of a planar trimmed surface in its own plane: the boundary
// nodes of its loops, projected into a plane frame, become a constrained
// Delaunay triangulation (mesh/delaunay.h) whose inside triangles are
// appended as shells. No interior node is made.
#pragma once

#include "mesh/delaunay.h"

// Meshes the loops (node numbers, exclusive loop ends, u, v) of a planar
// surface into part `part`; the surface number is not read and the second
// status is not written. The triangles run against the first loop, as
// they do when that loop turns counter-clockwise in the plane frame,
// whichever corner the frame is laid on. status: 1 when the element table
// filled (the triangles before stay), 2 when the region could not be
// triangulated (no plane frame, a loop of fewer than three segments, a
// failed insertion, edge or inside marking; nothing appended); else as
// it was, 0 after any element.
void tessellate_planar_trimmed_surf(const int& surface, const int& part, const int* nodes, const int& nloops,
                                    const int* ends, const float* u, const float* v, int& status, int& status2);

// The triangulation of the loops in the normalised plane, enclosing
// triangles removed from its inside marking; null on failure. xy holds the
// plane points of every loop entry and is normalised in place.
Triangulation* triangulate_planar_region(DelaunayVertex*& list, const int& nloops, const int* ends, const float* u,
                                         const float* v, const int* nodes, float* xy, const float& xmin,
                                         const float& xmax, const float& ymin, const float& ymax,
                                         DelaunayVertex* enclosing[3]);
// Each loop as a segment chain without spikes, its starts inserted as
// vertices and its segments forced as edges; failed 1 on failure.
void insert_planar_boundary_loops(Triangulation* tri, DelaunayVertex*& list, const int& nloops, const int* ends,
                                  const float* u, const float* v, const int* nodes, const float* xy, int& failed);
