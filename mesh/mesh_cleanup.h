// The whole-mesh clean-up of the mesh cleanup subsystem that the triangle
// mesh driver runs over the new elements.
#pragma once

// Cleans the elements first..last as one mesh of the given size; status 0
// done, above 0 failed.
void clean_mesh_for_whole_model(const int& first, const int& last, const float& size, int& status);

// Meshes the three-cornered fillet line first..last of the front (nodes,
// u, v) with ndiv equal divisions (0: its own choice); status 0 done,
// above 0 failed.
void mesh_triangle_fillet(const int& ns, const int* nodes, const int& first, const int& last, const float* u,
                          const float* v, const int& ndiv, const int& part, int& status);
