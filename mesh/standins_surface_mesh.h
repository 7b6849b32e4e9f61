// Services of the surface mesh drivers that the surface drawing calls;
// defined in standins_surface_mesh.cpp until the drivers are built.
#pragma once

// Draws (draw 1) the boundary of model surface n: its sampled parameter
// edges or its trim loops mapped onto the surface; the polylines built in
// the model line tables are removed again unless keep is 1.
void DRAWSURFBDY(const int& n, const int& keep, const int& draw);
