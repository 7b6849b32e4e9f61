// Services of the surface mesh drivers that the surface drawing and the
// boundary topology call;
// defined in standins_surface_mesh.cpp until the drivers are built.
#pragma once

// Draws (draw 1) the boundary of model surface n: its sampled parameter
// edges or its trim loops mapped onto the surface; the polylines built in
// the model line tables are removed again unless keep is 1.
void DRAWSURFBDY(const int& n, const int& keep, const int& draw);

// The SURFACE page's commands of the surface mesh drivers: skin surface and
// untrim surface (each locks the menus itself).
void SFSKIN();
void SFUNTRIM();
// The mid-surface commands of the SURFACE page: the medial surface and the
// separation of a thick surface set.
void generate_medial_surface();
void separate_surface_set();
// Thins the boundary points of a region's loops (u, v, a node list, the
// points, the loop ends and count, the tolerance); 1 while a loop keeps more
// than 500 points.
int THINLOOPS(float* u, float* v, float* nodes, float (*pts)[3], int* ends, int& nloops, float& tol);

// The data check of the listed surfaces: a fault flag per surface, overall
// 1 when any failed.
void check_surf_list(const int* list, const int& n, int* faults, int& overall);
