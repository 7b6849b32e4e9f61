// Small building blocks shared by the region closers: a new paving node at
// a surface point, the angle measure at a loop node, and the hand-over of
// a polygon to the three-one-segment-sides mesher.
#pragma once

#include <initializer_list>

// Writes the shell element of 3 or 4 nodes of part and lists it with its
// nodes: false, with status 1, when the element table refused it (nothing
// is listed then).
bool region_element(std::initializer_list<int> nodes, int part, int& status);

// Makes a new node of the running pass on surface ns at (u, v): true with
// its number; false with status above 0 when the surface point or the
// node could not be made.
bool region_new_node(int ns, float u, float v, int& node, int& status);

// The dot product of the unit 3-D vectors from node b towards nodes a and
// c (the smallest value marks the widest corner); `fallback` when an edge
// has no direction (1, or the raw product when fallback is not finite).
float region_corner_measure(int a, int b, int c, float fallback = 1.0f);

// Meshes the closed polygon (node, u, v per entry 1..n) whose corners are
// its entries 1 to 4 with ONEONEONEMESH; status above 0 when it failed or
// refused the polygon (what was made stays in the model).
void region_mesh_polygon(int ns, const int* node, const float* u, const float* v, int n, float size, int part,
                         int& status);
