// The binder mesher of the surface mesh drivers.
#pragma once

// Paves surface `surf` with the paving mesh driver (size1 the element size,
// or with adaptive sizing the largest and smallest size) into the
// surface's own part and accepts the mesh; bell and message 100161 for a
// surface outside the table.
void mesh_binder_surf(const int& surf, const float& size1, const float& size2);
