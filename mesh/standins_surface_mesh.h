// Services of the surface mesh drivers that the SURFACE page and the
// boundary topology call;
// defined in standins_surface_mesh.cpp until the drivers are built.
#pragma once

// The mid-surface commands of the SURFACE page: the medial surface and the
// separation of a thick surface set.
void generate_medial_surface();
void separate_surface_set();
// Thins the boundary points of a region's loops (u, v, a node list, the
// points, the loop ends and count, the tolerance); 1 while a loop keeps more
// than 500 points. Built in mesh/region_loop_thin.cpp.
int THINLOOPS(float* u, float* v, float* nodes, float (*pts)[3], int* ends, int& nloops, float& tol);
