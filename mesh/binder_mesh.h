// The binder mesher of the surface mesh drivers.
#pragma once

// Meshes surface `surf` of the binder part with the two element sizes.
void mesh_binder_surf(const int& surf, const float& size1, const float& size2);
