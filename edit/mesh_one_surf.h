// Meshing of one surface by domain triangulation for the export writers;
// defined in standins_mesh_one_surf.cpp until the model edit operations
// are built.
#pragma once

// Meshes surface s (with parameter-space loops) by domain triangulation,
// its nodes and elements appended to the model; a full table or a failure
// restores the node and element counters to their values before it.
void MESHSURFTRI(const int& s);
