// The work mesh of a surface mapping run: built from model elements, its
// boundary loops with the holes closed by fans, the connectivity test and
// its parameterisation in the plane, and the check that decides whether a
// mapping may run on it.
#pragma once

#include <vector>

#include "geometry/geometry_base.h"

struct MapMesh;

// Node k of the mesh is model node nodes[k] at its position, parameters
// zero; each element (3 nodes a triangle, else a quad) through the node
// positions, quads split into (a, b, c) and (a, c, d). Nothing is built
// (the record left empty) when a list is missing or an element names a
// node outside the list.
void build_map_mesh(const int* elems, int elem_count, const int* nodes, int node_count, MapMesh* mesh);
// Every quad (a, b, c, d) becomes (a, b, c) and (a, c, d); fourth entry -1.
void split_map_mesh_quads(MapMesh* mesh);

// The boundary loops of the mesh as node positions (closed: last entry
// repeats the first), the longest first; every further loop (a hole) is
// closed by a centre node at the mean of its nodes, appended to the mesh,
// and a fan of triangles listing the centre first. 0, or -1 for a mesh
// without nodes or without boundary edges.
int find_mesh_boundary_loops(MapMesh* mesh, std::vector<std::vector<int>>& loops);
// Index of the first loop from which a flood through the triangles reaches
// every node; the number of loops when none does.
int check_map_mesh_connected(const MapMesh* mesh, const std::vector<std::vector<int>>& loops);
// Parameterises the mesh in the plane: the first loop on the unit circle
// by chord length, every other node the mean of its neighbours. 0, or -1
// without a loop of three nodes.
int param_map_mesh(MapMesh* mesh, const std::vector<std::vector<int>>& loops);

// The mapping check: boundary loops (holes closed), connectivity (message
// line "BAD MESH CONNECTIVITY, CAN NOT MAP", -1) and parameterisation; 0
// when the mesh can be mapped. bdy_loop (DYN_INT) receives the longest
// loop (the outer one, on the unit circle) whatever the result.
int check_map_mesh(MapMesh* mesh, DynArray* bdy_loop);
